#pragma once
#include <functional>
#include <string>

// Where the scenario engine reaches the shell's main form at an event's start
// and end: one port, filled once at start-up by the shell's InstallShellPorts;
// unset, each call does nothing.
struct MainFormPorts {
  // The click-walk timer stops (an event takes the input from the mouse walk).
  std::function<void()> StopClickWalkTimer;
  // The world map's button goes away while an event runs.
  std::function<void()> HideWorldMapButton;
  // The main form takes the focus back from the control that had it.
  std::function<void()> FocusMainForm;
};

extern MainFormPorts MainFormPort;

// Every member unset again.
void ClearMainFormPorts();

void StopClickWalkTimer();
void HideWorldMapButton();
void FocusMainForm();

// Where the item commands reach the camp-menu screens of the shell (the magic
// list and the item panel); filled by the screens' owner at start-up. Unset,
// each writes one line to stderr and does nothing (a pick backs out).
struct MenuScreenPorts {
  // The magic list in enhance mode for unit slot `slot` (its back button hidden,
  // SelectedMember := slot, ListMode := 3), waited on; returns the chosen row's
  // spell id (ListRow), or -1 when nothing was chosen.
  std::function<int(int slot)> PickSpellToRaise;
  // The item panel in synthesis mode (ListMode 4) for pick 1 or 2, filled from
  // the bag and waited on; the second pick shows the first ingredient
  // (Tables.SynthItemA with SynthBonusA) in its caption box. The list's handler
  // takes the picked item out of the bag into Tables.SynthItemA/SynthBonusA (pick
  // 1) or SynthItemB/SynthBonusB (pick 2). Returns the menu result: 999 back.
  std::function<int(int pick)> PickSynthesisIngredient;
  // Restores the item panel from the synthesis layout and closes it.
  std::function<void()> CloseSynthesisPanel;
  // The battle's magic list and summon list shown again for the acting member
  // after the screen view hid them.
  std::function<void()> ReopenMagicList;
  std::function<void()> ReopenSummonList;
  // The magic shop's panel for the buyer in Panels.SelectedMember, filled from
  // the shop tables and waited on: the menu result (1 a level chosen, in
  // Panels.ListRow and MagicShopPickLevel; 3 back; 0 the program is closing).
  std::function<int()> RunMagicShop;
  // The item panel listing `rows` worn items of Panels.ListItemId and its
  // neighbours (list mode 9) for the take-back from the reserve, waited on: the
  // menu result (1 a row chosen, in Panels.ChosenListRow; 999 back; 0 the
  // program is closing).
  std::function<int(int rows)> PickWornItem;
};

extern MenuScreenPorts MenuScreenPort;

void ClearMenuScreenPorts();

int PickSpellToRaise(int slot);
int PickSynthesisIngredient(int pick);
void CloseSynthesisPanel();
// False when the list's owner has not installed it.
bool ReopenMagicList();
bool ReopenSummonList();
int RunMagicShop();
int PickWornItem(int rows);

// The game's modal error box for the scenario engine's errors (CP932 text).
void ShowScenarioMessage(const std::string& text);
// Polls the input and tells whether the confirm flag is set.
bool ScenarioConfirmHeld();
