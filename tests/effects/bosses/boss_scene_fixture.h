#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/state.h"
#include "data/random.h"
#include "data/session_state.h"
#include "data/state.h"
#include "effects/dispatcher.h"
#include "engine/graphics/graphics_state.h"
#include "engine/graphics/overlay.h"
#include "engine/graphics/pictures.h"
#include "engine/graphics/present.h"
#include "engine/graphics/sprites.h"
#include "engine/panels/banner.h"
#include "platform/canvas.h"
#include "platform/raster.h"
#include "support/headless.h"

namespace k3test {

// The great bosses' scenes over a plain field: a player who confirms every
// banner half a second after it waits, looks at the screen at chosen times,
// and the boss pictures found where a scene leaves them.
constexpr uint32_t kField = 0x00304050;

// The headless presenter that also runs a test's looks at the first present
// at or after a virtual time, without putting anything into the schedule
// (which would change when the game runs out of things to do).
class LookingPresenter : public plat::HeadlessBackend {
 public:
  explicit LookingPresenter(uint32_t start) : HeadlessBackend(start) {}
  void Present(const plat::PixelView& frame) override {
    HeadlessBackend::Present(frame);
    for (Look& look : looks) {
      if (!look.done && plat::MsDiff(Now(), look.time) >= 0) {
        look.done = true;
        look.run();
      }
    }
  }
  struct Look {
    uint32_t time;
    std::function<void()> run;
    bool done = false;
  };
  std::vector<Look> looks;
};
constexpr uint32_t kFaintOverlay = 0x00010101;
constexpr int kFlash = 100 + 700;
constexpr int kCaller = 1000 + kFlash;

class BossSceneTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    auto presenter = std::make_unique<LookingPresenter>(start_time_);
    presenter_ = presenter.get();
    backend_ = presenter_;
    plat::SetBackend(std::move(presenter));
    CreateGameBitmaps();
    PaintField();
    // A banner waits for the player, who confirms half a second after the
    // game has nothing else to do.
    backend().on_starve = [this](plat::HeadlessBackend& b) {
      if (confirm_pending_) return;
      confirm_pending_ = true;
      b.ScheduleAction(b.Now() + 500, [this] {
        Session.MenuResult = 1;
        confirm_pending_ = false;
        ++confirms_;
      });
      // A key let go wakes the wait.
      plat::Event nudge;
      nudge.type = plat::EventType::KeyUp;
      nudge.vk = 13;
      nudge.time = b.Now() + 501;
      b.Schedule(nudge);
    };
    banner_ms_ = TimeOneBanner();
    backend().ClearPresents();
  }
  void TearDown() override {
    RandomOverride = nullptr;
    HeadlessTest::TearDown();
  }
  void PaintField() {
    for (plat::Bitmap* b : {&Gfx.BackBuffer, &Gfx.FieldBackdrop, &Gfx.FieldFrame, &Gfx.UnitsFrame})
      plat::FillPixels(*b, 0, 0, kScreenWidth, kScreenHeight, kField);
  }
  int TimeOneBanner() {
    const uint32_t start = now();
    SlideBanner("x");
    return plat::MsDiff(now(), start);
  }
  // Plays the effect and gives its virtual length; banners counts the banners
  // it waited on.
  int Play(Effect effect) {
    const int confirms = confirms_;
    const uint32_t start = now();
    PlayEffect(effect);
    presenter_->looks.clear();
    banners = confirms_ - confirms;
    return plat::MsDiff(now(), start);
  }
  // `look` runs at the first present `ms` or more after now.
  void LookAt(int ms, std::function<void()> look) {
    presenter_->looks.push_back({now() + uint32_t(ms), std::move(look)});
  }
  // The screen so presented.
  void CaptureAt(int ms, plat::Bitmap& into) {
    LookAt(ms, [&into] { into = Gfx.BackBuffer; });
  }
  // Pixels of the rectangle that are not `ground`.
  static int Changed(const plat::Bitmap& b, int x0, int y0, int x1, int y1, uint32_t ground = kField) {
    int n = 0;
    for (int y = std::max(0, y0); y < std::min(kScreenHeight, y1); ++y)
      for (int x = std::max(0, x0); x < std::min(kScreenWidth, x1); ++x) n += b.Row(y)[x] != ground;
    return n;
  }
  // How many presents showed a screen of one pixel value.
  int PresentsOf(uint32_t pixel) {
    const auto presents = backend().presents();
    const plat::Bitmap kept = Gfx.BackBuffer;
    plat::FillPixels(Gfx.BackBuffer, 0, 0, kScreenWidth, kScreenHeight, pixel);
    PresentBackBuffer();
    const uint64_t hash = backend().presents().back().hash;
    Gfx.BackBuffer = kept;
    return int(std::count_if(presents.begin(), presents.end(), [hash](const auto& p) { return p.hash == hash; }));
  }
  // The boss's picture (mirrored: facing the party) stands at (x, y): every pixel of its body is on the
  // screen there, combined with the overlay as the scene combines it.
  static void ExpectGodAt(const plat::Bitmap& screen, const std::string& name, int x, int y, bool mirrored = false) {
    ASSERT_TRUE(LoadPicture(name));
    plat::Bitmap god = Gfx.WorkBitmap;
    if (mirrored) MirrorRegion(god, 0, 0, god.Width(), god.Height());
    plat::Bitmap expected(kScreenWidth, kScreenHeight);
    auto on_screen = [&](int i, int j) { return x + i >= 0 && x + i < kScreenWidth && y + j >= 0 && y + j < kScreenHeight; };
    for (int j = 0; j < god.Height(); ++j)
      for (int i = 0; i < god.Width(); ++i)
        if (on_screen(i, j)) expected.Row(y + j)[x + i] = god.Row(j)[i];
    ApplyOverlayTo(expected, 0, 0, kScreenWidth, kScreenHeight);
    int body = 0, differing = 0;
    for (int j = 0; j < god.Height(); ++j) {
      for (int i = 0; i < god.Width(); ++i) {
        if (god.Row(j)[i] == 0 || !on_screen(i, j)) continue;
        ++body;
        differing += screen.Row(y + j)[x + i] != expected.Row(y + j)[x + i];
      }
    }
    EXPECT_GT(body, 20000);
    EXPECT_EQ(differing, 0) << name << " at " << x << ", " << y;
  }
  LookingPresenter* presenter_ = nullptr;
  bool confirm_pending_ = false;
  int confirms_ = 0;
  int banner_ms_ = 0;
  int banners = 0;
};

}  // namespace k3test
