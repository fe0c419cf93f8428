/*
 * Runs short scripts through the commands for party, bag, spells, synthesis, scripted battles,
 * encounters, effect scenes and gauges. A test sets up the global game state, runs a numbered
 * script section and reads that state back. Where a command would open a panel or start a battle,
 * a lambda in a port or hook plays that part and records the call, and teardown or HookSwap takes
 * it out again. The drawing tests count presents against a bare section that holds just A8, and
 * read pixels from the back buffer.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "battle/state.h"
#include "data/random.h"
#include "data/session_state.h"
#include "data/state.h"
#include "data/tables/items.h"
#include "data/tables/tables_state.h"
#include "data/text.h"
#include "engine/graphics/graphics_state.h"
#include "engine/text/text_draw.h"
#include "engine/timing/timing_state.h"
#include "platform/raster.h"
#include "scenario/commands/command_test_fixture.h"
#include "scenario/commands/party_items.h"
#include "scenario/field/encounters.h"
#include "scenario/field/field_state.h"
#include "scenario/interpreter/script_args.h"
#include "scenario/ports.h"

namespace {

using k3test::ScriptFixture;
using Rect = std::tuple<int, int, int, int, int>;

// Puts a hook back as it was when the test ends.
template <typename F>
class HookSwap {
 public:
  // The initialiser list copies the old function before the body overwrites it.
  HookSwap(std::function<F>& hook, std::function<F> fake) : hook_(hook), saved_(hook) { hook_ = std::move(fake); }
  ~HookSwap() { hook_ = saved_; }
  // A copy would put the hook back a second time, possibly over one set in between.
  HookSwap(const HookSwap&) = delete;
  HookSwap& operator=(const HookSwap&) = delete;

 private:
  // This is a reference, so the hook itself must outlive the swap.
  std::function<F>& hook_;
  std::function<F> saved_;
};

class PartyItemsTest : public k3test::CommandTest {
 protected:
  void SetUp() override {
    CommandTest::SetUp();
    CreateGameBitmaps();
  }
  void TearDown() override {
    // Tests set these to lambdas that may refer to their own locals, so they must not last into
    // the next test.
    StartBattleHook = nullptr;
    RandomOverride = nullptr;
    CommandTest::TearDown();
  }
  static void GiveHP(int slot, int hp, int max_hp, int mp = 0, int max_mp = 0) {
    TUnitSlot& unit = Game.Units[size_t(slot)];
    unit.SlotHP = hp;
    unit.SlotMaxHP = max_hp;
    unit.SlotMP = mp;
    unit.SlotMaxMP = max_mp;
  }
  static std::string ErrorOf(const std::vector<std::string>& messages) {
    // The cut counts bytes and may split a character. The callers compare a prefix of 26 bytes,
    // which fits within the 30.
    return messages.empty() ? std::string() : ToUtf8(messages[0]).substr(0, 30);
  }
};

TEST_F(PartyItemsTest, ThePartySizeEmptiesTheHPOfTheSlotsAfterItUpToTheExtraActor) {
  struct Case {
    const char* n;
    int party_last;
    int first_emptied;  // through slot 9; 10 = none
  };
  // With 2, slots 0 to 2 keep 50 to 52, slots 3 to 9 drop to 0 and slot 10 keeps its 60. "4x" is
  // read as 4, and 12 leaves nothing to empty.
  const Case cases[] = {{"2", 2, 3}, {"9", 9, 10}, {"0", 0, 1}, {"4x", 4, 5}, {"12", 12, 10}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.n);
    Fresh();
    ScriptFixture script(std::string("@2\nAJ>") + c.n + ":A8;\n");
    for (int s = 0; s <= 10; ++s) GiveHP(s, 50 + s, 100);
    Run(2);
    EXPECT_EQ(Game.PartyLast, c.party_last);
    for (int s = 0; s <= 10; ++s) {
      EXPECT_EQ(Game.Units[size_t(s)].SlotHP, s >= c.first_emptied && s <= 9 ? 0 : 50 + s) << s;
    }
  }
}

TEST_F(PartyItemsTest, FullHealingSkipsEmptyPartySlotsAndHealsTheAvailableReserveInReserveMode) {
  ScriptFixture script("@2\nB2:A8;\n");
  for (int reserve_mode : {0, 1}) {
    SCOPED_TRACE(reserve_mode);
    Fresh();
    Game.PartyLast = 2;
    Game.ReserveMode = reserve_mode;
    for (int s : {0, 1, 2, 3, 22, 23}) {
      GiveHP(s, 1, 100, 2, 50);
      Game.Units[size_t(s)].SlotKind = 3;
    }
    // Slot 1 lies within the party range, but kind 0 makes it an empty place that healing must
    // pass over.
    Game.Units[1].SlotKind = 0;
    // Roster state 2 means available and 1 does not, so reserve mode heals slot 22 and leaves slot
    // 23 alone.
    Game.Units[22].SlotRosterState = 2;
    Game.Units[23].SlotRosterState = 1;
    Run(2);
    EXPECT_EQ(Game.Units[0].SlotHP, 100);
    EXPECT_EQ(Game.Units[0].SlotMP, 50);
    EXPECT_EQ(Game.Units[2].SlotHP, 100);
    EXPECT_EQ(Game.Units[1].SlotHP, 1);  // no one there
    EXPECT_EQ(Game.Units[3].SlotHP, 1);  // past the party
    EXPECT_EQ(Game.Units[22].SlotHP, reserve_mode ? 100 : 1);
    EXPECT_EQ(Game.Units[22].SlotMP, reserve_mode ? 50 : 2);
    EXPECT_EQ(Game.Units[23].SlotHP, 1);  // recruited but not available
  }
}

TEST_F(PartyItemsTest, ItemsGoIntoTheFirstFreeEntryOfTheBagWithoutPlusLevel) {
  ScriptFixture script("@2\nG2>16:A8;\n@3\nG2>109:G2>0:G2>127:A8;\n");
  Game.Bag.BagItem[0] = 5;
  // This stale plus level sits in a free entry; the command has to clear it, or item 16 would
  // arrive as +9.
  Game.Bag.BagItemPlus[1] = 9;
  Run(2);
  EXPECT_EQ(Game.Bag.BagItem[0], 5);
  EXPECT_EQ(Game.Bag.BagItem[1], 16);
  EXPECT_EQ(Game.Bag.BagItemPlus[1], 0);

  Run(3);  // ids that name no item
  EXPECT_EQ(Game.Bag.BagItem[2], 0);

  // With no free entry the item is dropped, and neither items nor plus levels may change.
  Game.Bag.BagItem.fill(7);
  const TItemBag full = Game.Bag;
  Run(2);
  EXPECT_EQ(Game.Bag.BagItem, full.BagItem);
  EXPECT_EQ(Game.Bag.BagItemPlus, full.BagItemPlus);
}

TEST_F(PartyItemsTest, AChosenSpellRisesToTheLevelButNeverFalls) {
  std::vector<int> asked;
  int chosen_row = 4;
  // The lambda refers to the two locals above; declared after them, the swap is destroyed first
  // and the port never holds dangling references.
  HookSwap<int(int)> pick(MenuScreenPort.PickSpellToRaise, [&](int slot) {
    asked.push_back(slot);
    return chosen_row;
  });
  struct Case {
    int chosen;
    int level_before;
    const char* level;
    int level_after;
  };
  // The picked row is the spell number. A level of 8 rises to 16, but 16 stays when 8 is given.
  // Rows -1 and 50 name no spell and change nothing.
  const Case cases[] = {{4, 8, "16", 16}, {4, 16, "8", 16}, {4, 16, "16", 16}, {4, 0, "2", 2},
                        {-1, 8, "16", 8}, {50, 8, "16", 8}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.chosen) + " " + c.level);
    Fresh();
    asked.clear();
    chosen_row = c.chosen;
    ScriptFixture script(std::string("@2\nGV>3>") + c.level + ":A8;\n");
    Game.Units[3].SlotSpells[4] = c.level_before;
    // Starting from 12 shows that the command itself makes slot 3 the acting one.
    Game.ActingSlot = 12;
    Run(2);
    EXPECT_EQ(asked, std::vector<int>{3});
    EXPECT_EQ(Game.Units[3].SlotSpells[4], c.level_after);
    EXPECT_EQ(Game.ActingSlot, 3);
  }
  Fresh();
  asked.clear();
  // Slot 50 is refused before the picker is asked, and the message carries the number of the
  // section run.
  ScriptFixture outside("@2\nGV>50>16:A8;\n");
  Run(2);
  EXPECT_TRUE(asked.empty());
  EXPECT_EQ(ErrorOf(hooks.messages).rfind("シナリオエラー2行(", 0), 0u);
}

TEST_F(PartyItemsTest, TheEffectiveMagicIsRebuiltForThePartyOnly) {
  ScriptFixture script("@2\nGW:A8;\n");
  Game.PartyLast = 1;
  // Slot 2 gets the same spell but lies past the party, so its effective level has to stay 0.
  for (size_t s : {0u, 1u, 2u}) Game.Units[s].SlotSpells[3] = 64;
  Game.Units[1].SlotEquip1 = 2;  // adds spell 1 at level 1
  Run(2);
  EXPECT_EQ(Game.Units[0].SlotSpellsEffective[3], 64);
  EXPECT_EQ(Game.Units[1].SlotSpellsEffective[3], 64);
  EXPECT_EQ(Game.Units[1].SlotSpellsEffective[1], 1);
  EXPECT_EQ(Game.Units[2].SlotSpellsEffective[3], 0);
}

// The panel's stand-in does what the item list's handler does with a pick:
// the bag entry comes out and becomes the ingredient.
class SynthesisTest : public PartyItemsTest {
 protected:
  void SetUp() override {
    PartyItemsTest::SetUp();
    MenuScreenPort.PickSynthesisIngredient = [this](int pick) {
      picks.push_back(pick);
      bar_at_pick.push_back(k3test::MessageBarLine());
      // Picks count from 1, so pick 1 reads answers[0]. A pick with no answer left counts as
      // backing out, just like -1.
      if (size_t(pick) > answers.size() || answers[size_t(pick - 1)] < 0) return kMenuBack;
      const size_t entry = size_t(answers[size_t(pick - 1)]);
      const int item = Game.Bag.BagItem[entry];
      // LoadItem fills Game.CurrentItem, from which the rank is read below.
      LoadItem(item);
      (pick == 1 ? Tables.SynthItemA : Tables.SynthItemB) = item;
      (pick == 1 ? Tables.SynthBonusA : Tables.SynthBonusB) = Game.Bag.BagItemPlus[entry];
      (pick == 1 ? Tables.SynthRankA : Tables.SynthRankB) = Game.CurrentItem.Rank;
      // The entry is emptied last, because its item and plus level are still needed above.
      Game.Bag.BagItem[entry] = 0;
      Game.Bag.BagItemPlus[entry] = 0;
      return 1;
    };
    MenuScreenPort.CloseSynthesisPanel = [this] { ++closed; };
    Game.Bag.BagItem[0] = 1;
    Game.Bag.BagItem[1] = 2;
    Game.Bag.BagItemPlus[1] = 3;
    // Success writes 0 and backing out 1, so starting from 5 shows that the variable was really
    // set.
    Game.ScenarioVars[173] = 5;
  }
  void TearDown() override {
    MenuScreenPort.PickSynthesisIngredient = saved_pick_;
    MenuScreenPort.CloseSynthesisPanel = saved_close_;
    PartyItemsTest::TearDown();
  }
  std::vector<int> answers;  // bag entry picked at each pick, -1 back
  std::vector<int> picks;
  std::vector<std::string> bar_at_pick;  // the message bar as each pick opened
  int closed = 0;

 private:
  // These initialisers run when the fixture is constructed, before SetUp replaces the port, so
  // they keep the functions to put back.
  std::function<int(int)> saved_pick_ = MenuScreenPort.PickSynthesisIngredient;
  std::function<void()> saved_close_ = MenuScreenPort.CloseSynthesisPanel;
};

const char* const kFirstPrompt = "合成するアイテム１つめを選びます｡";
const char* const kSecondPrompt = "合成するアイテム２つめを選びます｡";

TEST_F(SynthesisTest, TwoPicksMakeTheResultWithItsPlusLevelAndNameAllThree) {
  ScriptFixture script("@2\nGX:A8;\n");
  answers = {0, 1};
  Run(2);
  EXPECT_EQ(picks, (std::vector<int>{1, 2}));
  EXPECT_EQ(bar_at_pick, (std::vector<std::string>{kFirstPrompt, kSecondPrompt}));
  EXPECT_EQ(k3test::MessageBarLine(), kSecondPrompt);
  EXPECT_GE(elapsed(), 800);
  // Items 1 and 2 make item 16; the second's plus 3 and half their ranks.
  EXPECT_EQ(Game.Bag.BagItem[0], 16);
  // The plus levels 0 and 3 give 3, and the ranks add the remaining 1.
  EXPECT_EQ(Game.Bag.BagItemPlus[0], 4);
  // Both ingredients were already out of the bag when the result was stored, which is why it
  // landed in entry 0 and this one stays empty.
  EXPECT_EQ(Game.Bag.BagItem[1], 0);
  EXPECT_EQ(ToUtf8(Scenario.ItemTexts[0]), "竹のほうき");
  EXPECT_EQ(ToUtf8(Scenario.ItemTexts[1]), "祈りの指輪+3");
  EXPECT_EQ(ToUtf8(Scenario.ItemTexts[2]), "光のコイン+4");
  EXPECT_EQ(Game.ScenarioVars[173], 0);
  EXPECT_EQ(closed, 1);
}

TEST_F(SynthesisTest, BackingOutOfEitherPickMakesNothingAndGivesTheFirstBack) {
  ScriptFixture script("@2\nGX:A8;\n");
  answers = {-1};
  Run(2);
  EXPECT_EQ(picks, std::vector<int>{1});
  EXPECT_EQ(bar_at_pick, std::vector<std::string>{kFirstPrompt});
  EXPECT_EQ(k3test::MessageBarLine(), "");
  EXPECT_EQ(Game.Bag.BagItem[0], 1);
  EXPECT_EQ(Game.ScenarioVars[173], 1);
  EXPECT_EQ(closed, 1);

  // The second run continues with the bag the first one left, so just the recorders are cleared.
  picks.clear();
  closed = 0;
  bar_at_pick.clear();
  // Item 2 comes out of entry 1 while entry 0 stays taken, so entry 1 is the first free one and
  // the item returns to its old place.
  answers = {1, -1};
  Run(2);
  EXPECT_EQ(picks, (std::vector<int>{1, 2}));
  EXPECT_EQ(bar_at_pick, (std::vector<std::string>{kFirstPrompt, kSecondPrompt}));
  EXPECT_EQ(k3test::MessageBarLine(), "");
  // The first ingredient, item 2 with its plus 3, is back in the first free entry.
  EXPECT_EQ(Game.Bag.BagItem[0], 1);
  EXPECT_EQ(Game.Bag.BagItem[1], 2);
  EXPECT_EQ(Game.Bag.BagItemPlus[1], 3);
  EXPECT_EQ(Game.Bag.BagItem[2], 0);
  EXPECT_EQ(Game.ScenarioVars[173], 1);
  EXPECT_EQ(closed, 1);
}

TEST_F(SynthesisTest, QuittingDuringAPickMakesNothing) {
  ScriptFixture script("@2\nGX:A8;\n");
  answers = {0, 1};
  // The fixture's picker is copied before the port is overwritten; calling through the port would
  // make the wrapper call itself.
  auto pick = MenuScreenPort.PickSynthesisIngredient;
  MenuScreenPort.PickSynthesisIngredient = [&](int n) {
    const int result = pick(n);
    // The second pick has already succeeded when the quit is raised, so the quit alone must stop
    // item 16 from being made.
    if (n == 2) Session.QuitRequested = 1;
    return result;
  };
  Run(2);
  EXPECT_EQ(Game.Bag.BagItem[0], 1);  // the first ingredient is back, no result was made
  for (int e = 1; e < 4; ++e) EXPECT_NE(Game.Bag.BagItem[size_t(e)], 16) << e;
}

TEST_F(PartyItemsTest, AScriptedBattleLostToAReloadGoesOnWhereTheSaveResumes) {
  ScriptFixture script("@2\nB4>7:B7>1:A8;\n@RESUME\nB7>2:A8;\n");
  std::vector<std::pair<int, int>> fought;  // battle, fixed
  int exit_code = 0;
  // The hook stands in for the battle. It notes the number and the fixed flag while they are set,
  // since the command clears both afterwards, and leaves a boss kind that must be cleared too.
  StartBattleHook = [&] {
    fought.emplace_back(Game.BattleNumber, Encounters.FixedBattle);
    Game.BossKind = 12;
    Session.NoPresent = 1;  // as a reloaded save's screen may leave it
    Battle.BattleExitCode = exit_code;
  };
  std::vector<std::string> waits;
  // Replacing B7 records its argument, which tells the two paths apart: 1 for the rest of section
  // 2, 2 for the resumed section.
  k3test::FakeCommand b7("B7", [&](ScriptArgs& args) {
    waits.push_back(args.Text());
    return CommandResult::Continue;
  });
  Game.ResumeRecord = script.Record("RESUME");
  Run(2);
  EXPECT_EQ(fought, (std::vector<std::pair<int, int>>{{7, 1}}));
  EXPECT_EQ(waits, std::vector<std::string>{"1"});
  EXPECT_EQ(Game.BattleNumber, 0);
  EXPECT_EQ(Encounters.FixedBattle, 0);
  EXPECT_EQ(Game.BossKind, 0);

  // After this exit code the rest of section 2 must be skipped and the script must go on at
  // ResumeRecord, so "1" may not appear.
  exit_code = kBattleDefeatReloaded;
  waits.clear();
  Run(2);
  EXPECT_EQ(waits, std::vector<std::string>{"2"});
  EXPECT_EQ(Session.NoPresent, 0);
}

TEST_F(PartyItemsTest, EncountersAndMusicAreSetForTheArea) {
  // The group "3x" is read as 3.
  ScriptFixture script("@2\nAM>12>3x:BG>5:BH>9:A8;\n");
  Encounters.EncounterCount = 1;
  Run(2);
  EXPECT_EQ(Encounters.EncounterBase, 12);
  EXPECT_EQ(Encounters.EncounterGroup, 3);
  // The count restarts from the new base, so the 1 left from the old area does not bring on a
  // battle.
  EXPECT_EQ(Encounters.EncounterCount, 12);
  EXPECT_EQ(Game.ScenarioVars[sv::FieldMusic], 5);
  EXPECT_EQ(Game.ScenarioVars[sv::BattleMusic], 9);
}

// Each scene command shows the screen its scene kept (a present before the
// command's frame); the cell commands give battle slot 0 the cell's rectangle
// on the view, lifted like a sprite, and make it the actor.
// A base of 0 is how the story makes an area safe: the count it leaves never
// runs down to a battle, however far the party walks.
TEST_F(PartyItemsTest, AnEncounterBaseOfZeroSwitchesRandomBattlesOff) {
  ScriptFixture script("@2\nAM>0>3:A8;\n");
  int battles = 0;
  StartBattleHook = [&] { ++battles; };
  // AM has to put 0 over this 2, or the steps below would reach a battle.
  Encounters.EncounterCount = 2;  // one step from a battle before the script
  Run(2);
  for (int step = 0; step < 50; ++step) CountEncounterStep();
  EXPECT_EQ(Encounters.EncounterCount, 0);
  EXPECT_EQ(Encounters.EncounterGroup, 3);
  EXPECT_EQ(battles, 0);
}

TEST_F(PartyItemsTest, EffectScenesPlayAtTheirSideOrOnACellAsBattleSlotZero) {
  struct Case {
    const char* line;
    int target_side;
    int acting_slot;
    Rect slot0;
    int scene_frames = 0;  // those the scene itself presents
  };
  // The fields are the slot, x, y, width and height; -1 is what SetSlotRect puts in before the
  // run.
  constexpr Rect kUntouched{0, -1, -1, -1, -1};
  constexpr int kHeartPulseFrames = 24;
  constexpr int kColourFlashFrames = 3;
  // Cells are 40 pixels wide and the view starts at (10, 5). Cell (12, 9) gives x = 2 * 40 = 80
  // and y = 4 * 40 - 6 = 154, the 6 being the sprite lift. Member 1 at (11, 6) gives (40, 34).
  const Case cases[] = {
      {"DC", 0, 15, kUntouched, kColourFlashFrames},
      {"AY", 0, 15, kUntouched, kColourFlashFrames},
      {"G5>77>10", 10, 15, kUntouched},
      {"GM>12>9", 0, 0, {0, 80, 160 - 6, 40, 40}, kHeartPulseFrames},
      {"NP>1", 0, 0, {0, 40, 40 - 6, 40, 40}, kHeartPulseFrames},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    Fresh();
    CreateGameBitmaps();
    ScriptFixture script(std::string("@2\n") + c.line + ":A8;\n@4\nA8;\n");
    Field.ViewX = 10;
    Field.ViewY = 5;
    Field.SpriteLift = 6;
    Field.MemberCellX[1] = 11;
    Field.MemberCellY[1] = 6;
    Game.ActingSlot = 15;
    SetSlotRect(0, -1, -1, -1, -1);
    // Section 4 holds nothing but A8, so its presents are the baseline to subtract from the
    // scene's run.
    Run(4);
    const size_t bare = presents();
    backend().ClearPresents();
    Run(2);
    EXPECT_EQ(presents(), bare + size_t(c.scene_frames) + 2);  // and the screen put back, and the command's frame
    // A scene leaves a work bitmap 20 wide, while the 600 checked at the end shows that none
    // played.
    EXPECT_EQ(Gfx.WorkBitmap.Width(), 20);
    EXPECT_EQ(Game.Action.TargetSide, c.target_side);
    EXPECT_EQ(Game.ActingSlot, c.acting_slot);
    EXPECT_EQ(Rect(0, Battle.SlotX[0], Battle.SlotY[0], Battle.SlotW[0], Battle.SlotH[0]), c.slot0);
  }

  // A member past the field's party is a scenario error, and nothing plays.
  Fresh();
  CreateGameBitmaps();
  ScriptFixture script("@3\nNP>20:A8;\n");
  Run(3);
  EXPECT_EQ(Gfx.WorkBitmap.Width(), 600);
  EXPECT_EQ(ErrorOf(hooks.messages).rfind("シナリオエラー3行(", 0), 0u);
}

class GaugeTest : public PartyItemsTest {
 protected:
  void SetUp() override {
    PartyItemsTest::SetUp();
    // The gauge code draws its labels two pixels smaller and must put this height back.
    Gfx.BackBuffer.canvas.FontHeight = 16;
  }
  static uint32_t At(int x, int y) { return Gfx.BackBuffer.Row(y)[x]; }
  // The labels' column right of the bars, as drawn.
  static std::vector<uint32_t> LabelColumn() {
    std::vector<uint32_t> pixels;
    // This takes x 525 to 599 of every row, clear of the bars, which end at 519.
    for (int y = 0; y < 440; ++y) pixels.insert(pixels.end(), Gfx.BackBuffer.Row(y) + 525, Gfx.BackBuffer.Row(y) + 600);
    return pixels;
  }
  // The same labels drawn alone on black at a font height.
  static std::vector<uint32_t> LabelsAlone(int rows, int font_height) {
    // This wipes the back buffer, so a test has to read its bars and its own label column before
    // calling this function.
    plat::FillPixels(Gfx.BackBuffer, 0, 0, 600, 440, 0);
    Gfx.BackBuffer.canvas.FontHeight = font_height;
    for (int k = 0; k < rows; ++k) DrawOutlinedText(530, 10 + 15 * k, "Enemy0" + std::to_string(k));
    Gfx.BackBuffer.canvas.FontHeight = 16;
    return LabelColumn();
  }
  // Whether the party status bar stands drawn along the bottom: the band is
  // not bare, and the bar's copy that the screens put it back from holds it.
  static bool StatusBarDrawn() {
    // Two black bands would match as well, so at least one pixel other than 0 is required.
    bool drawn = false;
    for (int y = 390; y < 440; ++y) {
      for (int x = 0; x < 600; ++x) {
        if (Gfx.BackBuffer.Row(y)[x] != Gfx.StatusStrip.Row(y)[x]) return false;
        drawn = drawn || Gfx.BackBuffer.Row(y)[x] != 0;
      }
    }
    return drawn;
  }
};

constexpr uint32_t kLightGreen = plat::PixelRGB(0, 200, 0);
constexpr uint32_t kDarkGreen = plat::PixelRGB(0, 128, 0);

TEST_F(GaugeTest, EnemyGaugesFillInFiveSegmentsAndAreLabelledInASmallerFont) {
  ScriptFixture script("@2\nKG>1:A8;\n@3\nA8;\n");
  Run(3);
  const size_t bare = presents();
  backend().ClearPresents();
  Run(2);
  // A present after each segment, one after the labels, then the command's frame.
  EXPECT_EQ(presents(), bare + 5 + 1 + 1);
  // Gauges start at y 10 and repeat every 15 pixels. Light green runs from 10 to 18 and dark green
  // from 19 to 21, then again from 25 and 34.
  for (int y : {10, 18, 25, 33}) EXPECT_EQ(At(20, y), kLightGreen) << y;
  // The five segments together are 500 wide, so x runs from 20 to 519.
  for (int y : {19, 21, 34, 36}) EXPECT_EQ(At(519, y), kDarkGreen) << y;
  EXPECT_EQ(At(20, 22), 0u);   // between the rows
  EXPECT_EQ(At(520, 10), 0u);  // past the fifth segment
  EXPECT_EQ(At(20, 40), 0u);   // no third row
  EXPECT_EQ(Gfx.BackBuffer.canvas.FontHeight, 16);
  const std::vector<uint32_t> labels = LabelColumn();
  EXPECT_EQ(labels, LabelsAlone(2, 14));  // "Enemy00" and "Enemy01", two pixels smaller
  // A match at 16 as well would mean that the comparison cannot tell the font sizes apart.
  EXPECT_NE(labels, LabelsAlone(2, 16));
  EXPECT_GE(elapsed(), 5 * 50);

  ScriptFixture many("@2\nKG>2147483647:A8;\n");
  plat::FillPixels(Gfx.BackBuffer, 0, 0, 600, 440, 0);
  Run(2);
  const std::vector<uint32_t> all_labels = LabelColumn();
  // Row k starts at 10 + 15 * k. Row 28 starts at 430, still on the 440 high screen, and row 29
  // would start at 445, so 29 rows remain even for the largest int.
  EXPECT_EQ(all_labels, LabelsAlone(29, 14));  // the rows that start on the screen
}

TEST_F(GaugeTest, FixedPartyValuesComeWithGaugesOfRandomLengthAndNoPresent) {
  ScriptFixture script("@2\nKM>1:A8;\n@3\nKM>4:A8;\n@4\nA8;\n");
  // Returning n - 1 gives the largest random value, and with it the longest gauge.
  RandomOverride = [](int n) { return n - 1; };
  // The fixed values cover slots 0 to 3, so this 77 has to survive.
  Game.Units[4].SlotHP = 77;
  Run(4);
  const size_t bare = presents();
  backend().ClearPresents();
  // The bar must be absent here, or finding it after the run would prove nothing.
  ASSERT_FALSE(StatusBarDrawn());
  Run(2);
  EXPECT_TRUE(StatusBarDrawn());
  EXPECT_EQ(presents(), bare + 1);  // the command's frame only
  EXPECT_EQ(Game.Units[0].SlotHP, 2120);
  EXPECT_EQ(Game.Units[3].SlotHP, 1736);
  EXPECT_EQ(Game.Units[3].SlotMP, 784);
  EXPECT_EQ(Game.Units[4].SlotHP, 77);
  EXPECT_EQ(At(20 + 498, 10), kLightGreen);  // 300 + 199 wide
  EXPECT_EQ(At(20 + 499, 10), 0u);
  EXPECT_EQ(At(20, 25 + 11), kDarkGreen);
  EXPECT_EQ(At(20, 40), 0u);
  const std::vector<uint32_t> labels = LabelColumn();
  EXPECT_EQ(labels, LabelsAlone(2, 14));

  // Another set changes no values but still draws set + 1 gauges.
  RandomOverride = [](int) { return 0; };
  plat::FillPixels(Gfx.BackBuffer, 0, 0, 600, 440, 0);
  Run(3);
  EXPECT_EQ(Game.Units[0].SlotHP, 2120);
  // The fifth gauge starts at 10 + 4 * 15 = 70. With a random value of 0 it is 300 wide, so x 319
  // is its last pixel.
  EXPECT_EQ(At(20 + 299, 70), kLightGreen);
  const std::vector<uint32_t> five_labels = LabelColumn();
  EXPECT_EQ(five_labels, LabelsAlone(5, 14));
}

}  // namespace
