// The battle screen's means in story events: where the aimed scenes stand,
// the caption plates, the gauges and the party's battle places.
#include <gtest/gtest.h>

#include <string>

#include "battle/state.h"
#include "data/state.h"
#include "data/text.h"
#include "engine/graphics/graphics_state.h"
#include "platform/raster.h"
#include "scenario/commands/picture_test_fixture.h"
#include "scenario/field/field_state.h"

namespace {

using plat::PixelRGB;

// One flat colour under the scene, so a pixel that differs from it must have been drawn.
constexpr uint32_t kGround = 0x203040;
constexpr int kSceneless = 200;  // an effect number without a scene: only the aim is left to see

class BattleHooksTest : public k3test::PictureCommandTest {
 protected:
  // The view starts at cell 2,3 and not at the origin, so mixing up map cells and view pixels
  // shows in the results. The acting slot starts at 7 so that a command setting it to 0 can be
  // told from one that leaves it alone.
  void Prepare() override {
    plat::FillPixels(Gfx.BackBuffer, 0, 0, 600, 440, kGround);
    Field.ViewX = 2;
    Field.ViewY = 3;
    Game.ActingSlot = 7;
  }
  struct Cell {
    int x, y;
    bool operator==(const Cell&) const = default;
  };
  static Cell SlotAt(int s) { return {Battle.SlotX[size_t(s)], Battle.SlotY[size_t(s)]}; }
  // Whether anything but the ground was drawn in the rectangle.
  static bool Drawn(int x, int y, int w, int h) {
    for (int j = y; j < y + h; ++j) {
      for (int i = x; i < x + w; ++i) {
        if (At(i, j) != kGround) return true;
      }
    }
    return false;
  }
};

// A y of three characters is a pixel of the view, anything else a map cell;
// the targets always stand on whole cells.
TEST_F(BattleHooksTest, AnAimedSceneTakesPixelsOrMapCellsByTheWidthOfY) {
  struct Case {
    std::string command;
    int acting;
    Cell from, target;
    int cell_x, cell_y;
  };
  // The expected numbers follow from cells of 40 pixels. Pixel 300,210 lies in view cell 7,5,
  // which starts at 280,200. Map cell 9,8 less the view's 2,3 is the same 7,5, and the source cell
  // 5,12 becomes 3 * 40 = 120 and 9 * 40 = 360.
  const std::string e = std::to_string(kSceneless);
  const Case cases[] = {
      {"NW>" + e + ">5>120>300>210", 0, {5, 120}, {280, 200}, 7, 5},
      {"NW>" + e + ">5>12>9>8", 7, {120, 360}, {280, 200}, 7, 5},
      {"NW>" + e + ">5>012>9>8", 0, {5, 12}, {0, 0}, 0, 0},  // "012" has three characters too
  };
  for (const Case& c : cases) {
    RunFresh(c.command);
    EXPECT_TRUE(hooks.messages.empty()) << c.command;
    EXPECT_EQ(Game.ActingSlot, c.acting) << c.command;
    EXPECT_EQ(SlotAt(0), c.from) << c.command;
    EXPECT_EQ(SlotAt(10), c.target) << c.command;
    EXPECT_EQ(Battle.HitFlags[10], 1) << c.command;
    EXPECT_EQ(Battle.SlotW[10], 40) << c.command;
    EXPECT_EQ(Battle.EffectCellX, c.cell_x) << c.command;
    EXPECT_EQ(Battle.EffectCellY, c.cell_y) << c.command;
    EXPECT_EQ(Game.Action.TargetSide, 10) << c.command;
  }
}

TEST_F(BattleHooksTest, ASceneAtCountTargetsReadsOneMorePairThanItsCount) {
  // The count says 2 but three pairs follow, and they fill slots 10, 11 and 12. Reading just two
  // would leave 200>240 over as stray text in the line.
  RunFresh("PZ>" + std::to_string(kSceneless) + ">100>120>2>40>80>120>160>200>240");
  EXPECT_TRUE(hooks.messages.empty()) << "every pair read, the line ends where it should";
  EXPECT_EQ(SlotAt(10), (Cell{40, 80}));
  EXPECT_EQ(SlotAt(11), (Cell{120, 160}));
  EXPECT_EQ(SlotAt(12), (Cell{200, 240}));
  EXPECT_EQ(Battle.HitFlags[12], 1);
  EXPECT_EQ(Battle.HitFlags[13], 0);
  // The first target stands at 40,80, and divided by 40 that is cell 1,2.
  EXPECT_EQ(Battle.EffectCellX, 1) << "the first target's cell";
  EXPECT_EQ(Battle.EffectCellY, 2);

  // The count alone is too large here, whatever pairs follow it.
  RunFresh("PZ>" + std::to_string(kSceneless) + ">100>120>10>0>0");
  EXPECT_FALSE(hooks.messages.empty()) << "more targets than enemy slots is the script's error";
}

TEST_F(BattleHooksTest, ACaptionStandsOnTheBattlesGrid) {
  RunFresh("LW>2>3>ソル");
  // The command names the column first and then the row, while the grid is indexed by row first.
  EXPECT_EQ(Battle.CaptionGrid[3][2], "ソル"_sj);
  EXPECT_TRUE(Drawn(410, 100, 200, 29));
  EXPECT_FALSE(Drawn(0, 0, 400, 90));
}

// The bars grow to 500 pixels on `count` rows; the labels beside them say
// "EnemyHP", or number the rows, or are left out.
TEST_F(BattleHooksTest, EnemyGaugesSlideInWithTheLabelsAsked) {
  // Copies the 70 by 12 patch to the right of a bar. Rows are 15 pixels apart, so row 1 covers y
  // 25 to 36. Comparing patches tells whether two labels differ without knowing how the font draws
  // them.
  auto labels_of = [](int row) {
    std::vector<uint32_t> pixels;
    for (int y = 10 + 15 * row; y < 22 + 15 * row; ++y) {
      for (int x = 530; x < 600; ++x) pixels.push_back(At(x, y));
    }
    return pixels;
  };
  RunFresh("Q6>3>1");
  EXPECT_EQ(own_presents(), 7u) << "six steps and the labels";
  for (int row = 0; row < 3; ++row) {
    // A bar covers x 20 to 519 and is 12 pixels high. Its first and last lines have different
    // greens, so checking both corners pins down its size and its shading.
    EXPECT_EQ(At(20, 10 + 15 * row), PixelRGB(0, 200, 0)) << row;
    EXPECT_EQ(At(519, 21 + 15 * row), PixelRGB(0, 128, 0)) << row;
    EXPECT_EQ(At(520, 10 + 15 * row), kGround) << row;
  }
  // A fourth row would start at 10 + 15 * 3 = 55.
  EXPECT_EQ(At(20, 55), kGround) << "no fourth row";
  const auto numbered0 = labels_of(0), numbered1 = labels_of(1), numbered2 = labels_of(2);
  EXPECT_NE(numbered0, numbered1);
  EXPECT_NE(numbered1, numbered2);
  EXPECT_TRUE(Drawn(530, 10, 70, 12));

  RunFresh("Q6>3>0");
  EXPECT_EQ(labels_of(0), labels_of(2)) << "every row says EnemyHP";
  EXPECT_NE(labels_of(0), numbered0);

  RunFresh("Q6>3>2");
  // The height of 45 takes in three rows of 15.
  EXPECT_FALSE(Drawn(530, 10, 70, 45)) << "no labels";
}

TEST_F(BattleHooksTest, TheEnemyAtHalfStrengthHasAGaugeOfItsShare) {
  RunFresh("Q9");
  const TUnitSlot& enemy = Game.Units[10];
  // The share below divides by the maximum, so a zero has to stop the test here.
  ASSERT_GT(enemy.SlotMaxHP, 0);
  EXPECT_EQ(Battle.EnemyType[10], 74);
  EXPECT_EQ(enemy.SlotHP, enemy.SlotMaxHP / 2);
  // Multiplied in 64 bits before dividing, so large hit points do not overflow. Halving rounds
  // down, so an odd maximum gives less than half a bar: with 101 the enemy has 50, and 50 * 500 /
  // 101 is 247 pixels, x 20 to 266.
  const int width = int(int64_t(enemy.SlotHP) * 500 / enemy.SlotMaxHP);
  EXPECT_EQ(At(20 + width - 1, 10), PixelRGB(168, 240, 168));
  EXPECT_EQ(At(20 + width - 1, 21), PixelRGB(104, 168, 104));
  EXPECT_EQ(At(20 + width, 10), kGround);
  EXPECT_TRUE(Drawn(530, 10, 70, 12)) << "its label";
  // The gauge is drawn but not shown by the command itself.
  EXPECT_EQ(own_presents(), 0u);
}

TEST_F(BattleHooksTest, ThePartyTakesItsBattlePlacesALoneMemberARowLower) {
  for (int members : {1, 3}) {
    // The count is captured by value because the stored function outlives this pass of the loop.
    Setup = [members] {
      // Holds the index of the last member, not their number, so a lone member gives 0.
      Game.PartyLast = int16_t(members - 1);
      for (int s = 0; s < members; ++s) {
        Game.Units[size_t(s)].SlotKind = 2;
        Game.Units[size_t(s)].SlotHP = 10;
      }
    };
    RunFresh("Q8");
    if (members == 1) {
      // Three members stand at y 200, 240 and 280. One alone takes the middle place, and the top
      // one must stay empty.
      EXPECT_EQ(SlotAt(0), (Cell{520, 240}));
      EXPECT_TRUE(Drawn(520, 240, 40, 40));
      EXPECT_FALSE(Drawn(520, 200, 40, 40));
    } else {
      for (int s = 0; s < members; ++s) EXPECT_EQ(SlotAt(s), (Cell{520, 200 + 40 * s})) << s;
      EXPECT_TRUE(Drawn(520, 280, 40, 40));
    }
    EXPECT_FALSE(Drawn(0, 390, 515, 50)) << "no status cells over the scene";
  }
}

}  // namespace
