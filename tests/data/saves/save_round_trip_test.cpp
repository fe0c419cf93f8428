// Every state the game can be in is saved and loaded back as it was: the
// party and reserve as the story's commands leave them, whatever kinds, item
// ids, levels and party sizes they hold.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "data/saves/load_menu.h"
#include "data/saves/place_names.h"
#include "data/saves/save_file.h"
#include "data/saves/save_fixture.h"
#include "data/saves/save_ports.h"
#include "data/saves/save_header.h"
#include "data/saves/save_record.h"
#include "data/state.h"
#include "data/tables/characters.h"
#include "data/tables/equipment.h"
#include "data/tables/tables_state.h"
#include "data/text.h"
#include "data/text_format.h"

namespace {

using Strings = std::vector<std::string>;
using Named = std::vector<std::pair<std::string, int>>;

constexpr int kFirstKind = 2;
constexpr int kLastKind = 85;

int LastMember() { return std::min<int>(Game.PartyLast, kUnitSlotCount - 1); }

// What a load into a fresh game derives from the saved values, applied to a
// state so that it is one the game holds right after such a load. A kind
// without a row keeps the growth its slot had, and members past the party
// keep their effective spells: in a fresh game those are nothing.
void DeriveAsALoadDoes() {
  for (TUnitSlot& u : Game.Units) {
    const TUnitSlot fresh;
    u.SlotName = fresh.SlotName;
    u.SlotMove = fresh.SlotMove;
    u.SlotHPGrowth = fresh.SlotHPGrowth;
    u.SlotMPGrowth = fresh.SlotMPGrowth;
    u.SlotAttackGrowth = fresh.SlotAttackGrowth;
    u.SlotDefenceGrowth = fresh.SlotDefenceGrowth;
    u.SlotMagicGrowth = fresh.SlotMagicGrowth;
    u.SlotSpellsEffective = fresh.SlotSpellsEffective;
  }
  for (int s = 0; s <= LastMember(); ++s) RecalcMemberMagic(s);
  for (int i = 0; i < kSavedSlotCount; ++i) SetupCharacter(SavedSlotNumber(i));
  const auto& v = Game.ScenarioVars;
  Game.ReserveMode = v[556] == 1 && v[570] == 1 ? 1 : 0;
}

// A seeded source of the values the story's commands can leave in a game.
class StateGenerator {
 public:
  explicit StateGenerator(uint32_t seed) : rng_(seed), seed_(seed) {}

  void Generate() {
    for (auto& v : Game.ScenarioVars) v = Extreme();
    // A save made after the second part marks itself; the state already carries the mark.
    if (Game.ScenarioVars[550] == 1) Game.ScenarioVars[622] = 1;
    Game.PartyLast = int16_t(int(Below(11)) - 1);
    for (int i = 0; i < kSavedSlotCount; ++i) Slot(Game.Units[size_t(SavedSlotNumber(i))], i);
    for (size_t i = 0; i < size_t(kBagSize); ++i) {
      Game.Bag.BagItem[i] = ItemId();
      Game.Bag.BagItemPlus[i] = Extreme();
    }
    Game.Gold = Extreme();
    Game.ResumeRecord = Extreme();
    for (size_t i = 0; i < size_t(kSavedPartyOrder); ++i) Game.PartyOrder[i] = uint8_t(Below(10));
    for (auto& place : Game.VisitedPlaces) place = Extreme();
    for (auto& summon : Game.SummonList) summon = int(Below(32));
    Game.ShipX = Extreme();
    Game.ShipY = Extreme();
    Game.UnstableCount = Extreme();
    Game.BarrierCount = Extreme();
    for (size_t s = 0; s < 5; ++s) Game.Units[s].SpecialGauge = Extreme();
    ASSERT_TRUE(SetHeaderMarker(int(Below(10))));
    ASSERT_TRUE(SetCurrentPlace(int(Below(1000))));
    CopyLiveValuesIntoVars();
    DeriveAsALoadDoes();
  }

 private:
  uint32_t Below(uint32_t n) { return rng_() % n; }
  int Pick(std::initializer_list<int> values) { return *(values.begin() + Below(uint32_t(values.size()))); }
  int Any() { return int(rng_()); }

  int Extreme() {
    if (Below(3) == 0) return Any();
    return Pick({INT_MIN, INT_MIN + 1, -1000000, -1, 0, 1, 2, 99, 4096, 1000000, INT_MAX - 1, INT_MAX});
  }
  // KD takes any number for the equipment, and LoadItem answers every id.
  int ItemId() {
    switch (Below(4)) {
      case 0: return 0;
      case 1: return 1 + int(Below(126));
      case 2: return 109 + int(Below(18));
      default: return Pick({109, 127, 128, 200, 999, 1000, -1, INT_MAX, INT_MIN});
    }
  }
  int Level() {
    if (Below(2) == 0) return 1 + int(Below(600));
    return Pick({INT_MIN, -5, 0, 1, 499, 500, 999, 1000, 1234, INT_MAX});
  }
  // Every kind 2..85 comes round in turn; some slots are empty or hold a kind
  // placed with a number outside the kinds.
  int Kind(int position) {
    if (Below(8) == 0) return Pick({0, 1, 86, 999, -3});
    return kFirstKind + int((seed_ * kSavedSlotCount + uint32_t(position)) % (kLastKind - kFirstKind + 1));
  }

  void Slot(TUnitSlot& u, int position) {
    u.SlotKind = Kind(position);
    u.SlotLevel = Level();
    for (int* field : {&u.SlotHP, &u.SlotMP, &u.SlotExp, &u.SlotEquip1Plus, &u.SlotEquip2Plus, &u.SlotSpare1,
                       &u.SlotCostume, &u.SlotRosterState, &u.SlotSpare2, &u.SlotSpare3, &u.SlotSpare4})
      *field = Extreme();
    u.SlotEquip1 = ItemId();
    u.SlotEquip2 = ItemId();
    for (size_t id = 1; id <= size_t(kSavedSpellIds); ++id) {
      u.SlotSpells[id] = Below(2) ? 1 << Below(13) : Extreme();
      u.SlotSpellAux[id] = Extreme();
    }
  }

  std::mt19937 rng_;
  uint32_t seed_;
};

// Every value a save carries, each under its own name, read from the game's
// fields themselves rather than through the file's line order.
Named SavedValues() {
  Named out;
  auto add = [&out](std::string name, int v) { out.emplace_back(std::move(name), v); };
  add("ResumeRecord", Game.ResumeRecord);
  add("PartyLast", Game.PartyLast);
  const std::pair<const char*, int TUnitSlot::*> fields[] = {
      {"HP", &TUnitSlot::SlotHP},
      {"MaxHP", &TUnitSlot::SlotMaxHP},
      {"MP", &TUnitSlot::SlotMP},
      {"MaxMP", &TUnitSlot::SlotMaxMP},
      {"Attack", &TUnitSlot::SlotAttack},
      {"Defence", &TUnitSlot::SlotDefence},
      {"Magic", &TUnitSlot::SlotMagic},
      {"Level", &TUnitSlot::SlotLevel},
      {"Exp", &TUnitSlot::SlotExp},
      {"Kind", &TUnitSlot::SlotKind},
      {"Equip1", &TUnitSlot::SlotEquip1},
      {"Equip2", &TUnitSlot::SlotEquip2},
      {"Equip1Plus", &TUnitSlot::SlotEquip1Plus},
      {"Equip2Plus", &TUnitSlot::SlotEquip2Plus},
      {"Spare1", &TUnitSlot::SlotSpare1},
      {"Costume", &TUnitSlot::SlotCostume},
      {"RosterState", &TUnitSlot::SlotRosterState},
      {"Spare2", &TUnitSlot::SlotSpare2},
      {"Spare3", &TUnitSlot::SlotSpare3},
      {"Spare4", &TUnitSlot::SlotSpare4},
  };
  for (int i = 0; i < kSavedSlotCount; ++i) {
    const int slot = SavedSlotNumber(i);
    const TUnitSlot& u = Game.Units[size_t(slot)];
    const std::string at = "slot " + std::to_string(slot) + " ";
    for (const auto& [name, field] : fields) add(at + name, u.*field);
    for (size_t id = 1; id <= size_t(kSavedSpellIds); ++id) {
      add(at + "spell " + std::to_string(id), u.SlotSpells[id]);
      add(at + "aux " + std::to_string(id), u.SlotSpellAux[id]);
    }
  }
  for (size_t i = 0; i < size_t(kBagSize); ++i) {
    add("bag " + std::to_string(i), Game.Bag.BagItem[i]);
    add("bag plus " + std::to_string(i), Game.Bag.BagItemPlus[i]);
  }
  for (size_t i = 0; i < size_t(kScenarioVarCount); ++i) add("var " + std::to_string(i), Game.ScenarioVars[i]);
  add("Gold", Game.Gold);
  for (size_t i = 0; i < size_t(kSavedPartyOrder); ++i) add("order " + std::to_string(i), Game.PartyOrder[i]);
  for (size_t i = 0; i < 100; ++i) add("visited " + std::to_string(i), Game.VisitedPlaces[i]);
  for (size_t i = 0; i < 100; ++i) add("summon " + std::to_string(i), Game.SummonList[i]);
  add("ShipX", Game.ShipX);
  add("ShipY", Game.ShipY);
  add("Unstable", Game.UnstableCount);
  add("Barrier", Game.BarrierCount);
  for (size_t s = 0; s < 5; ++s) add("gauge " + std::to_string(s), Game.Units[s].SpecialGauge);
  return out;
}

std::string ValuesDiff(const Named& expected, const Named& actual) {
  for (size_t i = 0; i < expected.size() && i < actual.size(); ++i)
    if (expected[i] != actual[i])
      return expected[i].first + ": saved " + std::to_string(expected[i].second) + ", loaded " +
             std::to_string(actual[i].second);
  return expected.size() == actual.size() ? "" : "not the same values";
}

// The slot list's caption of a save made at the fixture's clock.
std::string ExpectedCaption(int leader_level, int place) {
  const int level = std::abs(leader_level % 1000);
  const char* blanks = level < 10 ? "   " : level < 100 ? "  " : " ";
  return " [02月01日 09:05] Lv" + std::string(blanks) + std::to_string(level) + "　" + ToUtf8(PlaceName(place));
}

class SaveRoundTrip : public k3test::SaveFolderTest {
 protected:
  void SetUp() override {
    SaveFolderTest::SetUp();
    RecordSprites();
  }
  void Fresh() {
    FreshGame();
    sprites.clear();
    RecordSprites();
  }
  // The sprites a resuming load builds: one per slot from the leader to the last member.
  static Strings ExpectedSprites() {
    Strings out;
    for (int s = 0; s <= LastMember(); ++s)
      out.push_back(std::to_string(s) + ":" + FormatCode3(Game.Units[size_t(s)].SlotKind));
    return out;
  }
  // Loads the slot's data only, into a fresh game; true when it loaded.
  bool LoadDataOnly(int slot) {
    Fresh();
    Game.DataOnlyLoad = 1;
    const LoadResult result = LoadSaveFile(slot);
    Game.DataOnlyLoad = 0;
    Game.JustLoaded = 0;
    return result == LoadResult::Loaded;
  }
};

TEST_F(SaveRoundTrip, GeneratedStatesLoadBackFieldByField) {
  std::set<int> kinds_round_tripped;
  for (uint32_t seed = 0; seed < 48; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    Fresh();
    StateGenerator(seed).Generate();
    const Named saved = SavedValues();
    const Strings snapshot = k3test::GameSnapshot();
    const Strings sprites_expected = ExpectedSprites();
    const int leader_level = Game.Units[0].SlotLevel;
    const int place = Game.CurrentPlace;
    const int slot = 1 + int(seed * 13 % 99);

    ASSERT_TRUE(WriteSaveFile(slot));
    EXPECT_EQ(ToUtf8(Game.SaveSlotCaption[size_t(slot)]), ExpectedCaption(leader_level, place));
    EXPECT_EQ(Game.SaveSlotPlace[size_t(slot)], place);

    ASSERT_TRUE(LoadDataOnly(slot));
    EXPECT_EQ(ValuesDiff(saved, SavedValues()), "");
    EXPECT_EQ(k3test::SnapshotDiff(snapshot, k3test::GameSnapshot()), "") << "what the load derives";
    for (int i = 0; i < kSavedSlotCount; ++i)
      kinds_round_tripped.insert(Game.Units[size_t(SavedSlotNumber(i))].SlotKind);

    // The resuming load goes through the same reader and rebuilds the party's sprites.
    Fresh();
    log.clear();
    ASSERT_EQ(LoadSaveFile(slot), LoadResult::Loaded);
    EXPECT_EQ(sprites, sprites_expected);
    EXPECT_EQ(Count("line セーブファイルが壊れています。"), 0);
  }
  for (int kind = kFirstKind; kind <= kLastKind; ++kind) EXPECT_EQ(kinds_round_tripped.count(kind), 1u) << kind;
}

// The first kind in 2..85 that the kind table has no row for.
int KindWithoutARow() {
  for (int kind = kFirstKind; kind <= kLastKind; ++kind)
    if (!FindCharacterKind(kind)) return kind;
  return 0;
}

TEST_F(SaveRoundTrip, PartiesThatWereSavedButCouldNotBeLoaded) {
  struct Case {
    std::string what;
    std::function<void()> make;
  };
  const Case cases[] = {
      {"a companion and a reserve character of kinds the kind table has no row for",
       [] {
         Game.Units[1].SlotKind = KindWithoutARow();
         Game.Units[44].SlotKind = kLastKind;
         Game.Units[45].SlotKind = 86;
       }},
      {"the leader wearing the id that holds no item and one past the table",
       [] {
         Game.Units[0].SlotEquip1 = 109;
         Game.Units[0].SlotEquip2 = 127;
         Game.Units[21].SlotEquip1 = 5000;
       }},
      {"a party index of 7 set by the party-size command",
       [] {
         Game.PartyLast = 7;
         for (size_t s = 8; s <= 9; ++s) Game.Units[s].SlotHP = 0;
       }},
      {"the largest party index the party-size command can set", [] { Game.PartyLast = INT16_MAX; }},
      {"the smallest", [] { Game.PartyLast = INT16_MIN; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    k3test::MakeDistinctiveGame();
    c.make();
    // Finished the second part, so that the ending may re-save this save.
    Game.ScenarioVars[550] = 1;
    Game.ScenarioVars[552] = 0;
    Game.ScenarioVars[622] = 1;
    DeriveAsALoadDoes();
    const Strings snapshot = k3test::GameSnapshot();
    const Strings sprites_expected = ExpectedSprites();

    ASSERT_TRUE(WriteSaveFile(7));
    EXPECT_EQ(ToUtf8(Game.SaveSlotCaption[7]), ExpectedCaption(Game.Units[0].SlotLevel, 102));
    ASSERT_TRUE(LoadDataOnly(7));
    EXPECT_EQ(k3test::SnapshotDiff(snapshot, k3test::GameSnapshot()), "");

    // From the load menu, as the player loads it.
    Fresh();
    log.clear();
    panel_answer = 7;
    EXPECT_EQ(RunLoadGameMenu(), 7);
    EXPECT_EQ(Count("resume 4321"), 1);
    EXPECT_EQ(Count("line セーブファイルが壊れています。"), 0);
    EXPECT_EQ(sprites, sprites_expected);

    // The ending's re-save reads it back and writes it with the completion flag.
    ASSERT_TRUE(ResaveLastSaveForEnding());
    EXPECT_EQ(Lines("Save07.dat")[3824 + 552], "1");
    ASSERT_TRUE(LoadDataOnly(7));
    EXPECT_EQ(Game.ScenarioVars[552], 1);
  }
}

}  // namespace
