#pragma once

// The small marks that pop up over heads: "！" (kind 1) and "?" (kind 2)
// rising in yellow with a black edge, and the sweat drop (kind 3) sliding
// down. Every other kind draws nothing. Each animation ends with the screen
// as it was before the mark.
namespace sprites {

inline constexpr int kMarkExclaim = 1;
inline constexpr int kMarkQuestion = 2;
inline constexpr int kMarkSweat = 3;

// A mark over a sprite whose 40 x 40 square has its top-left corner at view
// pixel (x, y), drawn over the picture kept in LayerA.
void MarkAtPlace(int kind, int x, int y);
// A mark over party member m's sprite; nothing for an index past the members.
void MarkOverMember(int kind, int member);
// A mark over the 40 x 40 square at view pixel (x, y), each frame drawn
// straight onto the screen saved before it; ends with that screen back, not
// presented.
void MarkOverSavedScreen(int kind, int x, int y);
// The mark over every party member at once.
void MarkOverParty(int kind);

}  // namespace sprites
