#pragma once
#include <functional>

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

// Where these commands reach the menus, which land beside them. Each is set
// once at start-up by its owner; unset, it writes one line to stderr and does
// nothing (a pick backs out).

// The magic list in enhance mode for unit slot `slot` (its back button hidden,
// SelectedMember := slot, ListMode := 3), waited on; returns the chosen row's
// spell id (ListRow), or -1 when nothing was chosen.
extern std::function<int(int slot)> PickSpellToRaiseHook;
// The item panel in synthesis mode (ListMode 4) for pick 1 or 2, filled from
// the bag and waited on; the second pick shows the first ingredient
// (Tables.SynthItemA with SynthBonusA) in its caption box. The list's handler
// takes the picked item out of the bag into Tables.SynthItemA/SynthBonusA (pick
// 1) or SynthItemB/SynthBonusB (pick 2). Returns the menu result: 999 back.
extern std::function<int(int pick)> PickSynthesisIngredientHook;
// Restores the item panel from the synthesis layout and closes it.
extern std::function<void()> CloseSynthesisPanelHook;
