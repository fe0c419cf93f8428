/*
 * Plays the entrances of the great bosses over a plain field and checks their length, their
 * banners and the screen the battle goes on with. A test sets the battle's state, registers its
 * looks at the screen and then calls Play, because the looks count their time from the moment they
 * are registered. The fixture confirms each banner by itself and has measured one beforehand, so
 * banner_ms_ enters the expected lengths as a known part. BossKind decides in several scenes
 * whether a caller appears first, which adds kCaller to the length.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "battle/state.h"
#include "data/session_state.h"
#include "data/state.h"
#include "effects/bosses/boss_scene_fixture.h"
#include "engine/graphics/graphics_state.h"
#include "engine/graphics/picture_state.h"
#include "engine/graphics/pictures.h"
#include "platform/canvas.h"
#include "platform/raster.h"

namespace {

using k3test::kCaller;
using k3test::kFaintOverlay;
using k3test::kField;
using k3test::kFlash;

class BossEntrancesTest : public k3test::BossSceneTest {};

TEST_F(BossEntrancesTest, TheFireGodSlidesInAfterItsCallerOnlyInItsOwnBattle) {
  struct Case {
    int boss;
    bool caller;
  };
  for (const Case c : {Case{0, false}, Case{11, true}}) {
    SCOPED_TRACE(c.boss);
    // The case before left the god on the screen and on whatever surfaces the scene wrote, so the
    // field is painted again.
    PaintField();
    Game.BossKind = c.boss;
    plat::Bitmap at_caller, at_flash;
    CaptureAt(0, at_caller);
    // The caller stands for 1000 ms before its flash, so this look catches the flash if there is a
    // caller, and some later part of the scene if not.
    CaptureAt(1000, at_flash);
    const int length = Play(Effect::FireGodEntrance);
    EXPECT_EQ(banners, 1);
    // 23 frames of the slide, the landing without a wait, the flash.
    EXPECT_EQ(length, (c.caller ? kCaller : 0) + banner_ms_ + 23 * 80 + kFlash);
    // The caller occupies the 40 by 40 cell at (200, 240); without one that cell must still be
    // bare field at the first present.
    EXPECT_EQ(Changed(at_caller, 200, 240, 240, 280) > 0, c.caller);
    EXPECT_EQ(at_flash.Row(430)[590] == (kField | 0xFF), c.caller) << "the caller's flash";
    // The god stays where it landed, on the screen the battle goes on with.
    ExpectGodAt(Gfx.BackBuffer, "M203", 67, 33);
    EXPECT_EQ(Changed(Gfx.BackBuffer, 0, 0, 67, kScreenHeight), 0);
  }
}

TEST_F(BossEntrancesTest, TheThunderGodsBannersFlashesAndPaceFollowItsBattle) {
  struct Case {
    int boss, banner_again, six_gods;
    int banners;
    int length_without_banners;
    bool closing_flash;
  };
  // 1280 + 3780 = 5060 ms at the normal pace; the quick form below takes 1000 + 3360 = 4360 ms.
  constexpr int kShadowAndDescent = 8 * 160 + 42 * 90;
  constexpr int kQuickShadowAndDescent = 8 * 125 + 42 * 80;
  // The second banner needs both boss 12 and the scenario variable: the variable alone, in the
  // third case, still gives one. The six-god summon has no banner and no closing flash.
  const Case cases[] = {
      {12, 0, 0, 1, kCaller + kShadowAndDescent + kFlash, true},
      {12, 1, 0, 2, kCaller + kShadowAndDescent + kFlash, true},
      {0, 1, 0, 1, kShadowAndDescent + kFlash, true},
      {0, 0, 1, 0, kQuickShadowAndDescent + 300, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.boss * 100 + c.banner_again * 10 + c.six_gods);
    PaintField();
    backend().ClearPresents();
    Game.BossKind = c.boss;
    Game.ScenarioVars[551] = c.banner_again;
    Battle.SixGodSummonActive = c.six_gods;
    const int length = Play(Effect::ThunderGodEntrance);
    EXPECT_EQ(banners, c.banners);
    EXPECT_EQ(length, c.length_without_banners + c.banners * banner_ms_);
    const auto& presents = backend().presents();
    // The landing, then either the flash (and the dispatcher's present) or
    // only the dispatcher's present 300 ms later.
    ASSERT_GE(presents.size(), 3u);
    const auto& last = presents.back();
    // Counted from the end: with the flash three presents follow the landing, without it only one,
    // so the landing is fourth or second from last.
    const auto& landing = presents[presents.size() - (c.closing_flash ? 4 : 2)];
    EXPECT_EQ(plat::MsDiff(last.time, landing.time), c.closing_flash ? kFlash : 300);
    // The god comes down in lightning: every fifth of its 42 frames is white.
    EXPECT_EQ(PresentsOf(plat::PixelFromColor(plat::kWhiteColor)), 8);

    ExpectGodAt(Gfx.BackBuffer, "M205", 10, 20);
  }
}

TEST_F(BossEntrancesTest, OnTheDeckTheWaterGodPutsEachMemberIntoOneCellBeforeTheGroundDissolves) {
  struct Member {
    int kind, x, y, w, h;
  };
  // Each member is larger than one 40 by 40 cell, so a change to single-cell size shows; the one
  // with kind 0 must get neither a cell nor a new size.
  const Member members[] = {{2, 480, 200, 40, 80}, {0, 520, 240, 80, 40}, {4, 440, 320, 80, 80}};
  struct Case {
    int boss;
    bool on_deck;
  };
  for (const Case c : {Case{13, false}, Case{14, true}}) {
    SCOPED_TRACE(c.boss);
    PaintField();
    Battle.BattleGrid.fill(0);
    Game.BossKind = c.boss;
    Game.PartyLast = 2;
    for (int i = 0; i < 3; ++i) {
      Game.Units[size_t(i)].SlotKind = members[i].kind;
      Battle.SlotX[i] = members[i].x;
      Battle.SlotY[i] = members[i].y;
      Battle.SlotW[i] = members[i].w;
      Battle.SlotH[i] = members[i].h;
    }
    plat::FillPixels(Gfx.OverlayLayer, 0, 0, Gfx.OverlayLayer.Width(), Gfx.OverlayLayer.Height(), kFaintOverlay);
    // The grid as the dissolve begins: after the caller, the banner and the deck.
    std::vector<int> grid_at_dissolve;
    // One millisecond past the start of the dissolve, so the look runs at a later present than
    // first_step, when the deck has already placed the members.
    LookAt(kCaller + banner_ms_ + 1, [&grid_at_dissolve] {
      grid_at_dissolve.assign(Battle.BattleGrid.begin(), Battle.BattleGrid.end());
    });
    // The new ground shows through more and more of each 20x20 cell.
    plat::Bitmap first_step, last_step;
    CaptureAt(kCaller + banner_ms_, first_step);
    // The eighth and last step begins after seven steps of three 80-ms frames, 1680 ms into the
    // dissolve.
    CaptureAt(kCaller + banner_ms_ + 7 * 3 * 80, last_step);
    const int length = Play(Effect::WaterGodEntrance);
    // The old ground: the field with its overlay, which the deck clears.
    const uint32_t old_ground = c.on_deck ? kField : kField | kFaintOverlay;
    const int first_changed = Changed(first_step, 0, 0, kScreenWidth, kScreenHeight, old_ground);
    const int last_changed = Changed(last_step, 0, 0, kScreenWidth, kScreenHeight, old_ground);
    EXPECT_LT(first_changed * 4, last_changed);
    // The dissolve's eight steps of three frames, a pause, the bubbles, the
    // god rising and landing, the flash.
    EXPECT_EQ(length, kCaller + banner_ms_ + 24 * 80 + 1200 + 40 * 80 + 39 * 80 + kFlash);
    // The grid is stored column by column: a member at (480, 200) is in column 12, row 5, at index
    // 12 * kBattleGridRows + 5.
    auto cell = [&](int i) { return size_t((members[i].x / 40) * kBattleGridRows + members[i].y / 40); };
    ASSERT_EQ(grid_at_dissolve.size(), Battle.BattleGrid.size());
    for (int i = 0; i < 3; ++i) {
      SCOPED_TRACE(i);
      const bool placed = c.on_deck && members[i].kind != 0;
      EXPECT_EQ(grid_at_dissolve[cell(i)], placed ? 100 + i : 0);
      EXPECT_EQ(Battle.SlotW[i], placed ? 40 : members[i].w);
      EXPECT_EQ(Battle.SlotH[i], placed ? 40 : members[i].h);
    }
    // Two of the three members are placed on the deck, as 100 and 102, and no other cell may be
    // filled.
    EXPECT_EQ(std::count(grid_at_dissolve.begin(), grid_at_dissolve.end(), 0), int(grid_at_dissolve.size()) - (c.on_deck ? 2 : 0));
    ExpectGodAt(Gfx.BackBuffer, "M204", 28, 50);
  }
}

TEST_F(BossEntrancesTest, TheLastBossIsCalledByTheCostumeOrItsSheet) {
  // Builds the expected caller over the field colour. A three-character name is a character sheet
  // whose lower half is the mask: AND cuts the shape out, OR puts the figure in. Other names are
  // plain pictures in which black pixels are transparent.
  auto picture_cell = [](const std::string& name, int column) {
    plat::Bitmap cell(40, 40);
    plat::FillPixels(cell, 0, 0, 40, 40, kField);
    if (name.size() == 3) {
      LoadCharacterSheet(name);
      const int mask = Gfx.WorkBitmap.Height() / 2;
      plat::Blit(cell, 0, 0, 40, 40, Gfx.WorkBitmap, column, mask, plat::SRCAND);
      plat::Blit(cell, 0, 0, 40, 40, Gfx.WorkBitmap, column, 0, plat::SRCPAINT);
    } else {
      EXPECT_TRUE(LoadPicture(name));
      for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
          if (Gfx.WorkBitmap.Row(y)[x] != 0) cell.Row(y)[x] = Gfx.WorkBitmap.Row(y)[x];
    }
    return cell;
  };
  struct Case {
    int boss, costume;
    std::string picture;
    int column;
  };
  const Case cases[] = {{18, 0, "Btn002", 0}, {18, 5, "BTN005", 0}, {20, 0, "084", 80}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.picture);
    const plat::Bitmap expected = picture_cell(c.picture, c.column);
    PaintField();
    Game.BossKind = c.boss;
    Game.Units[25].SlotCostume = c.costume;
    plat::Bitmap at_caller;
    CaptureAt(0, at_caller);
    Play(Effect::M211Entrance);
    ASSERT_EQ(at_caller.Width(), kScreenWidth);
    // A blank expected cell would match a caller that was never drawn, so the picture must first
    // be shown to cover something.
    EXPECT_GT(Changed(expected, 0, 0, 40, 40), 100) << "the picture has a body";
    int differing = 0;
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 40; ++x) differing += at_caller.Row(240 + y)[200 + x] != expected.Row(y)[x];
    EXPECT_EQ(differing, 0);
    EXPECT_EQ(Changed(at_caller, 0, 0, kScreenWidth, 240), 0) << "only the caller is drawn";
    // The boss stands on black, which stays the battle's ground.
    ExpectGodAt(Gfx.BackBuffer, "M211", 20, 20);
    EXPECT_EQ(Changed(Gfx.FieldBackdrop, 0, 0, kScreenWidth, kScreenHeight, 0), 0);
    EXPECT_EQ(Changed(Gfx.FieldFrame, 0, 0, kScreenWidth, kScreenHeight, 0), 0);
  }
}

TEST_F(BossEntrancesTest, TheLastBossEntranceBurnsTheScreenWhiteBeforeTheBlackGround) {
  Game.BossKind = 0;
  plat::Bitmap pillar, white;
  // No caller: the banner, the pillar's eleven frames, the hold, the greys.
  CaptureAt(banner_ms_ + 5 * 80, pillar);
  // 880 ms of pillar, 1000 ms of hold and four more 80-ms frames: 2200 ms after the banner.
  CaptureAt(banner_ms_ + 11 * 80 + 1000 + 4 * 80, white);
  Play(Effect::M211Entrance);
  EXPECT_EQ(Changed(pillar, 0, 0, 120, kScreenHeight), 0) << "nothing left of the pillar";
  EXPECT_EQ(Changed(pillar, 321, 0, kScreenWidth, kScreenHeight), 0) << "nothing right of it";
  int orange = 0;
  for (int y = 300; y < kScreenHeight; ++y) {
    const uint32_t p = pillar.Row(y)[220];
    // Orange is taken as red above 0x80 and more than 20 above green. The column has 140 rows from
    // 300 down, of which over 100 must qualify.
    orange += plat::PixelRed(p) > 0x80 && plat::PixelRed(p) > plat::PixelGreen(p) + 20;
  }
  EXPECT_GT(orange, 100) << "the middle of the pillar burns orange";
  EXPECT_EQ(Changed(white, 0, 0, kScreenWidth, kScreenHeight, 0x00FFFFFF), 0);
}

TEST_F(BossEntrancesTest, TheUnderworldGodRisesOverABlackGroundThatStaysForTheBattle) {
  struct Case {
    Effect effect;
    int boss;
    int x, y;
    uint32_t ground;
    int length_without_banner;
  };
  constexpr int kFade = 5 * 205;
  const Case cases[] = {
      {Effect::UnderworldGodEntrance, 10, 4, 48, 0, kCaller + kFade + 1200 + 57 * 80 + kFlash},
      {Effect::UnderworldGodEntrance, 0, 4, 48, 0, kFade + 1200 + 57 * 80 + kFlash},
      // The short one keeps the screen it starts on as its ground.
      {Effect::UnderworldGodShort, 10, -160, 80, kField, 18 * 80},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.effect) * 100 + c.boss);
    PaintField();
    Game.BossKind = c.boss;
    const int length = Play(c.effect);
    // The length uses the number of banners Play counted; the next line then fixes that number, so
    // a wrong count and a wrong pace fail separately.
    EXPECT_EQ(length, c.length_without_banner + banners * banner_ms_);
    EXPECT_EQ(banners, c.effect == Effect::UnderworldGodShort ? 0 : 1);
    ExpectGodAt(Gfx.BackBuffer, "M206", c.x, c.y);
    EXPECT_EQ(Changed(Gfx.BackBuffer, 0, 0, kScreenWidth, c.y, c.ground), 0);
    EXPECT_EQ(Changed(Gfx.FieldBackdrop, 0, 0, kScreenWidth, kScreenHeight, c.ground), 0);
    EXPECT_EQ(Changed(Gfx.FieldFrame, 0, 0, kScreenWidth, kScreenHeight, c.ground), 0);
  }
}

TEST_F(BossEntrancesTest, TheBoss17PictureFadesInFromWhiteAndBecomesTheGround) {
  // The status bar flag and the faint overlay are set beforehand so that the scene has something
  // to clear; both are checked at the end.
  Battle.HideStatusBar = 1;
  plat::FillPixels(Gfx.OverlayLayer, 0, 0, Gfx.OverlayLayer.Width(), Gfx.OverlayLayer.Height(), kFaintOverlay);
  LoadPictureResource("Qen65h3.jpg");
  const plat::Bitmap picture = Gfx.WorkBitmap;
  plat::Bitmap first_step;
  CaptureAt(100, first_step);
  EXPECT_EQ(Play(Effect::Boss17Backdrop), 6 * 3 * 80);
  // Sums red and green over every tenth pixel both ways, enough to compare two pictures; near
  // white the sum must exceed one and a half times the picture's own.
  auto brightness = [](const plat::Bitmap& b) {
    long long sum = 0;
    for (int y = 0; y < kScreenHeight; y += 10)
      for (int x = 0; x < kScreenWidth; x += 10) sum += plat::PixelRed(b.Row(y)[x]) + plat::PixelGreen(b.Row(y)[x]);
    return sum;
  };
  EXPECT_GT(brightness(first_step), brightness(picture) * 3 / 2) << "it starts near white";
  for (const plat::Bitmap* b : {&Gfx.BackBuffer, &Gfx.FieldBackdrop, &Gfx.FieldFrame}) {
    int differing = 0;
    for (int y = 0; y < kScreenHeight; ++y)
      for (int x = 0; x < kScreenWidth; ++x) differing += b->Row(y)[x] != picture.Row(y)[x];
    EXPECT_EQ(differing, 0);
  }
  EXPECT_EQ(Pictures.PictureSet, 1);
  EXPECT_EQ(Battle.HideStatusBar, 0);
  EXPECT_EQ(Changed(Gfx.OverlayLayer, 0, 0, kScreenWidth, kScreenHeight, 0), 0);
}

TEST_F(BossEntrancesTest, TheM209CrawlsInUnderAYellowGlareAndStays) {
  const int length = Play(Effect::M209Entrance);
  EXPECT_EQ(length, 231 * 65);
  // 231 frames, 23 glares with a present of their own, the last draw and the
  // dispatcher's present.
  EXPECT_EQ(int(backend().presents().size()), 231 + 23 + 1 + 1);
  ExpectGodAt(Gfx.BackBuffer, "M209", 0, 40);
  EXPECT_EQ(Changed(Gfx.BackBuffer, 460, 0, kScreenWidth, kScreenHeight), 0) << "no glare is left";
}

TEST_F(BossEntrancesTest, AQuitDuringAnEntranceEndsItAtOnce) {
  for (Effect effect : {Effect::FireGodEntrance, Effect::WaterGodEntrance, Effect::ThunderGodEntrance,
                        Effect::UnderworldGodEntrance, Effect::UnderworldGodShort, Effect::Boss17Backdrop,
                        Effect::M211Entrance, Effect::M209Entrance}) {
    SCOPED_TRACE(int(effect));
    // The flag is still set from the effect before and would end the next one at its start.
    Session.QuitRequested = 0;
    PaintField();
    backend().ClearPresents();
    Game.BossKind = 0;
    // Early enough to fall inside even the shortest scenes here, UnderworldGodShort and
    // Boss17Backdrop at 1440 ms each.
    constexpr int kQuitAt = 1000;
    backend().ScheduleAction(now() + kQuitAt, [] { Session.QuitRequested = 1; });
    const int length = Play(effect);
    EXPECT_LE(length, kQuitAt + 90);
    const auto& presents = backend().presents();
    ASSERT_FALSE(presents.empty());
    // Nothing may be presented after the quit: the last present lies at most 1000 ms after the
    // first.
    EXPECT_LE(plat::MsDiff(presents.back().time, presents.front().time), kQuitAt);
  }
}

}  // namespace
