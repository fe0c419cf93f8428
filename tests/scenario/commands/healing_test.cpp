/*
 * Runs the commands that heal or harm the party outside battle and checks hit points, magic
 * points, the barrier count, the map cells and the pop-ups. SetUpParty builds a known party beside
 * a fountain, AnswerWith queues the player's reply before the run, and Run plays the script's
 * record 2. Pop-ups are handled as frame hashes: RunKeepingScreen puts the back buffer back after
 * the run, FrameOf draws the expected pop-ups on it and returns the hash, and Presented searches
 * the recorded presents from a given index on.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "battle/screen/popups.h"
#include "battle/state.h"
#include "data/state.h"
#include "data/text.h"
#include "engine/graphics/graphics_state.h"
#include "engine/graphics/present.h"
#include "platform/canvas.h"
#include "scenario/commands/command_test_fixture.h"
#include "scenario/field/field_state.h"

namespace {

using k3test::ScriptFixture;

constexpr int kClosed = -1;  // the player closes the game at the dialog
constexpr int kFountainX = 5, kFountainEventY = 3;  // the leader stands at (5, 4)

// A pop-up the player should see: the slot's box at its place, the amount and
// the colour scheme.
struct Popup {
  // In the tests below, scheme 1 goes with HP gains, 2 with blows and 3 with MP gains.
  int slot, x, y, amount, scheme;
};

class HealingTest : public k3test::FormCommandTest {
 protected:
  // `last` is the last slot, not a count, so 1 makes a party of two. HP, maximum MP and screen
  // place differ from slot to slot, so values mixed up between members show. Tests that want other
  // values must set them after this call.
  void SetUpParty(int last) {
    Game.PartyLast = int16_t(last);
    for (int s = 0; s <= last; ++s) {
      TUnitSlot& u = Game.Units[size_t(s)];
      u.SlotKind = 3;
      u.SlotHP = 10 + s;
      u.SlotMaxHP = 100;
      u.SlotMP = 5;
      u.SlotMaxMP = 40 + s;
      Field.MemberScreenX[size_t(s)] = 200 + 40 * s;
      Field.MemberScreenY[size_t(s)] = 160;
    }
    // In column 5 the leader stands at row 4, the event lies at row 3 and the fountain's tile at
    // row 2.
    Field.MemberCellX[0] = kFountainX;
    Field.MemberCellY[0] = kFountainEventY + 1;
    Field.MapEvents[kFountainX][kFountainEventY] = 77;
    Field.MapTiles[kFountainX][kFountainEventY - 1] = 5;
    Field.MapPictureName = "PART02";
  }
  void AnswerWith(int answer) {
    if (answer == kClosed) {
      player().CloseAtNextChoice();
    } else {
      player().AnswerNextChoice(answer);
    }
  }
  // The frame the pop-ups make on the screen as it stands now, drawn and
  // presented here; its hash.
  uint64_t FrameOf(const std::vector<Popup>& popups) {
    for (const Popup& p : popups) {
      // The pop-up takes its place from the slot's rectangle and its amount from ActionPower, so
      // both must be set before it is drawn. The drawing stays in the back buffer; a caller that
      // wants a second frame restores the screen first.
      SetSlotRect(p.slot, p.x, p.y, 40, 40);
      Game.Action.ActionPower = p.amount;
      ShowBattlerPopup(p.slot, p.scheme);
    }
    PresentBackBuffer();
    return backend().presents().back().hash;
  }
  bool Presented(uint64_t hash, size_t from) {
    const auto& p = backend().presents();
    return std::any_of(p.begin() + long(from), p.end(), [&](const auto& r) { return r.hash == hash; });
  }
  // The presents of the run, and the screen put back as it was before it.
  size_t RunKeepingScreen(int record) {
    // The expected frame must start from the same pixels as the run did, or its hash would differ
    // for reasons other than the pop-ups. The returned index is that of the run's first present.
    const plat::Bitmap before = Gfx.BackBuffer;
    const size_t from = backend().presents().size();
    Run(record);
    Gfx.BackBuffer = before;
    return from;
  }
};

TEST_F(HealingTest, TheFairyHealsIsEatenOrLeftAsTheAnswerAndTheStorySay) {
  enum Outcome { kHealed, kEaten, kNothing };
  struct Case {
    const char* what;
    const char* line;
    int eating_allowed;  // ScenarioVars[511]
    int answer;
    const char* title;
    const char* second;
    int stored;
    Outcome outcome;
  };
  // Healing fills both members and stores 0. Eating fills only the leader, stores the answer,
  // raises the barrier count to 3 and removes the event and the fountain. Closing the game stores
  // 99 and still counts as eating. PQ offers a cancel as its second option, which stores 0 and
  // changes nothing else, until ScenarioVars[511] is 1 and the option becomes eating.
  const Case cases[] = {
      {"spring fairy heals", "LQ>7", 0, 0, "泉の妖精です。", "食べる", 0, kHealed},
      {"spring fairy eaten", "LQ>7", 0, 1, "泉の妖精です。", "食べる", 1, kEaten},
      {"hot-spring fairy eaten", "MD>7", 0, 1, "温泉の妖精です。", "食べる", 1, kEaten},
      {"hot-spring fairy heals", "MD>7", 0, 0, "温泉の妖精です。", "食べる", 0, kHealed},
      {"closing the game eats", "LQ>7", 0, kClosed, nullptr, nullptr, 99, kEaten},
      {"healing fairy heals", "PQ>7", 0, 0, "泉の妖精です。", "キャンセル", 0, kHealed},
      {"healing fairy cancelled", "PQ>7", 0, 1, "泉の妖精です。", "キャンセル", 0, kNothing},
      {"healing fairy edible later", "PQ>7", 1, 1, "泉の妖精です。", "食べる", 1, kEaten},
      {"silent fairy", "QG>7", 0, 0, nullptr, nullptr, 0, kHealed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    ScriptFixture script(std::string("@2\n") + c.line + ":A8;\n");
    SetUpParty(1);
    // 55 is none of the expected results, so a command that stored nothing would fail.
    Game.ScenarioVars[7] = 55;
    Game.ScenarioVars[511] = c.eating_allowed;
    Game.BarrierCount = 1;
    AnswerWith(c.answer);
    Run(2);
    if (c.title) {
      // A failed ASSERT leaves the whole test, not just this case, so the reads below never index
      // an empty list.
      ASSERT_EQ(player().asked().size(), 1u);
      EXPECT_EQ(player().asked()[0].title, c.title);
      EXPECT_EQ(player().asked()[0].options[0], "体力を回復してもらう");
      EXPECT_EQ(player().asked()[0].options[1], c.second);
    }
    EXPECT_EQ(Game.ScenarioVars[7], c.stored);
    const TUnitSlot& leader = Game.Units[0];
    const TUnitSlot& member = Game.Units[1];
    EXPECT_EQ(leader.SlotHP, c.outcome == kNothing ? 10 : 100);
    EXPECT_EQ(leader.SlotMP, c.outcome == kNothing ? 5 : 40);
    EXPECT_EQ(member.SlotHP, c.outcome == kHealed ? 100 : 11);
    EXPECT_EQ(member.SlotMP, c.outcome == kHealed ? 41 : 5);
    EXPECT_EQ(Game.BarrierCount, c.outcome == kEaten ? 3 : 1);
    EXPECT_EQ(Field.MapEvents[kFountainX][kFountainEventY], c.outcome == kEaten ? 0 : 77);
    EXPECT_EQ(Field.MapTiles[kFountainX][kFountainEventY - 1], c.outcome == kEaten ? 779 : 5);
  }
}

TEST_F(HealingTest, AnEatenFairyLeavesTheDryFountainOfItsSheet) {
  struct Case {
    const char* picture;
    int leader_row;
    int tile_after;  // at the fountain, two rows above the leader
  };
  // The event is one row above the leader and the tile two. From row 1 the event at row 0 still
  // goes, but the tile would be at row -1; from row 0 both lie off the map and nothing changes.
  const Case cases[] = {
      {"PART02", 4, 779}, {"PART03", 4, 1668}, {"PART04", 4, 1412}, {"PART06", 4, 1667},
      {"PART05", 4, 5},  // no dry fountain on this sheet: the tile stays
      {"PART03", 1, 5},  // the fountain would lie above the map: only the event goes
      {"PART03", 0, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.picture) + " row " + std::to_string(c.leader_row));
    Fresh();
    ScriptFixture script("@2\nLQ>7:A8;\n");
    SetUpParty(1);
    Field.MapPictureName = c.picture;
    Field.MemberCellY[0] = c.leader_row;
    // The whole column starts out alike, so a change in a wrong row shows.
    for (int y = 0; y < kMapRows; ++y) {
      Field.MapEvents[kFountainX][size_t(y)] = 77;
      Field.MapTiles[kFountainX][size_t(y)] = 5;
    }
    const auto tiles_before = Field.MapTiles;
    AnswerWith(1);
    Run(2);
    EXPECT_EQ(Game.Units[0].SlotHP, 100);
    EXPECT_EQ(Game.BarrierCount, 3);
    EXPECT_EQ(Gfx.LayerA.Row(0)[0], plat::PixelRGB(127, 127, 0)) << "the band of light the leader stood in";
    for (int y = 0; y < kMapRows; ++y) {
      EXPECT_EQ(Field.MapEvents[kFountainX][size_t(y)], y == c.leader_row - 1 ? 0 : 77) << y;
      const int tile = y == c.leader_row - 2 ? c.tile_after : 5;
      EXPECT_EQ(Field.MapTiles[kFountainX][size_t(y)], tile) << y;
    }
    // With the fountain's column put back, the rest of the map must equal the copy taken before
    // the run.
    auto others = Field.MapTiles;
    others[kFountainX] = tiles_before[kFountainX];
    EXPECT_EQ(others, tiles_before);
  }
}

TEST_F(HealingTest, TheFairysHealingShowsEachMembersGainsAndHealsTheAvailableReserveInReserveMode) {
  ScriptFixture script("@2\nQG>7:A8;\n");
  SetUpParty(4);
  // HP and MP start at their maxima, so slot 2, lowered to 30 below, is the only party member with
  // a gain: 100 - 30 = 70.
  for (int s = 0; s <= 4; ++s) {
    Game.Units[size_t(s)].SlotHP = 100;
    Game.Units[size_t(s)].SlotMP = 40 + s;
  }
  Game.Units[2].SlotHP = 30;
  Game.ReserveMode = 1;
  for (int s : {21, 22}) {
    Game.Units[size_t(s)].SlotHP = 1;
    Game.Units[size_t(s)].SlotMaxHP = 70;
  }
  // Slots 21 and 22 differ only in this state, and only 21 is healed.
  Game.Units[21].SlotRosterState = 2;
  const size_t from = RunKeepingScreen(2);
  EXPECT_EQ(Game.Units[2].SlotHP, 100);
  EXPECT_EQ(Game.Units[21].SlotHP, 70);
  EXPECT_EQ(Game.Units[22].SlotHP, 1);  // recruited, not available

  std::vector<Popup> hp, mp;
  for (int s = 0; s <= 4; ++s) {
    hp.push_back({s, 200 + 40 * s, 160, s == 2 ? 70 : 0, 1});
    mp.push_back({s, 200 + 40 * s, 160, 0, 3});
  }
  const plat::Bitmap screen = Gfx.BackBuffer;
  EXPECT_TRUE(Presented(FrameOf(hp), from)) << "HP gains: 70 for the wounded, 0 for the others";
  // FrameOf drew the HP pop-ups into the back buffer; the MP frame needs the plain screen again.
  Gfx.BackBuffer = screen;
  EXPECT_TRUE(Presented(FrameOf(mp), from)) << "MP gains of 0 for everyone";
}

TEST_F(HealingTest, OnTheSeaTheFairysPopupsStandInARowAtTheBottom) {
  ScriptFixture script("@2\nQG>7:A8;\n");
  SetUpParty(2);
  Game.OnSeaMap = 1;
  const size_t from = RunKeepingScreen(2);
  // The boxes stand 120 apart from x 10, whatever the members' field places. The amounts are 100
  // less the starting HP of 10, 11 and 12.
  const std::vector<Popup> row = {{0, 10, 353, 90, 1}, {1, 130, 353, 89, 1}, {2, 250, 353, 88, 1}};
  EXPECT_TRUE(Presented(FrameOf(row), from));
}

TEST_F(HealingTest, ThePercentageHealGainsUpToTheMaximaWithAPopupForEachGain) {
  struct Case {
    const char* percent;
    int hp, max_hp, mp, max_mp;
    int hp_after, mp_after;
    std::vector<int> hp_popups, mp_popups;
  };
  // A gain is the percentage of the maximum, rounded down and cut to what is missing: 50 % of 100
  // is 50, but from 90 only 10 fit; 33 % of 10 gives 3. A gain of 0 brings no pop-up, unlike the
  // fairy's healing.
  const Case cases[] = {
      {"50", 10, 100, 30, 30, 60, 30, {50}, {}},
      {"50", 90, 100, 10, 40, 100, 30, {10}, {20}},
      {"33", 0, 10, 0, 10, 3, 3, {3}, {3}},
      {"100", 100, 100, 40, 40, 100, 40, {}, {}},
      {"0", 10, 100, 10, 40, 10, 10, {}, {}},
      {"5", 10, 10, 0, 19, 10, 0, {}, {}},  // 5 % of 19 is less than one point
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.percent) + " of " + std::to_string(c.max_hp));
    Fresh();
    ScriptFixture script(std::string("@2\nLP>") + c.percent + ":A8;\n");
    SetUpParty(1);
    TUnitSlot& leader = Game.Units[0];
    leader.SlotHP = c.hp;
    leader.SlotMaxHP = c.max_hp;
    leader.SlotMP = c.mp;
    leader.SlotMaxMP = c.max_mp;
    const uint32_t start = backend().Now();
    const size_t from = RunKeepingScreen(2);
    EXPECT_EQ(leader.SlotHP, c.hp_after);
    EXPECT_EQ(leader.SlotMP, c.mp_after);
    // Each pop-up holds the run for at least 700 ms, and a run without one must stay below that.
    EXPECT_GE(backend().Now() - start, 700u * (c.hp_popups.size() + c.mp_popups.size()));
    const plat::Bitmap screen = Gfx.BackBuffer;
    for (int gain : c.hp_popups) EXPECT_TRUE(Presented(FrameOf({{0, 200, 160, gain, 1}}), from)) << gain;
    for (int gain : c.mp_popups) {
      Gfx.BackBuffer = screen;
      EXPECT_TRUE(Presented(FrameOf({{0, 200, 160, gain, 3}}), from)) << gain;
    }
    if (c.hp_popups.empty() && c.mp_popups.empty()) EXPECT_LT(backend().Now() - start, 700u);
  }
}

TEST_F(HealingTest, FieldHarmDrainsOrStrikesThePartyAimingAtItsCells) {
  struct Case {
    const char* kind;
    int hp, mp, barrier;
    int hp_after, mp_after, barrier_after;
  };
  // Kind 1 leaves a tenth of the MP, rounded down: 99 becomes 9. Kind 2 takes 512 HP but leaves at
  // least 1, so 1000 becomes 488 and 300 becomes 1; it also lowers the barrier count by one, not
  // below 0.
  const Case cases[] = {
      {"1", 300, 99, 2, 300, 9, 2},   // nine tenths of the magic points go
      {"2", 300, 99, 0, 1, 99, 0},    // one HP left; the barrier stays at 0
      {"2", 1000, 99, 2, 488, 99, 1},
      {"2", 1, 5, 1, 1, 5, 0},
      {"3", 300, 99, 2, 300, 99, 2},  // only the aim
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + " on " + std::to_string(c.hp));
    Fresh();
    ScriptFixture script(std::string("@2\nME>") + c.kind + ":A8;\n");
    SetUpParty(1);
    for (int s : {0, 1}) {
      Game.Units[size_t(s)].SlotHP = c.hp;
      Game.Units[size_t(s)].SlotMP = c.mp;
    }
    Game.BarrierCount = c.barrier;
    // Cells count from the view's corner: the leader at (5, 4) is aimed at as (3, 3). Slot 1 at
    // (6, 4) gets pixels, 40 a cell with the lift taken off y: (160, 112).
    Field.ViewX = 2;
    Field.ViewY = 1;
    Field.MemberCellX[1] = 6;
    Field.MemberCellY[1] = 4;
    Field.SpriteLift = 8;
    const size_t from = RunKeepingScreen(2);
    for (int s : {0, 1}) {
      EXPECT_EQ(Game.Units[size_t(s)].SlotHP, c.hp_after) << s;
      EXPECT_EQ(Game.Units[size_t(s)].SlotMP, c.mp_after) << s;
    }
    EXPECT_EQ(Game.BarrierCount, c.barrier_after);
    EXPECT_EQ(Battle.EffectCellX, kFountainX - 2);
    EXPECT_EQ(Battle.EffectCellY, kFountainEventY + 1 - 1);
    if (std::string(c.kind) != "2") {  // the blow's pop-ups take the slots' rectangles over
      EXPECT_EQ(Battle.SlotX[1], 40 * (6 - 2));
      EXPECT_EQ(Battle.SlotY[1], 40 * (4 - 1) - 8);
    } else {
      // The expected amount is the full 512, even for a member who had only 300 or 1 HP to lose.
      const std::vector<Popup> blows = {{0, 200, 160, 512, 2}, {1, 240, 160, 512, 2}};
      EXPECT_TRUE(Presented(FrameOf(blows), from));
    }
  }
}

}  // namespace
