#pragma once
#include "platform/controls/control.h"

// The item panel B9N: one list to pick from, acting by Panels.ListMode: the
// bag's items to equip (1), for synthesis (4) or to look at (5), the script's
// list of worn items (9), and the reserve characters who may join the party
// (12) or the next attack group of a boss battle (13).

inline constexpr int kListEquip = 1;
inline constexpr int kListSynthesis = 4;
inline constexpr int kListInformation = 5;
inline constexpr int kListItemView = 9;
inline constexpr int kListOrganise = 12;
inline constexpr int kListAttackOrder = 13;

// The list filled with every bag entry from the first up to the first free one.
void FillItemListFromBag();

// The box with nothing in it.
void DrawEmptyBox(const plat::ctl::Control& box);

// The bag's items for information ("情報" on the camp menu).
void ShowItemInformation();

// The script's rows of worn items (list mode 9) to take one from, waited on:
// 1 a row chosen (Panels.ChosenListRow), 999 backed out, 0 the game closing.
int PickWornItemFromList(int rows);

// The synthesis layout of the panel, and the panel put back from it and closed.
void LayoutSynthesisPanel();
void CloseItemSynthesisPanel();
// The list and both boxes for the ingredient under the cursor; in the second
// step also the item the two would make.
void SynthesisPreview(int row);
// One ingredient chosen from the bag (pick 1 or 2) with the panel waited on;
// the menu result (999 when backed out).
int PickSynthesisIngredientFromBag(int pick);

// The available reserve characters (roster state 2, alive) to pick from.
void ShowMemberSelectList();
// Modes 12 and 13: the member of the list row, his two items, magic and card.
void ShowMemberCard(int row);
// Mode 12 and 13 confirm and back.
void ConfirmOrganiseMember(int row);
void AbandonOrganisation();
void ConfirmAttackMember(int row);
void StepBackAttackOrder();

// Installs the scenario's item-panel ports (the synthesis picks).
void InstallItemPanelPorts();
