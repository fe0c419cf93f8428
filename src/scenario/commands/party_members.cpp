// The story changes the characters: moves between unit slots, levels with
// their experience and spells, spell presets, plus levels of equipment, items
// taken away and given back, the take-back of the reserve's equipment, names,
// summons, visited places, and the switch between the hero's party and a
// second party kept in the scenario variables.
#include <algorithm>
#include <array>
#include <climits>
#include <string>

#include "data/session_state.h"
#include "data/state.h"
#include "data/tables/bag.h"
#include "data/tables/characters.h"
#include "data/tables/equipment.h"
#include "data/tables/items.h"
#include "data/tables/move_character.h"
#include "data/tables/tables_state.h"
#include "data/text.h"
#include "engine/panels/panel_state.h"
#include "engine/sound/music.h"
#include "engine/text/message_bar.h"
#include "scenario/commands/party_items.h"
#include "scenario/commands/variables.h"
#include "scenario/interpreter/command_registry.h"
#include "scenario/interpreter/interpreter.h"
#include "scenario/interpreter/script_args.h"
#include "scenario/ports.h"
#include "scenario/state.h"

namespace {

constexpr int kLevelCap = 500;
constexpr int kPlusCap = 99;
constexpr int kKeptPartySize = 5;  // ScenarioVars 557..561, leader first
constexpr int kLastReserveSlot = 49;
constexpr int kFirstReserveSlot = 20;
constexpr int kLastPartySlot = 4;
constexpr int kTakeBackListMode = 9;

int Clamped(long long value) { return int(std::clamp<long long>(value, INT_MIN, INT_MAX)); }

TUnitSlot* UnitOrError(int slot) {
  if (IsUnitSlot(slot)) return &Game.Units[size_t(slot)];
  ScenarioError();
  return nullptr;
}

// 25 L (L - 1): the experience that reaching level L takes from level 1.
int ExperienceFloor(int level) {
  constexpr int kPastIntRange = 10000;  // the floor passes the int range well before this
  if (level <= 1) return 0;
  return Clamped(25LL * std::min(level, kPastIntRange) * (std::min(level, kPastIntRange) - 1));
}

// No character learns anything past the learning table's last level.
int LastLearningLevel() {
  int last = 0;
  for (const LearnedSpellRow& row : LearnedSpellRows()) last = std::max(last, row.Level);
  return last;
}

// After a level change: the maxima of the new level, full HP and MP, at
// least the experience of that level, and every spell learned on the way.
void LevelTail(int slot) {
  SetupCharacter(slot);
  TUnitSlot& unit = Game.Units[size_t(slot)];
  unit.SlotHP = unit.SlotMaxHP;
  unit.SlotMP = unit.SlotMaxMP;
  unit.SlotExp = std::max(unit.SlotExp, ExperienceFloor(unit.SlotLevel));
  std::string unshown;
  const int last = std::min(unit.SlotLevel, LastLearningLevel());
  for (int level = 1; level <= last; ++level) LearnSpellAtLevel(slot, level, unshown);
}

int& EquipOf(TUnitSlot& unit, int source) { return source == 1 ? unit.SlotEquip1 : unit.SlotEquip2; }
int& PlusOf(TUnitSlot& unit, int source) { return source == 1 ? unit.SlotEquip1Plus : unit.SlotEquip2Plus; }

void RaisePlus(TUnitSlot& unit, int source, int plus) {
  if (EquipOf(unit, source) == 0) return;
  int& level = PlusOf(unit, source);
  level = int(std::clamp<long long>((long long)level + plus, INT_MIN, kPlusCap));
}

// One worn item off its holder and into the bag, with its plus level; a full
// bag leaves it worn. The holder's magic follows what he still wears.
bool UnequipIntoBag(int slot, int source, std::string_view when_full) {
  TUnitSlot& unit = Game.Units[size_t(slot)];
  if (!PutIntoBag(EquipOf(unit, source), PlusOf(unit, source), when_full)) return false;
  EquipOf(unit, source) = 0;
  PlusOf(unit, source) = 0;
  RecalcMemberMagic(slot);
  return true;
}

bool TakeFromBag(int item, int& plus_out) {
  TItemBag& bag = Game.Bag;
  for (size_t i = 0; i < size_t(kBagSize); ++i) {
    if (bag.BagItem[i] != item) continue;
    plus_out = bag.BagItemPlus[i];
    bag.BagItem[i] = 0;
    bag.BagItemPlus[i] = 0;
    PackBag();
    return true;
  }
  return false;
}

bool TakeFromWearer(int slot, int item, int& plus_out) {
  TUnitSlot& unit = Game.Units[size_t(slot)];
  for (int source : {1, 2}) {
    if (EquipOf(unit, source) != item) continue;
    plus_out = PlusOf(unit, source);
    EquipOf(unit, source) = 0;
    PlusOf(unit, source) = 0;
    RecalcMemberMagic(slot);
    return true;
  }
  return false;
}

// The party first, then the reserve.
bool TakeFromAnyWearer(int item, int& plus_out) {
  for (int s = 0; s <= kLastPartySlot; ++s) {
    if (TakeFromWearer(s, item, plus_out)) return true;
  }
  for (int s = kFirstReserveSlot; s <= kLastReserveSlot; ++s) {
    if (TakeFromWearer(s, item, plus_out)) return true;
  }
  return false;
}

std::string ItemCaption(int item, int plus) {
  LoadItem(item);
  AddEquipBonus(plus);
  return Game.CurrentItem.Name;
}

// The rows of the take-back list: the reserve's worn items, slot by slot.
int ListReserveEquipment() {
  Panels.ListItemId.fill(0);
  Panels.ListItemPlus.fill(0);
  Panels.ListItemHolder.fill(0);
  Panels.ListItemSource.fill(0);
  int rows = 0;
  for (int s = kFirstReserveSlot; s <= kLastReserveSlot; ++s) {
    TUnitSlot& unit = Game.Units[size_t(s)];
    for (int source : {1, 2}) {
      if (EquipOf(unit, source) == 0) continue;
      Panels.ListItemId[size_t(rows)] = EquipOf(unit, source);
      Panels.ListItemPlus[size_t(rows)] = PlusOf(unit, source);
      Panels.ListItemHolder[size_t(rows)] = s;
      Panels.ListItemSource[size_t(rows)] = source;
      ++rows;
    }
  }
  return rows;
}

// The texts the script shows after a take-back, plus levels in full width.
void NameTakenItem(int holder, int item, int plus) {
  constexpr int kFullWidthPlus = 9;
  const int kept = Tables.SynthOrder;
  Tables.SynthOrder = kFullWidthPlus;
  const std::string caption = ItemCaption(item, plus);
  Tables.SynthOrder = kept;
  Scenario.ItemTexts[0] = Game.Units[size_t(holder)].SlotName + "の"_sj + caption;
  Scenario.ItemTexts[1] = caption + "　を受取りました。"_sj;
}

bool IsRemovedSummon(int summon) {
  constexpr std::array<int, 6> kRemoved = {4, 6, 8, 11, 13, 15};
  return std::ranges::find(kRemoved, summon) != kRemoved.end();
}

// The home slot among the reserve of a member of the second party by kind; 0 for the others.
int SecondPartyHome(int kind) {
  switch (kind) {
    case 9: return 29;
    case 11: return 26;
    case 26: return 30;
    case 29: return 28;
    default: return 0;
  }
}

}  // namespace

namespace cmd {

// M7 > destination > source
CommandResult MoveUnit(ScriptArgs& args) {
  const int destination = args.Strict();
  const int source = args.Strict();
  MoveCharacter(destination, source, 1);
  return CommandResult::Continue;
}

// MK > slot > levels: from level 500 on the level stays, the rest of a level
// change happens all the same.
CommandResult RaiseLevel(ScriptArgs& args) {
  const int slot = args.Strict();
  const int levels = args.Strict();
  TUnitSlot* unit = UnitOrError(slot);
  if (!unit) return CommandResult::Continue;
  if (unit->SlotLevel < kLevelCap) unit->SlotLevel = int(std::min<long long>((long long)unit->SlotLevel + levels, kLevelCap));
  LevelTail(slot);
  return CommandResult::Continue;
}

// P3 > slot > level
CommandResult SetLevel(ScriptArgs& args) {
  const int slot = args.Strict();
  const int level = args.Strict();
  TUnitSlot* unit = UnitOrError(slot);
  if (!unit) return CommandResult::Continue;
  unit->SlotLevel = level;
  LevelTail(slot);
  return CommandResult::Continue;
}

// PT > slot > other > extra: catches a character up to another's level, never down.
CommandResult CatchUpLevel(ScriptArgs& args) {
  const int slot = args.Strict();
  const int other = args.Strict();
  const int extra = args.Strict();
  TUnitSlot* unit = UnitOrError(slot);
  if (!unit || !UnitOrError(other)) return CommandResult::Continue;
  const long long level = (long long)Game.Units[size_t(other)].SlotLevel + extra;
  if (level < unit->SlotLevel) return CommandResult::Continue;
  unit->SlotLevel = int(std::min<long long>(level, kLevelCap));
  LevelTail(slot);
  return CommandResult::Continue;
}

// ML > slot > preset: the preset's spells, none of them lowered.
CommandResult RaiseSpellsToPreset(ScriptArgs& args) {
  const int slot = args.Strict();
  const int preset = args.Strict();
  TUnitSlot* unit = UnitOrError(slot);
  if (!unit) return CommandResult::Continue;
  LoadSpellPreset(preset);
  for (size_t j = 0; j < size_t(kSpellSlots); ++j) {
    unit->SlotSpells[j] = std::max(unit->SlotSpells[j], Game.KD.SpellPreset[j]);
  }
  RecalcMemberMagic(slot);
  return CommandResult::Continue;
}

// MM > slot > which > plus: 0 the first item, 1 the second; an empty place gains nothing.
CommandResult RaiseEquipPlus(ScriptArgs& args) {
  const int slot = args.Strict();
  const int which = args.Strict();
  const int plus = args.Strict();
  TUnitSlot* unit = UnitOrError(slot);
  if (!unit) return CommandResult::Continue;
  if (which == 0 || which == 1) RaisePlus(*unit, which + 1, plus);
  return CommandResult::Continue;
}

// PP > slot > which > n: 0 the first item's plus level, any other the second's.
CommandResult SetEquipPlus(ScriptArgs& args) {
  const int slot = args.Strict();
  const int which = args.Strict();
  const int n = args.Strict();
  TUnitSlot* unit = UnitOrError(slot);
  const int* value = unit ? ScenarioVarOrError(n) : nullptr;
  if (!value) return CommandResult::Continue;
  PlusOf(*unit, which == 0 ? 1 : 2) = *value;
  return CommandResult::Continue;
}

// PN > slot: both items into the bag; what the bag has no room for stays worn.
CommandResult UnequipMember(ScriptArgs& args) {
  const int slot = args.Strict();
  if (!UnitOrError(slot)) return CommandResult::Continue;
  static const std::string& kCannotTakeOff = "持ち物がいっぱいなので外せません。"_sj;
  if (UnequipIntoBag(slot, 1, kCannotTakeOff)) UnequipIntoBag(slot, 2, kCannotTakeOff);
  return CommandResult::Continue;
}

// N6 > item > n: the bag gives it up first, then whoever wears it; its plus
// level goes to the variable. Nowhere: nothing changes.
CommandResult TakeItemAway(ScriptArgs& args) {
  const int item = args.Strict();
  int* plus = ScenarioVarOrError(args.Strict());
  if (!plus) return CommandResult::Continue;
  if (!TakeFromBag(item, *plus)) TakeFromAnyWearer(item, *plus);
  return CommandResult::Continue;
}

// N7 > item > n: the item back into the bag with the plus level of the variable.
CommandResult GiveItemBack(ScriptArgs& args) {
  const int item = args.Strict();
  const int* plus = ScenarioVarOrError(args.Strict());
  if (plus) PutIntoBag(item, *plus, BagFullReceiving());
  return CommandResult::Continue;
}

// N4: the player takes one worn item back from the reserve. Backing out, or a
// bag without room, sets the variable the script tests for it.
CommandResult TakeBackEquipment(ScriptArgs&) {
  Panels.ListMode = kTakeBackListMode;
  int& backed_out = Game.ScenarioVars[sv::SynthesisBackedOut];
  backed_out = 0;
  const int rows = ListReserveEquipment();
  const int result = PickWornItem(rows);
  const int row = Panels.ChosenListRow;
  if (result == kMenuBack || Session.QuitRequested == 1 || row < 0 || row >= rows) {
    backed_out = 1;
    return CommandResult::Continue;
  }
  const int holder = Panels.ListItemHolder[size_t(row)];
  const int item = Panels.ListItemId[size_t(row)];
  const int plus = Panels.ListItemPlus[size_t(row)];
  if (!UnequipIntoBag(holder, Panels.ListItemSource[size_t(row)], BagFullReceiving())) {
    backed_out = 1;
    return CommandResult::Continue;
  }
  NameTakenItem(holder, item, plus);
  return CommandResult::Continue;
}

// MT > amount: the party loses experience, down to 0.
CommandResult LoseExperience(ScriptArgs& args) {
  const int amount = args.Strict();
  for (int s = 0; s <= LastPartySlot(); ++s) {
    int& exp = Game.Units[size_t(s)].SlotExp;
    exp = std::max(Clamped((long long)exp - amount), 0);
  }
  return CommandResult::Continue;
}

// P5 > slot > name
CommandResult RenameUnit(ScriptArgs& args) {
  const int slot = args.Strict();
  const std::string name = args.Text();
  if (TUnitSlot* unit = UnitOrError(slot)) unit->SlotName = name;
  return CommandResult::Continue;
}

// P4: six summons leave the list; the others close up in their order.
CommandResult RemoveSomeSummons(ScriptArgs&) {
  auto& list = Game.SummonList;
  const size_t last = list.size() - 1;
  size_t i = 0;
  while (i < last && list[i] != 0) {
    if (!IsRemovedSummon(list[i])) {
      ++i;
      continue;
    }
    size_t j = i;
    for (; j < last && list[j] != 0; ++j) list[j] = list[j + 1];
    if (j == last && list[j] != 0) list[j] = 0;
  }
  return CommandResult::Continue;
}

// P6
CommandResult ForgetVisitedPlaces(ScriptArgs&) {
  Game.VisitedPlaces.fill(0);
  return CommandResult::Continue;
}

// QJ: the second party goes home to the reserve, remembered by kind, and the
// hero's companions of slots 26, 28, 29 and 30 join again.
CommandResult JoinHeroCompanions(ScriptArgs&) {
  constexpr std::array<int, 4> kCompanionSlots = {26, 28, 29, 30};
  auto kept = Game.ScenarioVars.begin() + sv::RememberedParty;
  std::fill(kept, kept + kKeptPartySize, 0);
  for (int s = 0; s <= std::min(LastPartySlot(), kKeptPartySize - 1); ++s) {
    const int kind = Game.Units[size_t(s)].SlotKind;
    kept[s] = kind;
    // A kind without a home slot stays: slot 0 is the leader's.
    const int home = ReserveSlotOfKind(kind);
    if (s > 0 && home != 0) MoveCharacter(home, s, 1);
  }
  Game.PartyLast = kLastPartySlot;
  for (int s = 1; s <= kLastPartySlot; ++s) MoveCharacter(s, kCompanionSlots[size_t(s - 1)], 1);
  Scenario.ReturnRecord = Game.ScenarioVars[sv::KeptReturnRecord];
  Game.ScenarioVars[sv::FieldMusic] = Game.ScenarioVars[sv::KeptFieldMusic];
  PlayMusic(Game.ScenarioVars[sv::FieldMusic]);
  Game.ScenarioVars[sv::SecondPartyTravels] = 0;
  Game.ReserveMode = 0;
  return CommandResult::Continue;
}

// QI: the hero's companions go home and the kept second party joins; with
// none kept yet, the kind after the last member is kept as its leader.
CommandResult JoinSecondParty(ScriptArgs&) {
  const int last = LastPartySlot();
  for (int s = 1; s <= last; ++s) {
    const int home = SecondPartyHome(Game.Units[size_t(s)].SlotKind);
    if (home != 0) MoveCharacter(home, s, 1);
  }
  auto kept = Game.ScenarioVars.begin() + sv::RememberedParty;
  if (kept[0] == 0) {
    kept[0] = IsUnitSlot(last + 1) ? Game.Units[size_t(last + 1)].SlotKind : 0;
    Game.PartyLast = 0;
  } else {
    // The kept kinds are tested before a member is fetched: a missing one
    // would fetch slot 0, the leader.
    Game.PartyLast = 0;
    for (int s = 1; s < kKeptPartySize; ++s) {
      const int home = ReserveSlotOfKind(kept[s]);
      if (kept[s] == 0 || home == 0) break;
      ++Game.PartyLast;
      MoveCharacter(s, home, 1);
    }
  }
  Game.ScenarioVars[sv::KeptReturnRecord] = Scenario.ReturnRecord;
  Game.ScenarioVars[sv::KeptFieldMusic] = Game.ScenarioVars[sv::FieldMusic];
  Game.ScenarioVars[sv::SecondPartyTravels] = 1;
  if (Game.ScenarioVars[sv::ReserveJoinsSecondParty] == 1) Game.ReserveMode = 1;
  return CommandResult::Continue;
}

}  // namespace cmd
