#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

#include "battle/state.h"
#include "data/random.h"
#include "data/session_state.h"
#include "data/state.h"
#include "effects/dispatcher.h"
#include "engine/graphics/graphics_state.h"
#include "platform/application.h"
#include "platform/headless_backend.h"
#include "platform/raster.h"
#include "support/headless.h"

namespace k3test {

// Every presented screen of a scene, with its virtual time.
class ScreenRecorder : public plat::HeadlessBackend {
 public:
  explicit ScreenRecorder(uint32_t start) : HeadlessBackend(start) {}
  void Present(const plat::PixelView& frame) override {
    HeadlessBackend::Present(frame);
    shots.push_back({Now(), Gfx.BackBuffer});
  }
  struct Shot {
    uint32_t time;
    plat::Bitmap screen;
  };
  std::vector<Shot> shots;
};

// What a scene shows with no unit hit: its frames, those of them that differ
// from the untouched screen (its flashes), and its length.
struct UnhitPacing {
  Effect effect;
  int frames;
  int changed;
  int ms;
};

// A battle screen of one dim colour, no unit hit, the effect cell at (4,5).
class SceneTest : public HeadlessTest {
 protected:
  static constexpr uint32_t kGround = 0x00101820;

  void SetUp() override {
    HeadlessTest::SetUp();
    auto recorder = std::make_unique<ScreenRecorder>(start_time_);
    recorder_ = recorder.get();
    backend_ = recorder.get();
    plat::SetBackend(std::move(recorder));
    plat::App().Reset();
    CreateGameBitmaps();
    plat::FillPixels(Gfx.BackBuffer, 0, 0, kScreenWidth, kScreenHeight, kGround);
    Battle.EffectCellX = 4;
    Battle.EffectCellY = 5;
    Game.Action.TargetSide = 10;
  }
  void TearDown() override {
    RandomOverride = nullptr;
    HeadlessTest::TearDown();
  }

  // A fresh machine and state for the next case of a table.
  void Restart() {
    TearDown();
    SetUp();
  }

  void Hit(int slot, int x, int y, int w, int h) {
    SetSlotRect(slot, x, y, w, h);
    Battle.HitFlags[size_t(slot)] = 1;
  }
  // Plays the effect; the frames it showed and its length, the final
  // present of the screen put back left out.
  void Play(Effect effect) {
    recorder_->shots.clear();
    const int started = elapsed();
    PlayEffect(effect);
    if (!recorder_->shots.empty()) recorder_->shots.pop_back();
    length_ = elapsed() - started;
  }
  int frames() const { return int(recorder_->shots.size()); }
  const plat::Bitmap& frame(int i) const { return recorder_->shots.at(size_t(i)).screen; }
  int frame_time(int i) const { return plat::MsDiff(recorder_->shots.at(size_t(i)).time, start_time_); }
  uint32_t pixel(int i, int x, int y) const { return frame(i).Row(y)[x]; }
  bool Lit(int i, int x, int y) const { return pixel(i, x, y) != kGround; }
  bool AnyLit(int i, int x0, int y0, int x1, int y1) const {
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        if (Lit(i, x, y)) return true;
    return false;
  }
  int LitCount(int i, int x0, int y0, int x1, int y1) const {
    int lit = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) lit += Lit(i, x, y) ? 1 : 0;
    return lit;
  }
  // Plays each effect on a fresh screen with nothing hit.
  void ExpectUnhitPacing(std::initializer_list<UnhitPacing> cases) {
    for (const UnhitPacing& c : cases) {
      SCOPED_TRACE(int(c.effect));
      Restart();
      Play(c.effect);
      EXPECT_EQ(frames(), c.frames);
      EXPECT_EQ(ChangedFrames(), c.changed);
      EXPECT_EQ(length_, c.ms);
    }
  }
  // The frames that differ from the untouched screen.
  int ChangedFrames() const {
    int changed = 0;
    for (const auto& shot : recorder_->shots) {
      bool same = true;
      for (int y = 0; same && y < kScreenHeight; ++y)
        for (int x = 0; same && x < kScreenWidth; ++x) same = shot.screen.Row(y)[x] == kGround;
      changed += same ? 0 : 1;
    }
    return changed;
  }

  ScreenRecorder* recorder_ = nullptr;
  int length_ = 0;
};

}  // namespace k3test
