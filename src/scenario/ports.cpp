/*
 * Passes the scenario engine's calls on to the shell through two global sets of std::function
 * members, and decides what happens while a member is unset. The main form's calls are then
 * skipped silently. A menu pick or shop logs to stderr and returns a value its caller can take as
 * backing out, and the two Reopen calls return false.
 */
#include "scenario/ports.h"

#include <cstdio>

#include "engine/input/input_poll.h"
#include "engine/ports.h"
#include "scenario/commands/party_items.h"

MainFormPorts MainFormPort;
MenuScreenPorts MenuScreenPort;

void ClearMainFormPorts() { MainFormPort = MainFormPorts{}; }
void ClearMenuScreenPorts() { MenuScreenPort = MenuScreenPorts{}; }

namespace {
// Calling an empty std::function throws std::bad_function_call, hence the test.
void Call(const std::function<void()>& port) {
  if (port) port();
}
}  // namespace

void StopClickWalkTimer() { Call(MainFormPort.StopClickWalkTimer); }
void HideWorldMapButton() { Call(MainFormPort.HideWorldMapButton); }
void FocusMainForm() { Call(MainFormPort.FocusMainForm); }

int PickSpellToRaise(int slot) {
  if (MenuScreenPort.PickSpellToRaise) return MenuScreenPort.PickSpellToRaise(slot);
  std::fprintf(stderr, "magic list not installed: no spell of slot %d raised\n", slot);
  // The same value as when nothing was chosen in the list.
  return -1;
}

int PickSynthesisIngredient(int pick) {
  if (MenuScreenPort.PickSynthesisIngredient) return MenuScreenPort.PickSynthesisIngredient(pick);
  std::fprintf(stderr, "item panel not installed: synthesis pick %d backs out\n", pick);
  return kMenuBack;
}

void CloseSynthesisPanel() {
  if (MenuScreenPort.CloseSynthesisPanel) return MenuScreenPort.CloseSynthesisPanel();
  std::fprintf(stderr, "item panel not installed: no synthesis panel to close\n");
}

// The result tells only whether the port is set, not what the list did.
bool ReopenMagicList() {
  if (!MenuScreenPort.ReopenMagicList) return false;
  MenuScreenPort.ReopenMagicList();
  return true;
}

bool ReopenSummonList() {
  if (!MenuScreenPort.ReopenSummonList) return false;
  MenuScreenPort.ReopenSummonList();
  return true;
}

int RunMagicShop() {
  if (MenuScreenPort.RunMagicShop) return MenuScreenPort.RunMagicShop();
  std::fprintf(stderr, "magic list not installed: the magic shop backs out\n");
  // The shop's own code for back, unlike the item panel's kMenuBack; 0 would mean that the program
  // is closing.
  return 3;
}

int PickWornItem(int rows) {
  if (MenuScreenPort.PickWornItem) return MenuScreenPort.PickWornItem(rows);
  std::fprintf(stderr, "item panel not installed: the take-back of %d items backs out\n", rows);
  return kMenuBack;
}

void ShowScenarioMessage(const std::string& text) { ShowErrorBox(text); }

bool ScenarioConfirmHeld() {
  // Polled on each call, so a loop waiting for the key's release does not keep reading an old
  // flag.
  PollInput();
  return Inputs.InputBlock.Confirm != 0;
}
