#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "battle/grid.h"
#include "battle/grid_fixture.h"
#include "battle/state.h"
#include "battle/targeting.h"
#include "data/session_state.h"
#include "data/state.h"
#include "engine/graphics/graphics_state.h"
#include "engine/input/input_poll.h"
#include "engine/input/input_state.h"
#include "platform/application.h"
#include "platform/controls/controls.h"

namespace {

using k3battle::BattleGridTest;

// A battle grid with the main form's cursor shape, parked.
class TargetingTest : public BattleGridTest {
 protected:
  void Aim(int side, int kind, int shape) {
    Game.Action.TargetSide = side;
    Game.Action.SpellTargetKind = kind;
    Game.Action.AreaShape = shape;
  }
  std::vector<int> Hit() const {
    std::vector<int> hit;
    for (int s = 0; s < kBattleSlotCount; ++s)
      if (Battle.HitFlags[size_t(s)]) hit.push_back(s);
    return hit;
  }
  GridPoint Centre() const { return {Battle.EffectCellX, Battle.EffectCellY}; }
};

// The cells a pattern centred at (7, 5) covers, as offsets.
std::vector<std::pair<int, int>> Reach(int shape) {
  BuildAreaPattern(shape);
  std::vector<std::pair<int, int>> cells;
  for (int dr = -5; dr <= 5; ++dr)
    for (int dc = -7; dc <= 8; ++dc)
      if (PatternWeight(7, 5, 7 + dc, 5 + dr) > 0) cells.push_back({dc, dr});
  return cells;
}

TEST_F(TargetingTest, ShapeSixReachesOneRowAboveAndTwoBelow) {
  using Cells = std::vector<std::pair<int, int>>;
  const Cells six = Reach(6);
  int top = 0, bottom = 0;
  for (auto [dc, dr] : six) {
    top = std::min(top, dr);
    bottom = std::max(bottom, dr);
  }
  EXPECT_EQ(top, -1);
  EXPECT_EQ(bottom, 2);
  EXPECT_EQ(six.size(), 16u);
  EXPECT_EQ(PatternWeight(7, 5, 7, 5), 9);  // the centre
  EXPECT_EQ(PatternWeight(7, 5, 7, 7), 7);
  EXPECT_EQ(PatternWeight(7, 5, 7, 4), 8);
  // Shapes of the table centre on their 9; 21 is 3 again; -1 and 23 are one cell.
  EXPECT_EQ(Reach(21), Reach(3));
  EXPECT_EQ(Reach(-1), (Cells{{0, 0}}));
  EXPECT_EQ(Reach(23), (Cells{{0, 0}}));
  EXPECT_EQ(Reach(1), (Cells{{0, -1}, {-1, 0}, {0, 0}, {1, 0}, {0, 1}}));
  EXPECT_EQ(Reach(8), (Cells{{-1, -1}, {1, -1}, {-2, 0}, {0, 0}, {2, 0}, {-1, 1}, {1, 1}}));
  // An unknown shape keeps the last pattern.
  const Cells eight = Reach(8);
  EXPECT_EQ(Reach(24), eight);
  EXPECT_EQ(Reach(0), eight);
}

// Shape 27 covers the whole field from wherever its actor stands, the last
// column too when the actor stands in the first.
TEST_F(TargetingTest, TheWholeFieldReachesEveryCellFromTheActor) {
  BuildAreaPattern(27);
  for (int actor_column : {0, 7, 14}) {
    for (int c = 0; c < 16; ++c)
      for (int r = 0; r < 11; ++r) EXPECT_GT(PatternWeight(actor_column, 5, c, r), 0) << actor_column << " " << c;
  }
  Stand(12, 0, 3);
  Stand(3, 15, 9);
  Stand(4, 13, 0);
  Game.ActingSlot = 12;
  Aim(0, 3, 27);
  Battle.TargetingMode = 0;
  SelectEffectArea();
  EXPECT_EQ(Hit(), (std::vector<int>{3, 4}));
  EXPECT_EQ(Centre(), (GridPoint{0, 3}));
}

TEST_F(TargetingTest, ABossBattleAimedAtTheEnemiesHitsExactlyTheBoss) {
  Game.BossKind = 12;
  Stand(10, 0, 0, 2);
  Stand(11, 5, 5);
  Stand(13, 8, 4);
  for (int shape : {1, 6, 15, 27, -1}) {
    SCOPED_TRACE(shape);
    backend().ClearPresents();
    Battle.HitFlags.fill(1);
    Aim(10, 3, shape);
    SelectEffectArea();
    EXPECT_EQ(Hit(), std::vector<int>{10});
    EXPECT_EQ(Centre(), (GridPoint{6, 5}));
    EXPECT_EQ(Battle.TargetX, 240);
    EXPECT_EQ(Battle.TargetY, 200);
    EXPECT_TRUE(backend().presents().empty());
  }
  // Aimed at the party, the area counts as usual.
  Stand(2, 13, 6);
  Aim(0, 2, 1);
  SelectEffectArea();
  EXPECT_EQ(Hit(), std::vector<int>{2});
}

TEST_F(TargetingTest, WithNoUnitInReachTheCentreStaysInTheCorner) {
  Stand(3, 13, 6);  // the party's side only
  for (int kind : {2, 3}) {
    Aim(10, kind, 2);
    Battle.EffectCellX = 9;
    SelectEffectArea();
    EXPECT_EQ(Centre(), (GridPoint{0, 0})) << kind;
    EXPECT_TRUE(Hit().empty());
  }
  // Aimed with the cursor at the enemies, the last centre visited wins.
  Aim(10, 4, 2);
  EXPECT_EQ(AutomaticCentre(false), (GridPoint{14, 10}));
}

TEST_F(TargetingTest, TheAutomaticCentreHitsTheMostUnitsThenTheHeaviestWeights) {
  // Two enemies side by side and one alone: shape 1 covers two at once only
  // between the pair... the pair is at (3,4) and (4,4), the lone one at (10,2).
  Stand(11, 3, 4);
  Stand(12, 4, 4);
  Stand(13, 10, 2);
  Aim(10, 3, 1);
  SelectEffectArea();
  EXPECT_EQ(Hit(), (std::vector<int>{11, 12}));
  // (3,4) and (4,4) both hit two with weight 9 + 8; the first visited wins.
  EXPECT_EQ(Centre(), (GridPoint{3, 4}));
  // With the cursor's kind the later of equal centres wins on the enemy side.
  Battle.TargetingMode = -1;
  Aim(10, 4, 1);
  SelectEffectArea();
  EXPECT_EQ(Centre(), (GridPoint{4, 4}));
  EXPECT_EQ(Battle.TargetX, 160);
  EXPECT_EQ(Battle.TargetY, 160);
}

TEST_F(TargetingTest, ALargeUnitCountsOnceButWeighsWithEachOfItsCells) {
  Stand(10, 2, 2, 2);  // 80x80 over (2..3, 2..3)
  Stand(11, 9, 2);
  Aim(10, 3, 1);
  const GridPoint centre = AutomaticCentre(false);
  // Over the large unit the plus covers three of its cells, more weight than one small unit.
  EXPECT_TRUE((centre == GridPoint{2, 2}) || (centre == GridPoint{3, 2}) || (centre == GridPoint{2, 3}) ||
              (centre == GridPoint{3, 3}))
      << centre.column << "," << centre.row;
  SelectEffectArea();
  EXPECT_EQ(Hit(), std::vector<int>{10});
}

TEST_F(TargetingTest, TheRevivalWeighsFallenAlliesLikeNinetyNineHits) {
  // Three members together, one fallen apart from them.
  Stand(0, 13, 2);
  Stand(1, 13, 3);
  Stand(2, 14, 2);
  SetSlotRect(3, 520, 360, 40, 40);
  SetGridCell(13, 9, kCellFallen + 3);
  Game.ActingSlot = 0;
  Aim(0, 2, 2);
  SelectEffectArea();
  EXPECT_EQ(Hit(), (std::vector<int>{0, 1, 2}));
  EXPECT_NE(Centre().row, 9);

  Battle.BattleCommand[0] = 2;
  Battle.BattleParam[0] = 11;
  SelectEffectArea();
  EXPECT_EQ(Centre().row >= 7, true) << Centre().row;
  EXPECT_EQ(Battle.HitFlags[3], 1);
  // Another spell does not look at the fallen.
  Battle.BattleParam[0] = 10;
  SelectEffectArea();
  EXPECT_EQ(Battle.HitFlags[3], 0);
}

TEST_F(TargetingTest, AConfirmedCursorCellIsTheCentre) {
  Stand(11, 3, 4);
  Stand(12, 9, 6);
  Aim(10, 4, 1);
  cursor->SetBounds(9 * 40, 6 * 40, 40, 40);
  Battle.TargetingMode = 2;
  SelectEffectArea();
  EXPECT_EQ(Centre(), (GridPoint{9, 6}));
  EXPECT_EQ(Hit(), std::vector<int>{12});
  EXPECT_EQ(Battle.KeepSavedScreen, 1);
}

// The idle handler's part while the cursor is up: the keys of the input block.
TEST_F(TargetingTest, TheKeysMoveTheCursorACellAtATimeAndNeverOffTheGrid) {
  Aim(10, 4, 1);
  Battle.TargetingMode = 1;
  Battle.TargetX = 40;
  Battle.TargetY = 360;
  struct Case {
    int dx, dy;
    int x, y;
  };
  const Case moves[] = {{-1, 0, 0, 360}, {-1, 0, 0, 360}, {0, 1, 0, 400}, {0, 1, 0, 400},
                        {1, -1, 40, 360}, {0, 0, 40, 360}};
  for (const Case& m : moves) {
    TInputBlock keys;
    keys.MoveDX = m.dx;
    keys.MoveDY = m.dy;
    EXPECT_TRUE(SteerTargetCursor(keys));
    EXPECT_EQ(Battle.TargetX, m.x);
    EXPECT_EQ(Battle.TargetY, m.y);
    EXPECT_EQ(Battle.TargetingStep, 0);
  }
  Battle.TargetX = 560;
  Battle.TargetY = 0;
  TInputBlock right_up;
  right_up.MoveDX = 1;
  SteerTargetCursor(right_up);
  right_up.MoveDX = 0;
  right_up.MoveDY = -1;
  SteerTargetCursor(right_up);
  EXPECT_EQ(Battle.TargetX, 560);
  EXPECT_EQ(Battle.TargetY, 0);
  // A move redraws the area at the cursor: one present, then 80 + 45 ms.
  backend().ClearPresents();
  TInputBlock left;
  left.MoveDX = -1;
  const uint32_t start = now();
  SteerTargetCursor(left);
  EXPECT_EQ(backend().presents().size(), 1u);
  EXPECT_EQ(plat::MsDiff(now(), start), 125);
}

TEST_F(TargetingTest, ConfirmTakesTheCellAndCancelParksTheCursor) {
  Battle.TargetingMode = 1;
  Battle.TargetX = 200;
  Battle.TargetY = 120;
  TInputBlock confirm;
  confirm.Confirm = 1;
  EXPECT_TRUE(SteerTargetCursor(confirm));
  EXPECT_EQ(Session.MenuResult, 1);
  EXPECT_EQ(Battle.TargetingMode, 2);
  EXPECT_EQ(Battle.TargetX, 200);
  // The choice is made: further keys wait.
  TInputBlock cancel;
  cancel.Cancel = 1;
  EXPECT_FALSE(SteerTargetCursor(cancel));
  EXPECT_EQ(Battle.TargetX, 200);

  Session.MenuResult = 0;
  cursor->SetBounds(200, 120, 40, 40);
  EXPECT_TRUE(SteerTargetCursor(cancel));
  EXPECT_EQ(Battle.TargetX, kNoTarget);
  EXPECT_EQ(Battle.TargetY, kNoTarget);
  EXPECT_EQ(cursor->Left(), kNoTarget);
  EXPECT_EQ(Session.MenuResult, 1);
  // Busy, or with no aim shown, the keys are not taken.
  Session.MenuResult = 0;
  Battle.TargetingStep = 128;
  EXPECT_FALSE(SteerTargetCursor(confirm));
  Battle.TargetingStep = 0;
  Battle.TargetingMode = 0;
  EXPECT_FALSE(SteerTargetCursor(confirm));
  EXPECT_EQ(Session.MenuResult, 0);
}

// The player aims with the keys as the idle handler feeds them.
class CursorAimTest : public TargetingTest {
 protected:
  void SetUp() override {
    TargetingTest::SetUp();
    SteerCursorWithKeys();
    Stand(11, 3, 4);
    Stand(12, 9, 6);
    Game.ActingSlot = 0;
    Stand(0, 13, 5);
    Aim(10, 4, 1);
    BuildAreaPattern(1);
  }
};

TEST_F(CursorAimTest, CancellingTheCursorFallsBackToTheAutomaticCentre) {
  const GridPoint automatic = AutomaticCentre(false);
  KeyAt(200, 27, true);  // Escape
  KeyAt(260, 27, false);
  SelectTargetWithCursor();
  EXPECT_EQ(Battle.TargetX, kNoTarget);
  EXPECT_EQ(Battle.TargetingMode, 0);
  EXPECT_EQ(Battle.TargetCursorActive, 0);

  SelectEffectArea();
  EXPECT_EQ(Centre(), automatic);
  EXPECT_EQ(Hit(), std::vector<int>{12});
}

TEST_F(CursorAimTest, AConfirmedAimGoesWhereTheKeysTookTheCursor) {
  // Aimed with the cursor, the last of the centres that hit one enemy is the
  // default: (10, 6). From there two cells left, then confirm.
  ASSERT_EQ(AutomaticCentre(false), (GridPoint{10, 6}));
  KeyAt(200, 37, true);
  KeyAt(260, 37, false);
  KeyAt(600, 37, true);
  KeyAt(660, 37, false);
  KeyAt(1000, 13, true);
  KeyAt(1060, 13, false);
  SelectTargetWithCursor();
  EXPECT_EQ(Battle.TargetingMode, 2);
  EXPECT_EQ(Battle.TargetX, 8 * 40);
  EXPECT_EQ(Battle.TargetY, 6 * 40);
  EXPECT_EQ(cursor->Left(), 8 * 40);
  EXPECT_EQ(cursor->Top(), 6 * 40);

  SelectEffectArea();
  EXPECT_EQ(Centre(), (GridPoint{8, 6}));
  EXPECT_EQ(Hit(), std::vector<int>{12});
}

TEST_F(CursorAimTest, ThePointerJumpsToTheAimedCellOnlyWithTheOption) {
  // The default centre is cell (10, 6); the pointer lands on its middle, in
  // form coordinates wherever the game area sits.
  struct Case {
    int option, origin_x, origin_y;
    bool warps;
  };
  for (const Case c : {Case{1, 0, 0, true}, Case{1, 20, 17, true}, Case{0, 0, 0, false}}) {
    SCOPED_TRACE(c.option * 100 + c.origin_x);
    Game.ScenarioVars[sv::OptMouseToTarget] = c.option;
    Gfx.ScreenOriginX = c.origin_x;
    Gfx.ScreenOriginY = c.origin_y;
    const size_t before = backend().pointer_warps().size();
    const uint32_t now = backend().Now();
    KeyAt(now - backend().StartTime() + 200, 27, true);
    KeyAt(now - backend().StartTime() + 260, 27, false);
    SelectTargetWithCursor();
    const auto& warps = backend().pointer_warps();
    ASSERT_EQ(warps.size(), before + (c.warps ? 1 : 0));
    if (!c.warps) continue;
    EXPECT_EQ(warps.back().x, 10 * 40 + 20 + c.origin_x);
    EXPECT_EQ(warps.back().y, 6 * 40 + 20 + c.origin_y);
  }
}

}  // namespace
