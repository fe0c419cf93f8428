/*
 * Renders the game's global state as one JSON object on a single line. DumpGameState opens the
 * object, writes the general fields itself and calls the party, battle and magic-list helpers,
 * each of which adds one named member through the same JsonWriter. The helpers therefore have to
 * run between the outer BeginObject and EndObject. Game texts pass through ToUtf8 first, because
 * the writer copies bytes from 0x80 up unchanged.
 */
#include "headless/state_dump.h"

#include "battle/state.h"
#include "data/state.h"
#include "data/text.h"
#include "engine/graphics/graphics_state.h"
#include "engine/timing/timing_state.h"
#include "data/session_state.h"
#include "engine/text/text_state.h"
#include "engine/panels/panel_state.h"
#include "engine/panels/panels.h"
#include "shell/main_form.h"
#include "shell/shell_state.h"
#include "headless/json_writer.h"
#include "scenario/field/field_state.h"
#include "scenario/state.h"

namespace {

void DumpParty(JsonWriter& j) {
  j.Key("party");
  j.BeginArray();
  // PartyLast is the index of the last member, not a count: 2 gives slots 0, 1 and 2, and a
  // negative value gives an empty array. The second test keeps the loop within the five party
  // slots.
  for (int s = 0; s <= Game.PartyLast && s < 5; ++s) {
    const TUnitSlot& u = Game.Units[size_t(s)];
    j.BeginObject();
    // The comma operator completes the left side first, so the key is in the text before its
    // value.
    j.Key("slot"), j.Int(s);
    j.Key("name"), j.String(ToUtf8(u.SlotName));
    j.Key("kind"), j.Int(u.SlotKind);
    j.Key("level"), j.Int(u.SlotLevel);
    j.Key("hp"), j.Int(u.SlotHP);
    j.Key("maxHp"), j.Int(u.SlotMaxHP);
    j.Key("mp"), j.Int(u.SlotMP);
    j.Key("maxMp"), j.Int(u.SlotMaxMP);
    j.Key("exp"), j.Int(u.SlotExp);
    j.Key("equip");  // item 1, its plus level, item 2, its plus level
    j.BeginArray();
    for (int v : {u.SlotEquip1, u.SlotEquip1Plus, u.SlotEquip2, u.SlotEquip2Plus}) j.Int(v);
    j.EndArray();
    j.Key("battleX"), j.Int(Battle.SlotX[size_t(s)]);
    j.Key("battleY"), j.Int(Battle.SlotY[size_t(s)]);
    j.Key("specialGauge"), j.Int(u.SpecialGauge);
    j.Key("spells");  // the learned level of spells 1..14
    j.BeginArray();
    // The array position is the spell number less one: spell 5 stands at index 4.
    for (int id = 1; id <= 14; ++id) j.Int(u.SlotSpells[size_t(id)]);
    j.EndArray();
    j.EndObject();
  }
  j.EndArray();
}

// The battle in progress, or the last one fought: its round and result, and
// every enemy slot that holds an enemy.
void DumpBattle(JsonWriter& j) {
  // This member is written outside a battle too, so its presence says nothing; a reader has to
  // look at InBattle.
  j.Key("battle");
  j.BeginObject();
  j.Key("InBattle"), j.Int(Battle.InBattle);
  j.Key("FixedBattle"), j.Int(Battle.FixedBattle);
  j.Key("BattleNumber"), j.Int(Game.BattleNumber);
  j.Key("EncounterGroup"), j.Int(Battle.EncounterGroup);
  j.Key("BossKind"), j.Int(Game.BossKind);
  j.Key("RoundNumber"), j.Int(Battle.RoundNumber);
  j.Key("ActingSlot"), j.Int(Game.ActingSlot);
  j.Key("BattleOutcome"), j.Int(Battle.BattleOutcome);
  j.Key("BattleExitCode"), j.Int(Battle.BattleExitCode);
  j.Key("RetreatFlag"), j.Int(Battle.RetreatFlag);
  j.Key("GoldReward"), j.Int(Battle.GoldReward);
  j.Key("ExpReward"), j.Int(Game.ExpReward);
  j.Key("BattleEnd"), j.Int(Battle.BattleEnd);
  j.Key("RetryCount"), j.Int(Battle.RetryCount);
  j.Key("HpBoosterUsed"), j.Int(Battle.HpBoosterUsed);
  j.Key("WonSummon"), j.Int(Battle.WonSummon);
  j.Key("InstantKillUsed"), j.Int(Battle.InstantKillUsed);
  j.Key("WonSummon"), j.Int(Battle.WonSummon);  // won by eating, granted at victory
  j.Key("enemies");
  j.BeginArray();
  // Enemies share Game.Units with the party, from index 10 up.
  for (int s = 10; s < kBattleSlotCount; ++s) {
    const TUnitSlot& u = Game.Units[size_t(s)];
    // Free slots are left out, so an array position is not a slot number: enemies in slots 10 and
    // 12 give two entries, told apart by "slot". The test is on the kind, not on hit points, so an
    // enemy at 0 HP is listed as long as its kind stays set.
    if (u.SlotKind == 0) continue;
    j.BeginObject();
    j.Key("slot"), j.Int(s);
    j.Key("type"), j.Int(Battle.EnemyType[size_t(s)]);
    j.Key("name"), j.String(ToUtf8(u.SlotName));
    j.Key("hp"), j.Int(u.SlotHP);
    j.Key("maxHp"), j.Int(u.SlotMaxHP);
    j.Key("x"), j.Int(Battle.SlotX[size_t(s)]);
    j.Key("y"), j.Int(Battle.SlotY[size_t(s)]);
    j.EndObject();
  }
  j.EndArray();
  j.EndObject();
}

// The lines of the magic or summon list while its panel is up.
void DumpMagicList(JsonWriter& j) {
  j.Key("magicList");
  j.BeginArray();
  // Form1 is tested first because the later terms go through it. When any test fails, the array is
  // written empty, so the key is present in every dump.
  if (Form1 && Panels.PanelType == TPanelType::MagicList && Form1->B3X.Visible()) {
    for (const std::string& line : Form1->P2.Items()) j.String(ToUtf8(line));
  }
  j.EndArray();
}

}  // namespace

// ms is only copied into "time". The rest is read at the moment of the call, so the caller must
// call when the virtual clock stands at ms.
std::string DumpGameState(uint32_t ms) {
  JsonWriter j;
  j.BeginObject();
  j.Key("time"), j.Int(ms);
  j.Key("ScenarioVars");
  j.BeginArray();
  for (int v : Game.ScenarioVars) j.Int(v);
  j.EndArray();
  j.Key("Gold"), j.Int(Game.Gold);
  j.Key("PartyLast"), j.Int(Game.PartyLast);
  j.Key("PartyOrder");
  j.BeginArray();
  // All five entries are written whatever PartyLast says, so this array has a fixed length, unlike
  // "party".
  for (int i = 0; i < 5; ++i) j.Int(Game.PartyOrder[size_t(i)]);
  j.EndArray();
  DumpParty(j);
  j.Key("CurrentMapNumber"), j.Int(Field.CurrentMapNumber);
  j.Key("leader");
  j.BeginObject();
  // Entry 0 of the member arrays is the leader; the cell on the map and the position on the screen
  // are given separately.
  j.Key("x"), j.Int(Field.MemberCellX[0]);
  j.Key("y"), j.Int(Field.MemberCellY[0]);
  j.Key("facing"), j.Int(Field.MemberFacing[0]);
  j.Key("screenX"), j.Int(Field.MemberScreenX[0]);
  j.Key("screenY"), j.Int(Field.MemberScreenY[0]);
  j.EndObject();
  j.Key("ViewX"), j.Int(Field.ViewX);
  j.Key("ViewY"), j.Int(Field.ViewY);
  // Enumerations go out as their numbers, so reordering the enumerators changes the dump.
  j.Key("InputMode"), j.Int(int(Session.InputMode));
  j.Key("ScenarioRunning"), j.Int(Scenario.ScenarioRunning);
  j.Key("ScenarioRecord"), j.Int(Scenario.ScenarioRecord);
  j.Key("PanelType"), j.Int(int(Panels.PanelType));
  j.Key("messageLine"), j.String(ToUtf8(Texts.MessageLineText));
  j.Key("QuitDialogState"), j.Int(Texts.QuitDialogState);
  j.Key("FullScreen"), j.Int(Gfx.FullScreen);
  j.Key("IntroState"), j.Int(Shell.IntroState);
  j.Key("LastSaveSlot"), j.Int(Game.LastSaveSlot);
  j.Key("QuitRequested"), j.Int(Session.QuitRequested);
  j.Key("ListMode"), j.Int(Panels.ListMode);
  j.Key("BarrierCount"), j.Int(Game.BarrierCount);
  j.Key("ReserveMode"), j.Int(Game.ReserveMode);
  // The bag up to its first free entry, as [item, plus] pairs.
  j.Key("bag");
  j.BeginArray();
  // The index is tested before the entry is read, so a full bag ends the loop without reading past
  // the array. Items 5, 0, 7 would give just the pair for 5.
  for (int i = 0; i < kBagSize && Game.Bag.BagItem[size_t(i)] != 0; ++i) {
    j.BeginArray();
    j.Int(Game.Bag.BagItem[size_t(i)]);
    j.Int(Game.Bag.BagItemPlus[size_t(i)]);
    j.EndArray();
  }
  j.EndArray();
  DumpBattle(j);
  DumpMagicList(j);
  j.EndObject();
  return j.str() + "\n";
}
