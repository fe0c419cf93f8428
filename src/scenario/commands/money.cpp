// Money: adding with its cap, paying, taking all, setting, showing, and the
// experience test that sits with the payment tests on the result register.
#include <algorithm>
#include <climits>
#include <cstdint>

#include "data/state.h"
#include "engine/panels/money_roll.h"
#include "engine/text/message_bar.h"
#include "scenario/commands/party_items.h"
#include "scenario/interpreter/command_registry.h"
#include "scenario/interpreter/script_args.h"
#include "scenario/state.h"

namespace {

constexpr int kGoldCap = 999999999;  // what adding money stops at
constexpr int kTestPassed = 0;
constexpr int kTestFailed = 9;

// Sums of script amounts are taken wide; whatever lies beyond an int is held
// at its end rather than wrapping.
int ClampToInt(int64_t value) { return int(std::clamp<int64_t>(value, INT_MIN, INT_MAX)); }

void ShowMoneyLine() { ShowMessageLine(MoneyBarText(Game.Gold)); }

}  // namespace

namespace cmd {

// LJ > amount: the one command that caps the money.
CommandResult AddMoney(ScriptArgs& args) {
  const int amount = args.Strict();
  const int old_gold = Game.Gold;
  Game.Gold = ClampToInt(std::min<int64_t>(int64_t(old_gold) + amount, kGoldCap));
  RollMoney(old_gold, Game.Gold);
  return CommandResult::Continue;
}

// LK > amount: pays only what the party has; the script tests the result.
CommandResult PayMoney(ScriptArgs& args) {
  const int amount = args.Strict();
  Scenario.ScenarioTestResult = kTestPassed;
  const int64_t left = int64_t(Game.Gold) - amount;
  if (left < 0) {
    Scenario.ScenarioTestResult = kTestFailed;
    ShowMoneyLine();
    return CommandResult::Continue;
  }
  const int old_gold = Game.Gold;
  Game.Gold = ClampToInt(left);
  RollMoney(old_gold, Game.Gold);
  return CommandResult::Continue;
}

// LM
CommandResult ShowMoney(ScriptArgs&) {
  ShowMoneyLine();
  return CommandResult::Continue;
}

// MA: takes all the money; an empty purse fails.
CommandResult TakeAllMoney(ScriptArgs&) {
  Scenario.ScenarioTestResult = kTestPassed;
  if (Game.Gold == 0) {
    Scenario.ScenarioTestResult = kTestFailed;
    ShowMoneyLine();
    return CommandResult::Continue;
  }
  const int old_gold = Game.Gold;
  Game.Gold = 0;
  RollMoney(old_gold, 0);
  return CommandResult::Continue;
}

// PA > amount: no cap and no display.
CommandResult SetMoney(ScriptArgs& args) {
  Game.Gold = args.Strict();
  return CommandResult::Continue;
}

// MS > amount: 1 when every party member has at least that much experience.
CommandResult TestPartyExperience(ScriptArgs& args) {
  const int amount = args.Strict();
  Scenario.ScenarioTestResult = 1;
  for (int s = 0; s <= LastPartySlot(); ++s) {
    if (Game.Units[size_t(s)].SlotExp < amount) Scenario.ScenarioTestResult = kTestFailed;
  }
  return CommandResult::Continue;
}

}  // namespace cmd
