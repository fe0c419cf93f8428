#pragma once
#include <string>

// The party status bar along the bottom of the screen: one cell per member
// with its face, HP, MP and status marks. The camp menus, the healing scenes
// and the scripts draw it too; they rely on the cells of slots 0..PartyLast
// standing at y 390 and being copied into FieldBackdrop and StatusStrip.

inline constexpr int kStatusBarTop = 390;
inline constexpr int kStatusCellPitch = 120;
inline constexpr int kStatusCellWidth = 115;
inline constexpr int kStatusCellHeight = 39;

// The cell of StatusMember.
void DrawMemberStatusCell();
// Every member's cell, then the whole bar into StatusStrip; nothing while
// HideStatusBar is 1.
void DrawPartyStatusBar();

// The top `width` x `height` of each member's cell put back from StatusStrip
// over whatever was drawn across the bar.
void PutBackStatusCells(int width, int height);

// "HP:" or "MP:" and the value, which shows as 99999 from 100000 on.
std::string StatusValueText(const char* label, int value);
