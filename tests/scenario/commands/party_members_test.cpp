/*
 * Runs short scenario scripts, one command each, against the global Game, Panels and Scenario
 * state and checks what is left there afterwards. The fixture's RunLine wraps a command into
 * record 2 and runs it, so the tests set slots, bag and variables first, run the line, then read
 * the same globals back. Table-driven tests call Fresh() at the top of each row so that one row's
 * state does not feed the next. Two derived fixtures add a scripted item picker and a full
 * five-member party.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "data/state.h"
#include "data/tables/characters.h"
#include "data/tables/equipment.h"
#include "data/text.h"
#include "engine/panels/panel_state.h"
#include "scenario/commands/command_test_fixture.h"
#include "scenario/commands/party_items.h"
#include "scenario/ports.h"
#include "scenario/state.h"
#include "support/player.h"

namespace {

using k3test::ScriptFixture;

constexpr int kKati = 3;            // 36 HP a level; spell 11 learned at levels 8, 13 and 23
constexpr int kKatiHome = 20;       // her reserve slot
constexpr int kSpellGiver = 2;      // an item that adds spell 1 at level 1
constexpr int kPlainItem = 16;
constexpr const char* kCannotTakeOff = "持ち物がいっぱいなので外せません。";
constexpr const char* kCannotReceive = "持ち物がいっぱいなので受け取れません。";

class PartyMembersTest : public k3test::CommandTest {
 protected:
  // The ports go first because TakeBackTest stores a lambda there that captures the fixture; left
  // in place, it would point at a destroyed object in the next test.
  void TearDown() override {
    ClearMenuScreenPorts();
    CommandTest::TearDown();
  }
  // The record number written here must match the one given to Run. The script fixture is a local,
  // so it lasts just as long as the run that needs it.
  void RunLine(const std::string& line) {
    ScriptFixture script("@2\n" + line + ":A8;\n");
    Run(2);
  }
  static TUnitSlot& Unit(int slot) { return Game.Units[size_t(slot)]; }
  // Kind and level have to be in the slot before SetupCharacter, which works from the slot number
  // alone. The name is written last so that each slot ends with one of its own.
  static void Place(int slot, int kind, int level) {
    Unit(slot).SlotKind = kind;
    Unit(slot).SlotLevel = level;
    SetupCharacter(slot);
    Unit(slot).SlotName = "名前" + std::to_string(slot);
  }
  // The gaps are at the end: with 2 free, entries kBagSize - 2 and kBagSize - 1 are 0 and the rest
  // hold item 7, which no test here looks for. The plus values are left alone.
  static void FillBagLeaving(int free_entries) {
    Game.Bag.BagItem.fill(7);
    for (int i = 0; i < free_entries; ++i) Game.Bag.BagItem[size_t(kBagSize - 1 - i)] = 0;
  }
  // Gives 0 only when the first message starts with the error prefix. No message gives -1, and so
  // does a message without the prefix, because npos becomes -1 as an int.
  static int FirstError(const std::vector<std::string>& messages) {
    return messages.empty() ? -1 : int(ToUtf8(messages[0]).rfind("シナリオエラー", 0));
  }
};

// MK adds levels, P3 sets the level, and PT sets it to another slot's level plus an offset, here
// slot 3's.
TEST_F(PartyMembersTest, LevelChangesBringTheMaximaExperienceAndSpellsOfTheNewLevel) {
  struct Case {
    std::string line;
    int level, exp, other_level;
    int level_after, exp_after, spell_after;  // spell 11's level
    bool refreshed;                           // HP back to the maximum of the level
  };
  // The experience floor of level n in these rows is 25 * n * (n - 1): level 13 gives 25 * 13 * 12
  // = 3900 and level 500 gives 6237500. Level 100000 would need 250 thousand million, so it is
  // held at the largest int. MK and PT stop at 500 (495 + 10, 499 + 9), while P3 goes past it.
  const Case cases[] = {
      {"MK>2>10", 495, 0, 1, 500, 6237500, 16, true},
      {"MK>2>10", 500, 0, 1, 500, 6237500, 16, true},   // the level stays, the rest is refreshed
      {"MK>2>10", 600, 0, 1, 600, 8985000, 16, true},   // past the cap nothing is added
      {"MK>2>-5", 3, 40, 1, -2, 40, 0, true},           // below 1: no spells, no floor
      {"P3>2>3", 10, 40, 1, 3, 150, 0, true},
      {"P3>2>3", 10, 500, 1, 3, 500, 0, true},          // more experience than the floor is kept
      {"P3>2>13", 1, 0, 1, 13, 3900, 4, true},          // the spells of levels 8 and 13
      {"P3>2>100000", 1, 0, 1, 100000, 2147483647, 16, true},
      {"PT>2>3>5", 30, 7, 20, 30, 7, 0, false},         // lower than now: nothing at all
      {"PT>2>3>5", 10, 0, 20, 25, 15000, 16, true},
      {"PT>2>3>5", 20, 0, 15, 20, 9500, 4, true},       // the same level counts
      {"PT>2>3>9", 1, 0, 499, 500, 6237500, 16, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line + " on level " + std::to_string(c.level));
    Fresh();
    Place(2, kKati, c.level);
    Place(3, kKati, c.other_level);
    Unit(2).SlotExp = c.exp;
    // HP 1 and MP 0 are values no refresh would leave, so a command that does nothing can be told
    // from one that refills. They must come after Place, which sets the slot up.
    Unit(2).SlotHP = 1;
    Unit(2).SlotMP = 0;
    RunLine(c.line);
    EXPECT_EQ(Unit(2).SlotLevel, c.level_after);
    EXPECT_EQ(Unit(2).SlotExp, c.exp_after);
    EXPECT_EQ(Unit(2).SlotSpells[11], c.spell_after);
    // The maximum follows the level even below zero: level -2 expects 36 * -2 = -72.
    EXPECT_EQ(Unit(2).SlotMaxHP, 36 * (c.refreshed ? c.level_after : c.level));
    EXPECT_EQ(Unit(2).SlotHP, c.refreshed ? 36 * c.level_after : 1);
    EXPECT_EQ(Unit(2).SlotMP, c.refreshed ? Unit(2).SlotMaxMP : 0);
  }
}

TEST_F(PartyMembersTest, AnOutsideSlotIsTheScenarioError) {
  // Both ends of the range are tried, and PT also with a bad second slot. The error arrives as a
  // message, not as an exception.
  for (const char* line : {"MK>50>1", "P3>-1>3", "PT>2>50>1", "ML>50>1", "MM>50>0>1", "PP>50>0>7", "PN>50",
                           "P5>50>x"}) {
    SCOPED_TRACE(line);
    Fresh();
    RunLine(line);
    EXPECT_EQ(FirstError(hooks.messages), 0);
  }
}

TEST_F(PartyMembersTest, APresetRaisesSpellsButLowersNoneAndTheMagicIsRecomputed) {
  LoadSpellPreset(5);
  // This is a copy, since the shared table is zeroed below to make ML load the preset itself.
  const auto preset = Game.KD.SpellPreset;
  int raised = -1, kept = -1;
  // Finds the first two spells the preset names: the first nonzero entry goes to raised, the
  // second to kept, and then the search ends.
  for (int j = 1; j < kSpellSlots; ++j) {
    if (preset[size_t(j)] == 0) continue;
    (raised < 0 ? raised : kept) = j;
    if (kept >= 0) break;
  }
  ASSERT_GE(kept, 0) << "preset 5 names two spells";
  Game.KD.SpellPreset.fill(0);
  // 4096 stands above the preset's level, so a plain overwrite instead of a maximum would show.
  Unit(1).SlotSpells[size_t(kept)] = 4096;
  Unit(1).SlotSpells[40] = 8;
  RunLine("ML>1>5");
  EXPECT_EQ(Unit(1).SlotSpells[size_t(raised)], preset[size_t(raised)]);
  EXPECT_EQ(Unit(1).SlotSpells[size_t(kept)], 4096);
  EXPECT_EQ(Unit(1).SlotSpells[40], std::max(8, preset[40]));
  EXPECT_EQ(Unit(1).SlotSpellsEffective[size_t(raised)], preset[size_t(raised)]);
}

// MM adds to a plus level and PP sets it from a variable. Place 0 is the first item; MM reaches
// the second with 1 and ignores 2, while PP takes 5 as the second.
TEST_F(PartyMembersTest, PlusLevelsRiseToNinetyNineOnWornItemsOrAreSetFromAVariable) {
  struct Case {
    std::string line;
    int equip1, plus1;
    int plus1_after, plus2_after;  // the second item is kPlainItem at +1
  };
  // MM holds the sum at 99 (60 + 50 = 110) but has no lower bound (10 - 80 = -70). Adding
  // 2147483647 to 10 does not fit an int and must still end at 99. PP knows neither the cap nor
  // the need for a worn item: 123 goes in as it is.
  const Case cases[] = {
      {"MM>2>0>50", kPlainItem, 60, 99, 1},
      {"MM>2>0>50", 0, 60, 60, 1},  // an empty place gains nothing
      {"MM>2>1>3", kPlainItem, 60, 60, 4},
      {"MM>2>0>-80", kPlainItem, 10, -70, 1},
      {"MM>2>0>2147483647", kPlainItem, 10, 99, 1},
      {"MM>2>2>5", kPlainItem, 10, 10, 1},
      {"PP>2>0>7", 0, 10, 123, 1},
      {"PP>2>5>7", kPlainItem, 10, 10, 123},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    Fresh();
    Unit(2).SlotEquip1 = c.equip1;
    Unit(2).SlotEquip1Plus = c.plus1;
    Unit(2).SlotEquip2 = kPlainItem;
    Unit(2).SlotEquip2Plus = 1;
    Game.ScenarioVars[7] = 123;
    RunLine(c.line);
    EXPECT_EQ(Unit(2).SlotEquip1Plus, c.plus1_after);
    EXPECT_EQ(Unit(2).SlotEquip2Plus, c.plus2_after);
  }
}

// N6 removes one item and puts its plus level into the named variable, which keeps its old 99 if
// the item is found nowhere.
TEST_F(PartyMembersTest, AnItemIsTakenFromTheBagFirstThenFromTheFirstWearer) {
  struct Case {
    const char* what;
    int bag_entry;                         // -1 not in the bag
    int filled_before;                     // entries 0.. in front of it that hold other items
    std::vector<std::array<int, 2>> worn;  // {slot, which item 1 or 2}
    int taken_from;                        // the wearer that loses it; -1 none
    int var_after;
  };
  // The plus levels tell where the item came from: 40 is the bag, 51 a first item, 52 a second.
  // Entry 600 lies behind a run of empty entries, so the search may not stop at the first 0. Slot
  // 21 is listed before slot 2 to show that slot order decides.
  const Case cases[] = {
      {"bag and member", 3, 3, {{2, 1}}, -1, 40},
      {"bag after a gap", 600, 1, {}, -1, 40},
      {"second item of a member", -1, 1, {{2, 2}}, 2, 52},
      {"party before reserve", -1, 1, {{21, 1}, {2, 2}}, 2, 52},
      {"reserve only", -1, 1, {{25, 1}}, 25, 51},
      {"nowhere", -1, 1, {}, -1, 99},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    for (int i = 0; i < c.filled_before; ++i) Game.Bag.BagItem[size_t(i)] = kPlainItem + 1;
    if (c.bag_entry >= 0) {
      Game.Bag.BagItem[size_t(c.bag_entry)] = kSpellGiver;
      Game.Bag.BagItemPlus[size_t(c.bag_entry)] = 40;
      // A neighbour right behind the item, which has to move into its place when the bag closes
      // up.
      Game.Bag.BagItem[size_t(c.bag_entry + 1)] = kPlainItem;
    }
    for (const auto& [slot, which] : c.worn) {
      (which == 1 ? Unit(slot).SlotEquip1 : Unit(slot).SlotEquip2) = kSpellGiver;
      (which == 1 ? Unit(slot).SlotEquip1Plus : Unit(slot).SlotEquip2Plus) = 50 + which;
      // Set by hand as the worn item would leave it, so the wearer who loses the item must be
      // recomputed to reach 0.
      Unit(slot).SlotSpellsEffective[1] = 1;
    }
    Game.ScenarioVars[7] = 99;
    RunLine("N6>2>7");
    EXPECT_EQ(Game.ScenarioVars[7], c.var_after);
    EXPECT_EQ(std::count(Game.Bag.BagItem.begin(), Game.Bag.BagItem.end(), kSpellGiver), 0);
    // The row with the gap is left out, as its item has empty entries in front of it.
    if (c.bag_entry >= 0 && c.filled_before == c.bag_entry) {
      EXPECT_EQ(Game.Bag.BagItem[size_t(c.bag_entry)], kPlainItem) << "the bag closes up";
    }
    for (const auto& [slot, which] : c.worn) {
      const int worn = which == 1 ? Unit(slot).SlotEquip1 : Unit(slot).SlotEquip2;
      EXPECT_EQ(worn, slot == c.taken_from ? 0 : kSpellGiver) << slot;
      EXPECT_EQ(Unit(slot).SlotSpellsEffective[1], slot == c.taken_from ? 0 : 1) << slot;
    }
  }
}

// G2 gives an item at +0, N7 gives one with its plus level from a variable, and PN takes off both
// items of a slot.
TEST_F(PartyMembersTest, ItemsGoIntoTheBagOrStayWhereTheyWereWhenItIsFull) {
  struct Case {
    std::string line;
    int free_entries;
    bool went_in;
    const char* message;  // the message bar afterwards
  };
  const Case cases[] = {
      {"G2>16", 1, true, ""},
      {"G2>16", 0, false, kCannotReceive},
      {"N7>16>7", 1, true, ""},
      {"N7>16>7", 0, false, kCannotReceive},
      {"PN>2", 2, true, ""},
      {"PN>2", 1, false, kCannotTakeOff},  // the first goes, the second stays worn
      {"PN>2", 0, false, kCannotTakeOff},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line + " with " + std::to_string(c.free_entries) + " free");
    Fresh();
    FillBagLeaving(c.free_entries);
    Game.ScenarioVars[7] = 12;
    Unit(2).SlotEquip1 = kSpellGiver;
    Unit(2).SlotEquip1Plus = 3;
    Unit(2).SlotEquip2 = kPlainItem;
    Unit(2).SlotEquip2Plus = 4;
    // Brings spell 1 into effect from the worn item, so the checks below can see it go or stay.
    RecalcMemberMagic(2);
    const TItemBag bag_before = Game.Bag;
    RunLine(c.line);
    EXPECT_EQ(k3test::MessageBarLine(), c.message);
    const auto& bag = Game.Bag;
    const bool unequip = c.line[0] == 'P';
    if (!unequip) {
      if (!c.went_in) EXPECT_EQ(bag.BagItem, bag_before.BagItem);
      if (c.went_in) {
        EXPECT_EQ(bag.BagItem[size_t(kBagSize - 1)], kPlainItem);
        EXPECT_EQ(bag.BagItemPlus[size_t(kBagSize - 1)], c.line[0] == 'N' ? 12 : 0);
      }
      continue;
    }
    // PN works item by item without undoing: with one free entry the first item is in the bag
    // although the command ends with the message.
    const bool first_off = c.free_entries >= 1;
    EXPECT_EQ(Unit(2).SlotEquip1, first_off ? 0 : kSpellGiver);
    EXPECT_EQ(Unit(2).SlotEquip2, c.went_in ? 0 : kPlainItem);
    EXPECT_EQ(Unit(2).SlotEquip2Plus, c.went_in ? 0 : 4);
    EXPECT_EQ(Unit(2).SlotSpellsEffective[1], first_off ? 0 : 1);
    if (first_off) {
      // The first item takes the first free entry: with 2 free that is kBagSize - 2, with 1 free
      // kBagSize - 1.
      EXPECT_EQ(bag.BagItem[size_t(kBagSize - c.free_entries)], kSpellGiver);
      EXPECT_EQ(bag.BagItemPlus[size_t(kBagSize - c.free_entries)], 3);
    }
  }
}

class TakeBackTest : public PartyMembersTest {
 protected:
  void SetUp() override {
    PartyMembersTest::SetUp();
    // Stands in for the menu: it notes how many rows were offered and answers at once with the row
    // in chosen. A negative value means the player backed out.
    MenuScreenPort.PickWornItem = [this](int rows) {
      listed.push_back(rows);
      Panels.ChosenListRow = chosen;
      return chosen < 0 ? kMenuBack : 1;
    };
  }
  int chosen = 0;
  std::vector<int> listed;
};

// Rows run by slot, then first item before second: slot 21's two items are rows 0 and 1, slot 22's
// second item is row 2. Slot 22 is filled first, so the order cannot come from the setup.
TEST_F(TakeBackTest, TheReservesWornItemsAreListedSlotBySlotAndTheChosenOneComesBack) {
  Unit(22).SlotName = "リオ  "_sj;
  Unit(22).SlotEquip2 = kSpellGiver;
  Unit(22).SlotEquip2Plus = 2;
  // With no spell of his own, whatever is in effect comes from the item alone.
  Unit(22).SlotSpells[1] = 0;
  RecalcMemberMagic(22);
  Unit(21).SlotEquip1 = kPlainItem;
  Unit(21).SlotEquip2 = kPlainItem + 1;
  Unit(3).SlotEquip1 = kPlainItem;  // a party member's items are not offered
  chosen = 2;
  RunLine("N4");
  ASSERT_EQ(listed, std::vector<int>{3});
  EXPECT_EQ(Panels.ListMode, 9);
  EXPECT_EQ(Panels.ListItemId[0], kPlainItem);
  EXPECT_EQ(Panels.ListItemHolder[1], 21);
  EXPECT_EQ(Panels.ListItemSource[1], 2);
  EXPECT_EQ(Panels.ListItemPlus[2], 2);
  EXPECT_EQ(Unit(22).SlotEquip2, 0);
  EXPECT_EQ(Unit(22).SlotEquip2Plus, 0);
  EXPECT_EQ(Unit(22).SlotSpellsEffective[1], 0) << "the holder's magic follows what he wears";
  EXPECT_EQ(Game.Bag.BagItem[0], kSpellGiver);
  EXPECT_EQ(Game.Bag.BagItemPlus[0], 2);
  EXPECT_EQ(Game.ScenarioVars[173], 0);
  EXPECT_EQ(ToUtf8(Scenario.ItemTexts[1]).find("＋２　を受取りました。") != std::string::npos, true)
      << ToUtf8(Scenario.ItemTexts[1]);
  // The two spaces at the end of the name must survive into the text.
  EXPECT_EQ(ToUtf8(Scenario.ItemTexts[0]).rfind("リオ  の", 0), 0u) << ToUtf8(Scenario.ItemTexts[0]);
}

// Variable 173 is 0 after an item came back and 1 otherwise. It starts at 5 here, so the 1 has to
// be written by the command.
TEST_F(TakeBackTest, BackingOutOrAFullBagLeavesTheItemWornAndSetsTheFlag) {
  struct Case {
    const char* what;
    int chosen;
    int free_entries;
    const char* message;
  };
  const Case cases[] = {
      {"backed out of an empty list", -1, 5, ""},
      {"backed out", -1, 5, ""},
      {"full bag", 0, 0, kCannotReceive},
  };
  // True for the first row alone; from the second on, slot 30 wears one item. The picker is opened
  // even with 0 rows.
  bool empty_list = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    listed.clear();
    FillBagLeaving(c.free_entries);
    if (!empty_list) Unit(30).SlotEquip1 = kPlainItem;
    chosen = c.chosen;
    Scenario.ItemTexts[1] = "前";
    Game.ScenarioVars[173] = 5;
    RunLine("N4");
    ASSERT_EQ(listed, std::vector<int>{empty_list ? 0 : 1});
    EXPECT_EQ(Game.ScenarioVars[173], 1);
    EXPECT_EQ(Unit(30).SlotEquip1, empty_list ? 0 : kPlainItem);
    EXPECT_EQ(Scenario.ItemTexts[1], "前");
    EXPECT_EQ(k3test::MessageBarLine(), c.message);
    empty_list = false;
  }
}

TEST_F(PartyMembersTest, ExperienceNamesSummonsAndPlaces) {
  // PartyLast is the index of the last member, so slots 0 and 1 are the party. MT takes 100 from
  // each and stops at 0, as 50 does.
  Game.PartyLast = 1;
  Unit(0).SlotExp = 500;
  Unit(1).SlotExp = 50;
  Unit(2).SlotExp = 50;
  RunLine("MT>100");
  EXPECT_EQ(Unit(0).SlotExp, 400);
  EXPECT_EQ(Unit(1).SlotExp, 0);
  EXPECT_EQ(Unit(2).SlotExp, 50) << "not in the party";

  RunLine("P5>21>ノエル");
  EXPECT_EQ(Unit(21).SlotName, "ノエル"_sj);

  Game.VisitedPlaces.fill(1);
  RunLine("P6");
  EXPECT_EQ(Game.VisitedPlaces, decltype(Game.VisitedPlaces){});
}

TEST_F(PartyMembersTest, SixSummonsLeaveTheListAndTheOthersCloseUp) {
  struct Case {
    std::vector<int> before, after;
  };
  // A list with no 0 in its 100 entries: the walk has to end at the last one, move the 9 from
  // entry 99 to 98 and clear entry 99.
  std::vector<int> full(100, 7);
  full[98] = 4;
  full[99] = 9;
  std::vector<int> full_after(100, 7);
  full_after[98] = 9;
  full_after[99] = 0;
  const Case cases[] = {
      {{4, 6, 7, 0}, {7, 0, 0, 0}},
      {{1, 8, 11, 2, 13, 15, 3, 0, 4}, {1, 2, 3, 0, 0, 0, 0, 0, 4}},  // the walk stops at the first 0
      {{5, 0, 6}, {5, 0, 6}},
      {full, full_after},
  };
  for (const Case& c : cases) {
    Fresh();
    std::copy(c.before.begin(), c.before.end(), Game.SummonList.begin());
    RunLine("P4");
    EXPECT_EQ(std::vector<int>(Game.SummonList.begin(), Game.SummonList.begin() + long(c.after.size())), c.after);
  }
}

// M7 takes the target slot first and the source second. HP goes from 1 to 36 * 10 = 360.
TEST_F(PartyMembersTest, MovingACharacterRefillsHimAndClearsWhereHeWas) {
  Place(kKatiHome, kKati, 10);
  Unit(kKatiHome).SlotHP = 1;
  RunLine("M7>3>20");
  EXPECT_EQ(Unit(3).SlotKind, kKati);
  EXPECT_EQ(Unit(3).SlotHP, 360);
  EXPECT_EQ(Unit(kKatiHome).SlotKind, 0);
}

// The hero's companions live in slots 26, 28, 29 and 30; the second party's
// members in the reserve slots of their kinds.
class PartySwitchTest : public PartyMembersTest {
 protected:
  void SetUp() override {
    PartyMembersTest::SetUp();
    PlaceParty();
  }
  // Kept apart from SetUp so that a test can build the party again after Fresh().
  void PlaceParty() {
    Game.PartyLast = 4;
    Place(0, 2, 40);  // the hero
    Place(1, 11, 40);
    Place(2, 29, 40);
    Place(3, 9, 40);
    Place(4, 26, 40);
  }
  // The length follows PartyLast, so comparing the result checks the party's size as well as its
  // kinds.
  std::vector<int> PartyKinds() {
    std::vector<int> kinds;
    for (int s = 0; s <= Game.PartyLast; ++s) kinds.push_back(Unit(s).SlotKind);
    return kinds;
  }
  // Variables 557 to 561 hold the kinds of the party that is away, one for each of five places,
  // with 0 for an empty one.
  std::vector<int> Kept() {
    return std::vector<int>(Game.ScenarioVars.begin() + 557, Game.ScenarioVars.begin() + 562);
  }
};

// QI puts the second party in and QJ swaps back. The QJ half builds on the state QI left, so the
// two runs must stay in this order.
TEST_F(PartySwitchTest, TheSecondPartyTravelsAndTheCompanionsComeBack) {
  // The second party kept: the hero with kinds 3 and 12.
  Game.ScenarioVars[557] = 2;
  Game.ScenarioVars[558] = kKati;
  Game.ScenarioVars[559] = 12;
  Place(kKatiHome, kKati, 7);
  Place(ReserveSlotOfKind(12), 12, 8);
  Game.ScenarioVars[570] = 1;
  Game.ScenarioVars[12] = 4;
  Scenario.ReturnRecord = 321;
  RunLine("QI");
  EXPECT_EQ(PartyKinds(), (std::vector<int>{2, kKati, 12}));
  EXPECT_EQ(Unit(1).SlotHP, Unit(1).SlotMaxHP);
  EXPECT_EQ(Unit(26).SlotKind, 11);
  EXPECT_EQ(Unit(28).SlotKind, 29);
  EXPECT_EQ(Unit(29).SlotKind, 9);
  EXPECT_EQ(Unit(30).SlotKind, 26);
  EXPECT_EQ(Game.ScenarioVars[554], 321);
  EXPECT_EQ(Game.ScenarioVars[555], 4);
  EXPECT_EQ(Game.ScenarioVars[556], 1);
  EXPECT_EQ(Game.ReserveMode, 1);

  // Both values are spoiled on purpose: QJ must bring back 321 and 4 from variables 554 and 555.
  Scenario.ReturnRecord = 0;
  Game.ScenarioVars[12] = 9;
  RunLine("QJ");
  EXPECT_EQ(PartyKinds(), (std::vector<int>{2, 11, 29, 9, 26}));
  EXPECT_EQ(Kept(), (std::vector<int>{2, kKati, 12, 0, 0}));
  EXPECT_EQ(Unit(kKatiHome).SlotKind, kKati);
  EXPECT_EQ(Unit(ReserveSlotOfKind(12)).SlotKind, 12);
  EXPECT_EQ(Scenario.ReturnRecord, 321);
  EXPECT_EQ(Game.ScenarioVars[12], 4);
  EXPECT_EQ(Game.ScenarioVars[556], 0);
  EXPECT_EQ(Game.ReserveMode, 0);
}

TEST_F(PartySwitchTest, AKeptPartyOfTheLeaderAloneFetchesNoOne) {
  struct Case {
    std::vector<int> kept;
    std::vector<int> party_after;
  };
  const Case cases[] = {
      {{0, 0, 0, 0, 0}, {2}},              // nothing kept yet: the slot after the party is kept
      {{2, 0, 0, 0, 0}, {2}},              // the leader alone: slot 0 stays his
      {{2, kKati, 0, 12, 0}, {2, kKati}},  // the first gap ends the party
  };
  for (const Case& c : cases) {
    Fresh();
    PlaceParty();
    Place(kKatiHome, kKati, 7);
    Place(ReserveSlotOfKind(12), 12, 8);
    // Slot 5 is the one just past the party. When nothing is kept yet, its kind 12 is what ends up
    // in variable 557.
    Place(5, 12, 1);
    std::copy(c.kept.begin(), c.kept.end(), Game.ScenarioVars.begin() + 557);
    RunLine("QI");
    EXPECT_EQ(PartyKinds(), c.party_after);
    // Level 40 marks the hero placed above, so a freshly made character of the same kind would not
    // pass.
    EXPECT_EQ(Unit(0).SlotLevel, 40) << "the leader is still there";
    EXPECT_EQ(Game.ScenarioVars[557], c.kept[0] == 0 ? 12 : c.kept[0]);
  }
}

}  // namespace
