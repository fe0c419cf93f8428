// The form's image controls carry their pictures from the start: the
// continue cursor shows while the opening's first page waits, the version
// panel shows its information icon and the quit question its question icon.
#include <gtest/gtest.h>

#include <string>

#include "demo_game.h"
#include "platform/bitmap.h"
#include "platform/image_decode.h"
#include "platform/png_file.h"
#include "platform/resources.h"
#include "runner_road.h"

namespace {

using Road = k3test::RunnerRoad;

plat::Bitmap Picture(const std::string& name) {
  plat::Bitmap b;
  std::string error;
  const auto data = plat::FindResource(name);
  EXPECT_TRUE(data && plat::DecodeBmp(*data, b, error)) << name << " " << error;
  return b;
}

// Whether the picture's body (all but its transparent black) stands in the
// shot with its top-left at (x, y).
bool ShowsAt(const plat::Bitmap& shot, const plat::Bitmap& picture, int x, int y) {
  int body = 0;
  for (int py = 0; py < picture.Height(); ++py)
    for (int px = 0; px < picture.Width(); ++px) {
      const uint32_t p = picture.Row(py)[px];
      if (p == 0) continue;
      ++body;
      if (!shot.Contains(x + px, y + py) || shot.Row(y + py)[x + px] != p) return false;
    }
  return body > 0;
}

bool ShowsAnywhere(const plat::Bitmap& shot, const plat::Bitmap& picture) {
  for (int y = 0; y + picture.Height() <= shot.Height(); ++y)
    for (int x = 0; x + picture.Width() <= shot.Width(); ++x)
      if (ShowsAt(shot, picture, x, y)) return true;
  return false;
}

class ControlPicturesTest : public ::testing::Test {
 protected:
  void SetUp() override { plat::InstallBuiltInResources(); }
  plat::Bitmap Shot(const std::string& run, const std::string& name) {
    plat::Bitmap b;
    EXPECT_TRUE(plat::LoadPng(game_.OutDir(run) + "/" + name + ".png", b)) << name;
    return b;
  }
  k3test::DemoGameCopy game_;
};

TEST_F(ControlPicturesTest, CursorDuringAWaitAndTheIconsOfTheVersionAndQuitPanels) {
  Road road;
  road.Note("the first start's settings dialog, the title").Wait(100).Key(13, 1400);
  road.Note("the version panel, then back").Click({70, 180}, 1000).Shot("version").Click({240, 146}, 1000);
  road.Note("a new game: the opening's first page waits").Click(Road::kNewGame, 1000);
  road.Click(Road::kStartChoice, 3500).Shot("waiting");
  std::string messages;
  ASSERT_EQ(game_.RunHeadless("control_pictures", road.End(), messages), 0) << messages;
  EXPECT_TRUE(ShowsAt(Shot("control_pictures", "waiting"), Picture("WaitCursor"), 550, 390));
  EXPECT_TRUE(ShowsAnywhere(Shot("control_pictures", "version"), Picture("InfoIcon")));

  Road quit;
  quit.Wait(2000).Note("the window's close box asks whether to quit").Wait(100);
  std::string script = quit.End();
  script.insert(0, "at 2000 close\nat 3000 shot quit\n");
  ASSERT_EQ(game_.RunHeadless("control_pictures_quit", script, messages), 0) << messages;
  EXPECT_TRUE(ShowsAnywhere(Shot("control_pictures_quit", "quit"), Picture("AskIcon")));
}

}  // namespace
