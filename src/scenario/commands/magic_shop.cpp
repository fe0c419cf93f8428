// The magic shop command: its tables, the panel's wait and the purchase.
#include "scenario/commands/magic_shop.h"

#include <algorithm>
#include <array>
#include <string>

#include "data/scenario_vars.h"
#include "data/session_state.h"
#include "data/state.h"
#include "data/tables/equipment.h"
#include "data/tables/items.h"
#include "data/tables/spells.h"
#include "data/text.h"
#include "data/text_format.h"
#include "engine/panels/money_roll.h"
#include "engine/panels/panel_state.h"
#include "scenario/commands/party_items.h"
#include "scenario/interpreter/command_registry.h"
#include "scenario/interpreter/interpreter.h"
#include "scenario/interpreter/script_args.h"
#include "scenario/ports.h"
#include "scenario/state.h"

namespace {

// Runs one visit to the shop. The command takes the buyer's slot from the script's test result,
// scans worn equipment and the bag for the spells they add, and writes levels and prices into
// Panels. RunMagicShop then reports how the visit ended, and a purchase reads the chosen row and
// level back from Panels. The tables must be filled before the panel runs, because the purchase
// takes its discount from them.
constexpr int kPriceUnit = 60;
constexpr int kRosterAvailable = 2;
constexpr int kShopMode = 11;
constexpr int kMenuBought = 1;
constexpr int kMenuBackedOut = 3;

using SpellLevels = std::array<int, kSpellIdMax + 1>;

// Whose equipment the shop looks at: the party, the available reserve, or
// every slot, by ReserveMode.
bool TakesPart(int slot) {
  switch (Game.ReserveMode) {
    case 0: return slot <= LastPartySlot();
    case 1: return Game.Units[size_t(slot)].SlotRosterState == kRosterAvailable;
    default: return true;
  }
}

// Goes through the shared Game.CurrentItem, so the item loaded there before is replaced. Levels do
// not add up: items giving 2 and 4 of one spell offer 4, in whatever order they come.
void OfferItemSpells(int item, SpellLevels& best) {
  LoadItem(item);
  const TItemRecord& record = Game.CurrentItem;
  for (size_t k = 0; k < record.AddedSpell.size(); ++k) {
    const int spell = record.AddedSpell[k];
    if (IsSpellId(spell)) best[size_t(spell)] = std::max(best[size_t(spell)], record.AddedSpellLevel[k]);
  }
}

SpellLevels OfferedLevels() {
  SpellLevels best{};
  for (int slot = 0; slot < kUnitSlotCount; ++slot) {
    if (!TakesPart(slot)) continue;
    OfferItemSpells(Game.Units[size_t(slot)].SlotEquip1, best);
    OfferItemSpells(Game.Units[size_t(slot)].SlotEquip2, best);
  }
  for (int item : Game.Bag.BagItem) {
    if (item == 0) break;
    OfferItemSpells(item, best);
  }
  return best;
}

void Buy(int buyer) {
  const int spell = Panels.ListRow;
  const int level = Panels.MagicShopPickLevel;
  if (!IsSpellId(spell)) return;
  TUnitSlot& unit = Game.Units[size_t(buyer)];
  unit.SlotSpells[size_t(spell)] = level;
  RecalcMemberMagic(buyer);
  const int old_gold = Game.Gold;
  // The discount was computed before the spell was raised above, so it still reflects the old
  // level: going from 1 to 3 costs 3 * 60 - 60 = 120.
  Game.Gold -= level * kPriceUnit - Panels.MagicShopDiscount[size_t(spell)];
  RollMoney(old_gold, Game.Gold);
  Game.CurrentSpell.SpellId = spell;
  Game.CurrentSpell.SpellLevel = 0;
  LoadSpell();
  Scenario.ItemTexts[0] =
      unit.SlotName + "さん、"_sj + Game.CurrentSpell.SpellName + ToZenkakuDigits(level) + "お買い上げー！"_sj;
}

}  // namespace

void BuildMagicShopTables(int buyer) {
  const SpellLevels best = OfferedLevels();
  const TUnitSlot& unit = Game.Units[size_t(std::clamp(buyer, 0, kUnitSlotCount - 1))];
  Panels.MagicShopPriceUnit = kPriceUnit;
  for (int spell = 1; spell <= kSpellIdMax; ++spell) {
    const size_t j = size_t(spell);
    Panels.MagicShopLevel[j] = best[j];
    Panels.MagicShopDiscount[j] = unit.SlotSpells[j] * kPriceUnit;
    // The price of going straight to the best level: best 3 with 1 known gives 180 - 60 = 120. It
    // is negative when the buyer already knows more than is offered.
    Panels.MagicShopAux[j] = best[j] * kPriceUnit - Panels.MagicShopDiscount[j];
  }
}

namespace cmd {

// PL: the buyer is the unit slot the script left in the test result.
CommandResult MagicShop(ScriptArgs&) {
  const int buyer = Scenario.ScenarioTestResult;
  if (buyer < 0 || buyer >= kUnitSlotCount) {
    ScenarioError();
    return CommandResult::Continue;
  }
  Panels.ListMode = kShopMode;
  Panels.MagicListSummons = 0;
  // Cleared first, so a 1 left by an earlier visit is not taken for this one's outcome.
  Game.ScenarioVars[sv::SynthesisBackedOut] = 0;
  Panels.SelectedMember = buyer;
  BuildMagicShopTables(buyer);
  const int result = RunMagicShop();
  // A quit ends the command before the result is looked at: nothing is bought and the backed-out
  // variable stays 0.
  if (Session.QuitRequested == 1) return CommandResult::Continue;
  if (result == kMenuBackedOut) {
    Game.ScenarioVars[sv::SynthesisBackedOut] = 1;
  } else if (result == kMenuBought) {
    Buy(buyer);
  }
  return CommandResult::Continue;
}

}  // namespace cmd
