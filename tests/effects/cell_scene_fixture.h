#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "battle/state.h"
#include "data/random.h"
#include "data/session_state.h"
#include "data/state.h"
#include "effects/dispatcher.h"
#include "engine/graphics/graphics_state.h"
#include "platform/raster.h"
#include "support/headless.h"

namespace k3test {

// Every frame a scene presents: the game area as shown and its virtual time
// since the test began. It can also close the game after a given present.
class PresentedFrames : public plat::HeadlessBackend {
 public:
  struct Frame {
    int time = 0;
    plat::Bitmap picture;
    uint32_t At(int x, int y) const { return picture.Row(y)[x]; }
  };
  explicit PresentedFrames(uint32_t start) : HeadlessBackend(start), start_(start) {}
  void Present(const plat::PixelView& frame) override {
    HeadlessBackend::Present(frame);
    Frame kept{plat::MsDiff(Now(), start_), plat::Bitmap(kScreenWidth, kScreenHeight)};
    for (int y = 0; y < kScreenHeight; ++y) {
      const uint32_t* row = frame.pixels + size_t(y + Gfx.ScreenOriginY) * size_t(frame.stride) + Gfx.ScreenOriginX;
      std::copy(row, row + kScreenWidth, kept.picture.Row(y));
    }
    frames.push_back(std::move(kept));
    if (int(frames.size()) == quit_after) Session.QuitRequested = 1;
  }
  std::vector<Frame> frames;
  int quit_after = -1;

 private:
  uint32_t start_;
};

// A battle screen for the scenes: a plain screen of one colour (or a pattern),
// the ten enemy slots in a row and the ten party slots below them, no hits.
class CellSceneTest : public HeadlessTest {
 protected:
  static constexpr uint32_t kScreen = 0x00203040;

  void SetUp() override {
    HeadlessTest::SetUp();
    auto recorder = std::make_unique<PresentedFrames>(start_time_);
    recorder_ = recorder.get();
    backend_ = recorder_;
    plat::SetBackend(std::move(recorder));
    CreateGameBitmaps();
    plat::FillPixels(Gfx.BackBuffer, 0, 0, kScreenWidth, kScreenHeight, kScreen);
    for (int s = 0; s < kBattleSlotCount; ++s) SetSlotRect(s, 40 * (s % 10) + 100, s < 10 ? 300 : 60, 40, 40);
  }
  void TearDown() override {
    RandomOverride = nullptr;
    HeadlessTest::TearDown();
  }
  std::vector<PresentedFrames::Frame>& frames() { return recorder_->frames; }
  // Plays the effect through the dispatcher, from a fresh record.
  void Play(Effect effect) {
    recorder_->frames.clear();
    PlayEffect(effect);
  }
  void AtCell(int x, int y) {
    Battle.EffectCellX = x;
    Battle.EffectCellY = y;
  }
  // Random(n) answers answer(k, n) for the k-th draw of the scene.
  template <typename Answer>
  void PinRandom(Answer answer) {
    draws_ = 0;
    RandomOverride = [this, answer](int n) { return answer(draws_++, n); };
  }

  PresentedFrames* recorder_ = nullptr;
  int draws_ = 0;
};

inline int Red(uint32_t pixel) { return int((pixel >> 16) & 0xFF); }
inline int Green(uint32_t pixel) { return int((pixel >> 8) & 0xFF); }
inline int Blue(uint32_t pixel) { return int(pixel & 0xFF); }
inline int Brightness(uint32_t pixel) { return Red(pixel) + Green(pixel) + Blue(pixel); }

}  // namespace k3test
