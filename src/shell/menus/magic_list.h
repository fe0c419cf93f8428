#pragma once
#include <string>

// The magic list on panel B3X: the fourteen spells of Panels.SelectedMember
// with their levels, for casting in battle, for enhancing (ListMode 3) and for
// the magic shop (ListMode 11). Levels are powers of two; the player may step
// the chosen level down, which lowers the MP cost and the price.

inline constexpr int kBattleListMode = 0;  // the battle's lists choose what to cast
inline constexpr int kEnhanceMode = 3;
inline constexpr int kSummonInfoMode = 10;
inline constexpr int kMagicShopMode = 11;
inline constexpr int kMagicShopPriceUnit = 60;

// A list line (CP932): the spell's menu name and the level right-aligned so
// that it ends in column 7 after the name; "No DATA" for level 0.
std::string MagicListLine(const std::string& menu_name, int level);

// The next lower casting level: each power of two from 2 to 65536 halves,
// anything below 2 returns to the top, any other value stays.
int StepDownLevel(int level, int top);

// What the shop charges for `level` of the spell: never below zero.
int MagicShopPrice(int spell_id, int level);

// Shows the list for Panels.SelectedMember at the cast size (361x241),
// opening the panel when it is hidden, on the remembered row when
// OptRememberMagic is 1.
void ShowMagicList();
// The same for the battle's magic command: a list mode left behind by the
// shop or the enhance list does not carry into the battle.
void ShowMagicListForBattle();
// The information box for the selected row at Panels.MagicShopPickLevel.
void DrawMagicInfo();

// The list's handlers: the selection changed, the action button, "戻る".
void MagicListSelectionChanged();
void MagicListAction();
void MagicListBack();

// The selected spell's level one step down, the box redrawn (the key and
// right-click handler of the list).
void StepDownMagicLevel();

// The shop's panel for the buyer in Panels.SelectedMember, filled from the
// shop tables, waited on: the menu result (1 bought, 3 back).
int RunMagicShopPanel();

// The list in enhance mode for `slot` without its back button, waited on:
// the chosen spell id, or -1 when nothing was chosen.
int PickSpellToRaiseFromList(int slot);
