#pragma once
#include <string_view>
// Party, item, effect and battle commands: the character template and the
// placing of characters, the party size, full healing, raising a spell,
// the effective magic, items into the bag, item synthesis, the random
// encounters of an area, scripted battles, effect scenes at a place, the
// field and battle music and two scripted displays of enemy gauges.

// What a scripted battle's end reports when a defeat reloaded the last save.
inline constexpr int kBattleDefeatReloaded = 1;
// A menu result: the panel's back button.
inline constexpr int kMenuBack = 999;

// The last unit slot of the party for PartyLast (-1 and below: none); also
// where the flow and money commands scan the party.
int LastPartySlot();


// Every member of the party back to full HP and MP; with `with_reserve`, in
// reserve mode the available reserve characters too.
void HealParty(bool with_reserve);

// Puts the item into the bag. When the bag has no room for it the message bar
// says `when_full`, nothing changes and the result is false: the caller keeps
// the item where it was.
bool PutIntoBag(int item, int plus, std::string_view when_full);
// The message bar's words when the party cannot take an item for a full bag.
std::string_view BagFullReceiving();
