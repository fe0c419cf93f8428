#pragma once
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/graphics/graphics_state.h"
#include "scenario/commands/command_test_fixture.h"

namespace k3test {

// A tile sheet whose pixels all differ from one another and from the grounds
// the tests paint, so a tile copied from the wrong sheet cell, or a row off,
// shows. 30 x 20 cells.
inline uint32_t SheetPixel(int x, int y) { return (1u << 22) | uint32_t(x) << 10 | uint32_t(y); }
inline uint32_t SheetTile(int code, int i, int j) { return SheetPixel(code / 128 * 40 + i, code % 128 * 40 + j); }
inline void FillNumberedTileSheet() {
  Gfx.TileSheet.Resize(30 * 40, 20 * 40);
  for (int y = 0; y < Gfx.TileSheet.Height(); ++y) {
    for (int x = 0; x < Gfx.TileSheet.Width(); ++x) Gfx.TileSheet.Row(y)[x] = SheetPixel(x, y);
  }
}

// Runs one line of drawing commands as an event on fresh bitmaps and counts
// the frames the commands present themselves.
class PictureCommandTest : public CommandTest {
 protected:
  // Runs `lines` as record 2: a fresh game, the bitmaps of start-up, then
  // Prepare() and the case's Setup.
  void RunFresh(const std::string& lines) {
    QuietPresents();
    Fresh();
    CreateGameBitmaps();
    Prepare();
    Setup();
    ScriptFixture script("@2\n" + lines + ":A8;\n");
    start_ = now();
    Run(2);
  }
  // The fixture's own field, before each run.
  virtual void Prepare() {}
  // The case's own state, after Prepare.
  std::function<void()> Setup = [] {};

  // The commands' own presents: those of an event whose command draws
  // nothing taken off.
  size_t own_presents() { return presents() - QuietPresents(); }
  // When the i-th present came, from the start of the run.
  uint32_t PresentTime(size_t i) { return backend().presents()[i].time - start_; }
  static uint32_t At(int x, int y) { return Gfx.BackBuffer.Row(y)[x]; }

 private:
  size_t QuietPresents() {
    if (quiet_ == 0) {
      ScriptFixture script("@3\nCM:A8;\n");
      const size_t before = presents();
      Run(3);
      quiet_ = presents() - before;
    }
    return quiet_;
  }
  size_t quiet_ = 0;
  uint32_t start_ = 0;
};

}  // namespace k3test
