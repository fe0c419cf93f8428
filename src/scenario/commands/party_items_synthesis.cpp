// GX: item synthesis with the player, two picks from the bag.
#include <cstdio>
#include <string>

#include "data/session_state.h"
#include "data/state.h"
#include "data/tables/bag.h"
#include "data/tables/equipment.h"
#include "data/tables/items.h"
#include "data/tables/synthesis.h"
#include "data/tables/tables_state.h"
#include "data/text.h"
#include "engine/text/message_bar.h"
#include "engine/timing/frame_clock.h"
#include "engine/timing/timing_state.h"
#include "scenario/commands/party_items.h"
#include "scenario/interpreter/command_registry.h"
#include "scenario/ports.h"
#include "scenario/state.h"

namespace {

constexpr int kPauseBetweenPicks = 800;

// The panel is waited on until it posts a result or the game quits; a quit
// counts as backing out, so nothing is made from a pick never finished.
bool PickIngredient(int pick, const std::string& prompt) {
  ShowMessageLine(prompt);
  const int result = PickSynthesisIngredient(pick);
  return result != kMenuBack && Session.QuitRequested != 1;
}

// Backing out of the second pick puts the first ingredient back.
void BackOut(bool give_first_back) {
  ShowMessageLine("");
  Game.ScenarioVars[sv::SynthesisBackedOut] = 1;
  if (give_first_back) AddBagItem(Tables.SynthItemA, Tables.SynthBonusA);
  CloseSynthesisPanel();
}

std::string ItemWithPlus(int item, int plus) {
  LoadItem(item);
  AddEquipBonus(plus);
  return Game.CurrentItem.Name;
}

}  // namespace

namespace cmd {

CommandResult SynthesizeWithPlayer(ScriptArgs&) {
  Tables.SynthBonusA = 0;
  Tables.SynthBonusB = 0;
  Tables.SynthResultPlus = 0;
  Game.ScenarioVars[sv::SynthesisBackedOut] = 0;
  if (!PickIngredient(1, "合成するアイテム１つめを選びます｡"_sj)) {
    BackOut(false);
    return CommandResult::Continue;
  }
  WaitMs(kPauseBetweenPicks);
  if (!PickIngredient(2, "合成するアイテム２つめを選びます｡"_sj)) {
    BackOut(true);
    return CommandResult::Continue;
  }
  const int result = SynthesizeItems(Tables.SynthItemA, Tables.SynthItemB);
  AddBagItem(result, Tables.SynthResultPlus);
  auto& texts = Scenario.ItemTexts;
  texts[0] = ItemWithPlus(Tables.SynthItemA, Tables.SynthBonusA);
  texts[1] = ItemWithPlus(Tables.SynthItemB, Tables.SynthBonusB);
  texts[2] = ItemWithPlus(result, Tables.SynthResultPlus);
  CloseSynthesisPanel();
  return CommandResult::Continue;
}

}  // namespace cmd
