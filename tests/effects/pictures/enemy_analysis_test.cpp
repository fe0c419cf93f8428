/*
 * Tests the enemy analysis scene, from the bars that close in on the aimed cell to the window that
 * describes a struck enemy. Scenes run on virtual time, so expected lengths are sums of 80 ms
 * frames and 200 ms line holds. Captures and key taps must be queued before PlayEffect, which
 * blocks until the scene ends. The hit flags choose the ending: none raises a mark, an enemy slot
 * fills the window and waits for a confirm, and a party slot leaves it empty.
 */
#include "effects/pictures/enemy_analysis.h"

#include <gtest/gtest.h>

#include <string>

#include "battle/state.h"
#include "data/session_state.h"
#include "data/state.h"
#include "data/tables/enemies.h"
#include "data/text.h"
#include "effects/dispatcher.h"
#include "engine/graphics/graphics_state.h"
#include "engine/panels/panel_fixture.h"
#include "platform/raster.h"

namespace {

constexpr int kEnter = 13;
constexpr int kFrame = 80;
constexpr int kLineHold = 200;

uint32_t Pixel(int r, int g, int b) { return plat::PixelFromColor(plat::ColorRef(uint8_t(r), uint8_t(g), uint8_t(b))); }

TEST(WeaknessLine, NamesEveryElementWithTheWeakDigitInOrder) {
  struct Case {
    const char* digits;
    const char* line;
  };
  // Only the digit 3 names an element, and its position says which one: "330003" has it at the
  // first, second and sixth places and so gives 風水冥. Digits 1 and 2 name nothing.
  const Case cases[] = {
      {"000000", "弱点: 無し"},       {"330003", "弱点: 風水冥"},      {"333333", "弱点: 風水炎雷天冥"},
      {"121212", "弱点: 無し"},       {"003300", "弱点: 炎雷"},        {"", "弱点: 無し"},
  };
  for (const Case& c : cases) EXPECT_EQ(ToUtf8(WeaknessLine(c.digits)), c.line) << c.digits;
}

// The first enemy type that can (or cannot) be won as a summon.
int EnemyTypeWhere(bool summonable) {
  // Types count from 1 while the rows count from 0. A negative Reward marks a type that can be won
  // as a summon, and 0 tells the caller that no type matched.
  for (int type = 1; type <= 88; ++type) {
    if ((EnemyRows()[size_t(type - 1)].Reward < 0) == summonable) return type;
  }
  return 0;
}

class EnemyAnalysisTest : public k3test::PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    UseContinueCursorIdle();
    plat::FillPixels(Gfx.BackBuffer, 0, 0, kScreenWidth, kScreenHeight, Pixel(0, 0, 0));
    Battle.HitFlags = {};
    AimAt(7, 5);
  }
  void AimAt(int column, int row) {
    Battle.EffectCellX = column;
    Battle.EffectCellY = row;
  }
  void PutEnemy(int slot, int type, int hp) {
    // Placing an enemy also marks its slot as hit, so a test that calls this never takes the path
    // where nothing was hit.
    Battle.HitFlags[size_t(slot)] = 1;
    Battle.EnemyType[size_t(slot)] = type;
    Game.Units[size_t(slot)].SlotName = "スライム"_sj;
    Game.Units[size_t(slot)].SlotHP = hp;
    Game.Units[size_t(slot)].SlotMaxHP = 120;
    Game.ElementResist[size_t(slot)] = "330003";
  }
  // The back buffer as it stands `ms` after the start.
  void CaptureAt(int ms, plat::Bitmap& into) {
    // The time counts from the start of the test, not of the scene, so looping tests add
    // elapsed(). The bitmap is held by reference and must outlive the play.
    backend().ScheduleAction(start_time_ + uint32_t(ms), [&into] { into = Gfx.BackBuffer; });
  }
  static bool RowsDiffer(const plat::Bitmap& a, const plat::Bitmap& b, int y1, int y2) {
    for (int y = y1; y <= y2; ++y) {
      for (int x = 110; x < 490; ++x) {
        if (a.Row(y)[x] != b.Row(y)[x]) return true;
      }
    }
    return false;
  }
};

TEST_F(EnemyAnalysisTest, TheBarsSweepFromAsFarAsTheScreenAllowsAndMeetAtTheCell) {
  struct Case {
    int column, row;
    int sweep_frames;
  };
  // The four frame counts fit 2 * min(column, row) + 3: cell (7, 5) gives 13, (3, 4) gives 9, and
  // a cell in the first column or row gives 3.
  for (const Case c : {Case{7, 5, 13}, Case{0, 6, 3}, Case{9, 0, 3}, Case{3, 4, 9}}) {
    SCOPED_TRACE(c.column * 100 + c.row);
    AimAt(c.column, c.row);
    plat::Bitmap last_sweep;
    const int start = elapsed();
    // Half a frame past the start of the last sweep frame avoids a tie with the redraw. With 13
    // frames that is 12 * 80 + 40 = 1000 ms after the start.
    CaptureAt(start + (c.sweep_frames - 1) * kFrame + kFrame / 2, last_sweep);
    PlayEffect(Effect::SearchTrace);
    const int x = c.column * 40 + 20, y = c.row * 40 + 20;
    EXPECT_EQ(last_sweep.Row(y)[x], Pixel(0, 128, 255)) << "both middle lines cross at the centre";
    EXPECT_EQ(last_sweep.Row(y)[x + 15], Pixel(0, 128, 255)) << "the navy cores overlap";
    EXPECT_EQ(elapsed() - start, (c.sweep_frames + 9 + 6) * kFrame + 1000) << "nothing hit: the mark";
  }
}

TEST_F(EnemyAnalysisTest, NothingHitRaisesAYellowMarkAndLeavesTheTextWhite) {
  plat::Bitmap mark;
  // After 13 sweep frames and 9 more before the mark, this lands in the middle of the mark's sixth
  // and last frame, at 2200 ms.
  CaptureAt((13 + 9 + 5) * kFrame + kFrame / 2, mark);
  PlayEffect(Effect::SearchTrace);
  bool yellow = false;
  for (int y = 150; y < 200; ++y) {
    for (int x = 290; x < 320; ++x) yellow = yellow || mark.Row(y)[x] == Pixel(255, 255, 0);
  }
  EXPECT_TRUE(yellow);
  EXPECT_EQ(Gfx.BackBuffer.canvas.FontColor, plat::ColorRef(255, 255, 255));
}

TEST_F(EnemyAnalysisTest, AnEnemyIsShownLineByLineUntilThePlayerConfirms) {
  struct Case {
    const char* what;
    bool summonable;
    int hp;
  };
  const Case cases[] = {{"a summon", true, 50}, {"no summon", false, 50}, {"a fallen enemy", false, 0}};
  plat::Bitmap shown[3];
  for (int i = 0; i < 3; ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.what);
    const int type = EnemyTypeWhere(c.summonable);
    ASSERT_NE(type, 0);
    PutEnemy(12, type, c.hp);
    const int start = elapsed();
    const int window_done = start + (13 + 9) * kFrame + 4 * kLineHold;
    // Taken 100 ms after the last line's hold and 500 ms before the confirm, while the full window
    // is still up.
    CaptureAt(window_done + 100, shown[i]);
    TapKey(kEnter, uint32_t(window_done + 600));
    PlayEffect(Effect::SearchTrace);
    EXPECT_EQ(elapsed(), window_done + 600) << "the window waits for the confirm";
    EXPECT_EQ(ToUtf8(Game.Units[12].SlotName), "スライム");
  }
  EXPECT_TRUE(RowsDiffer(shown[0], shown[1], 370, 386)) << "only a summon gets the summon line";
  EXPECT_FALSE(RowsDiffer(shown[0], shown[1], 334, 350)) << "the same HP line";
  EXPECT_TRUE(RowsDiffer(shown[1], shown[2], 334, 350)) << "HP 0 is shown too";
}

TEST_F(EnemyAnalysisTest, APartySlotHitLeavesTheWindowEmpty) {
  PutEnemy(12, 1, 50);
  // Slot 12 is hit as well, so this shows that a party hit takes precedence. Boss kind 20 would
  // rename the enemy, and the unchanged name proves that step is skipped too.
  Battle.HitFlags[3] = 1;
  Game.BossKind = 20;
  const int start = elapsed();
  PlayEffect(Effect::SearchTrace);
  EXPECT_EQ(elapsed() - start, (13 + 9) * kFrame) << "no lines, no wait";
  EXPECT_EQ(ToUtf8(Game.Units[12].SlotName), "スライム");
}

TEST_F(EnemyAnalysisTest, InBossBattleTwentyTheEnemyIsRenamed) {
  PutEnemy(15, 1, 50);
  Game.BossKind = 20;
  // The window is complete by 22 * 80 + 4 * 200 = 2560 ms, so a tap at 5000 finds it waiting.
  TapKey(kEnter, 5000);
  PlayEffect(Effect::SearchTrace);
  EXPECT_EQ(ToUtf8(Game.Units[15].SlotName), "ＶＲＷ");
}

TEST_F(EnemyAnalysisTest, AHeldRightButtonKeepsTheWindowUntilItIsLetGoAndTheNextConfirm) {
  PutEnemy(12, 1, 50);
  RightButtonAt(100, true);
  TapKey(kEnter, 2500);  // still held: no confirm yet
  RightButtonAt(3000, false);
  TapKey(kEnter, 3400);
  PlayEffect(Effect::SearchTrace);
  // Ending exactly at 3400 shows that neither the tap at 2500 nor the release at 3000 closed the
  // window.
  EXPECT_EQ(elapsed(), 3400);
}

}  // namespace
