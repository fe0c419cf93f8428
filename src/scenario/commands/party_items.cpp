// The party and its items: the template, placing, the party size, healing,
// spells, the bag, the encounters of an area and the music.
#include "scenario/commands/party_items.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <string>

#include "data/state.h"
#include "data/tables/bag.h"
#include "data/tables/characters.h"
#include "data/tables/equipment.h"
#include "data/tables/items.h"
#include "data/text.h"
#include "engine/text/message_bar.h"
#include "engine/sound/music.h"
#include "scenario/commands/place_character.h"
#include "scenario/field/encounters.h"
#include "scenario/interpreter/command_registry.h"
#include "scenario/interpreter/interpreter.h"
#include "scenario/interpreter/script_args.h"
#include "scenario/ports.h"

int LastPartySlot() { return std::min<int>(Game.PartyLast, kUnitSlotCount - 1); }

bool PutIntoBag(int item, int plus, std::string_view when_full) {
  // An id without an item never goes in anyway; nothing is lost by letting it.
  if (IsItemId(item) && !BagHasRoom()) {
    ShowMessageLine(when_full);
    return false;
  }
  AddBagItem(item, plus);
  return true;
}

std::string_view BagFullReceiving() { return "持ち物がいっぱいなので受け取れません。"_sj; }

namespace {

constexpr int kRosterAvailable = 2;
constexpr int kFirstReserveSlot = 20;
constexpr int kLastBattlePartySlot = 9;

}  // namespace

namespace cmd {

// AE > (unused) > level > experience > equipment 1 > equipment 2 > plus 1 > plus 2 > preset
CommandResult FillTemplate(ScriptArgs& args) {
  TCharTemplate& kd = Game.KD;
  args.Strict();
  kd.Level = args.Strict();
  kd.Exp = args.Strict();
  kd.Equip1 = args.Strict();
  kd.Equip2 = args.Strict();
  kd.Equip1Plus = args.Strict();
  kd.Equip2Plus = args.Strict();
  LoadSpellPreset(args.Strict());
  return CommandResult::Continue;
}

// AF > slot > kind (both lenient): the kind as written ("003") is also the
// picture code of the walking sprites.
CommandResult PlaceFromTemplate(ScriptArgs& args) {
  const int slot = args.Lenient();
  const std::string kind = args.Text();
  if (!PlaceCharacter(slot, LenientNumber(kind), kind)) ScenarioError();
  return CommandResult::Continue;
}

// AJ > n (lenient): the party's last index; the slots after it up to the
// extra actor lose their HP.
CommandResult SetPartySize(ScriptArgs& args) {
  const int n = args.Lenient();
  Game.PartyLast = int16_t(std::clamp<int>(n, INT16_MIN, INT16_MAX));
  if (n >= kLastBattlePartySlot) return CommandResult::Continue;
  for (int s = std::max(n + 1, 0); s <= kLastBattlePartySlot; ++s) Game.Units[size_t(s)].SlotHP = 0;
  return CommandResult::Continue;
}

}  // namespace cmd

namespace {

void HealFully(TUnitSlot& unit) {
  unit.SlotHP = unit.SlotMaxHP;
  unit.SlotMP = unit.SlotMaxMP;
}

}  // namespace

void HealParty(bool with_reserve) {
  for (int s = 0; s <= LastPartySlot(); ++s) {
    if (Game.Units[size_t(s)].SlotKind != 0) HealFully(Game.Units[size_t(s)]);
  }
  if (!with_reserve || Game.ReserveMode != 1) return;
  for (int s = kFirstReserveSlot; s < kUnitSlotCount; ++s) {
    if (Game.Units[size_t(s)].SlotRosterState == kRosterAvailable) HealFully(Game.Units[size_t(s)]);
  }
}

namespace cmd {

// B2: the party, and in reserve mode the available reserve too.
CommandResult HealAll(ScriptArgs&) {
  HealParty(true);
  return CommandResult::Continue;
}

// GV > slot > level: the player picks one of the member's spells; it rises
// to the level, never falls.
CommandResult RaiseChosenSpell(ScriptArgs& args) {
  const int slot = args.Strict();
  const int level = args.Strict();
  if (!IsUnitSlot(slot)) {
    ScenarioError();
    return CommandResult::Continue;
  }
  const int row = PickSpellToRaise(slot);
  if (row >= 0 && row < kSpellSlots) {
    int& spell = Game.Units[size_t(slot)].SlotSpells[size_t(row)];
    if (level >= spell) spell = level;
  }
  Game.ActingSlot = slot;
  return CommandResult::Continue;
}

// GW
CommandResult RecalcPartyMagic(ScriptArgs&) {
  for (int s = 0; s <= LastPartySlot(); ++s) RecalcMemberMagic(s);
  return CommandResult::Continue;
}

// G2 > item: into the bag without a plus level; a full bag takes nothing and
// the player is told.
CommandResult GiveItem(ScriptArgs& args) {
  PutIntoBag(args.Strict(), 0, BagFullReceiving());
  return CommandResult::Continue;
}

// AM > base > group (both lenient): a base of 0 switches random battles off here.
CommandResult SetEncounters(ScriptArgs& args) {
  const int base = args.Lenient();
  const int group = args.Lenient();
  Encounters.EncounterBase = base;
  Encounters.EncounterGroup = group;
  Encounters.EncounterCount = base;
  return CommandResult::Continue;
}

// BG > track (lenient): the field's music, played at once.
CommandResult SetFieldMusic(ScriptArgs& args) {
  const int track = args.Lenient();
  Game.ScenarioVars[sv::FieldMusic] = track;
  PlayMusic(track);
  return CommandResult::Continue;
}

// BH > track: the next battle plays it.
CommandResult SetBattleMusic(ScriptArgs& args) {
  Game.ScenarioVars[sv::BattleMusic] = args.Strict();
  return CommandResult::Continue;
}

}  // namespace cmd
