#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "data/state.h"
#include "engine/graphics/graphics_state.h"
#include "engine/graphics/pictures.h"
#include "platform/headless_backend.h"
#include "platform/raster.h"
#include "scenario/commands/picture_test_fixture.h"

namespace {

using plat::PixelRGB;

constexpr uint32_t kGround = 0x203040;
constexpr uint32_t kOverlayBit = 0x000001;

class PicturesTest : public k3test::PictureCommandTest {
 protected:
  void Prepare() override {
    plat::FillPixels(Gfx.BackBuffer, 0, 0, 600, 440, kGround);
    plat::FillPixels(Gfx.OverlayLayer, 0, 0, 600, 440, overlay_);
  }
  static plat::Bitmap Picture(const char* name) {
    EXPECT_TRUE(LoadPicture(name)) << name;
    return Gfx.WorkBitmap;
  }
  // The w x h area at (x, y) shows want(i, j).
  template <typename Want>
  static ::testing::AssertionResult Shows(int x, int y, int w, int h, Want want) {
    for (int j = 0; j < h; ++j) {
      for (int i = 0; i < w; ++i) {
        if (At(x + i, y + j) == want(i, j)) continue;
        return ::testing::AssertionFailure() << "pixel (" << x + i << ", " << y + j << ") is " << At(x + i, y + j)
                                             << ", not " << want(i, j);
      }
    }
    return ::testing::AssertionSuccess();
  }
  uint32_t overlay_ = kOverlayBit;
};

TEST_F(PicturesTest, PicturesAndTheirParts) {
  const plat::Bitmap heart = Picture("Heart");
  const int w = heart.Width();
  const int h = heart.Height();
  auto pic = [&](int x, int y) { return heart.Row(y)[x]; };
  RunFresh("NE>Heart>10>20");
  EXPECT_TRUE(Shows(10, 20, w, h, [&](int i, int j) { return pic(i, j) | kOverlayBit; }));
  EXPECT_EQ(At(10 + w, 20), kGround);
  RunFresh("NU>Heart>100>100>8>6>2>3");
  EXPECT_TRUE(Shows(100, 100, 8, 6, [&](int i, int j) { return pic(2 + i, 3 + j) | kOverlayBit; }));
  EXPECT_EQ(At(108, 100), kGround);
  RunFresh("PG>Heart>100>100>8>6>2>3");  // from the picture mirrored
  EXPECT_TRUE(Shows(100, 100, 8, 6, [&](int i, int j) { return pic(w - 3 - i, 3 + j) | kOverlayBit; }));
  // Stretched to twice the size: every picture pixel covers a 2 x 2 square.
  RunFresh("NR>Heart>50>60>" + std::to_string(2 * w) + ">" + std::to_string(2 * h));
  EXPECT_TRUE(Shows(50, 60, 2 * w, 2 * h, [&](int i, int j) { return pic(i / 2, j / 2); }));  // no overlay
  RunFresh("PY>Heart>50>60>8>8>2>3>4>4");
  EXPECT_TRUE(Shows(50, 60, 8, 8, [&](int i, int j) { return pic(2 + i / 2, 3 + j / 2) | kOverlayBit; }));
  EXPECT_TRUE(hooks.messages.empty());
}

TEST_F(PicturesTest, TopBandKeptAndBroughtBack) {
  // PD keeps the screen's top; PE paints the whole screen over; PC brings the top 120 rows back.
  RunFresh("PD>0>0>600>120:PE>0>00FF00:PC");
  EXPECT_EQ(At(5, 5), kGround);
  EXPECT_EQ(At(599, 119), kGround);
  EXPECT_NE(At(5, 120), kGround);
  // Only the area PD names is kept.
  Setup = [] { plat::FillPixels(Gfx.FieldBackdrop, 0, 0, 600, 440, 0x0A0B0C); };
  RunFresh("PD>10>10>20>20:PC");
  EXPECT_EQ(At(10, 10), kGround);
  EXPECT_EQ(At(29, 29), kGround);
  EXPECT_EQ(At(30, 29), 0x0A0B0Cu);
  EXPECT_EQ(At(9, 10), 0x0A0B0Cu);
}

TEST_F(PicturesTest, Gradients) {
  RunFresh("NQ");
  EXPECT_EQ(At(0, 0), PixelRGB(0, 0, 255));
  EXPECT_LT(plat::PixelBlue(At(0, 439)), plat::PixelBlue(At(0, 220)));
  EXPECT_EQ(At(0, 439) & 0xFFFF00, 0u);
  const uint32_t row100 = [&] {
    RunFresh("PE>0>00FF00");
    return At(300, 100);
  }();
  EXPECT_EQ(At(300, 0), PixelRGB(0, 255, 0));
  RunFresh("PE>100>00FF00");  // raised by 100 rows, black below
  EXPECT_EQ(At(300, 0), row100);
  EXPECT_EQ(At(300, 340), 0u);
  EXPECT_EQ(At(300, 439), 0u);
  RunFresh("QB>200>FF0000");  // black at the band's top, the colour at its bottom
  EXPECT_EQ(At(300, 199), kGround);
  EXPECT_EQ(At(300, 439), PixelRGB(255, 0, 0));
  EXPECT_LT(plat::PixelRed(At(300, 200)), plat::PixelRed(At(300, 320)));
}

TEST_F(PicturesTest, WipeInFromEachEdge) {
  const plat::Bitmap heart = Picture("Heart");
  const int w = heart.Width();
  const int h = heart.Height();
  struct Case {
    const char* edge;
    size_t frames;
  };
  const Case cases[] = {{"A", size_t(h / 2 + 1)}, {"B", size_t(w / 2 + 1)}, {"C", size_t(w / 2 + 1)},
                        {"D", size_t(h / 2 + 1)}, {"E", size_t(h / 2 + 1)}};
  std::vector<uint64_t> top_down;
  for (const Case& c : cases) {
    RunFresh(std::string("NV>Heart>30>40>") + c.edge);
    ASSERT_EQ(own_presents(), c.frames) << c.edge;
    EXPECT_EQ(PresentTime(1) - PresentTime(0), 45u) << c.edge;
    // ORed onto the screen; no overlay.
    EXPECT_TRUE(Shows(30, 40, w, h, [&](int i, int j) { return heart.Row(j)[i] | kGround; })) << c.edge;
    std::vector<uint64_t> hashes;
    for (size_t i = 0; i < c.frames; ++i) hashes.push_back(backend().presents()[i].hash);
    if (top_down.empty()) top_down = hashes;
    // The first frame draws nothing, the last draws everything.
    EXPECT_EQ(hashes.front(), top_down.front()) << c.edge;
    EXPECT_EQ(hashes.back(), top_down.back()) << c.edge;
    if (std::string(c.edge) == "E") EXPECT_EQ(hashes, top_down);  // any other letter acts as A
    if (std::string(c.edge) == "B" || std::string(c.edge) == "D") EXPECT_NE(hashes[1], top_down[1]) << c.edge;
  }
}

TEST_F(PicturesTest, FadeInOfAPicturePartStepsUpFromDark) {
  overlay_ = 0;  // the steps show the picture itself
  const plat::Bitmap heart = Picture("Heart");
  const int w = heart.Width();
  const int h = heart.Height();
  plat::Bitmap bar;
  k3test::FakeCommand capture("CM", [&](ScriptArgs&) {
    bar = Gfx.FormFrame;
    return CommandResult::Continue;
  });
  RunFresh("CM:PF>Heart>100>80>" + std::to_string(w) + ">" + std::to_string(h) + ">0>0>0");
  // What the form shows with the area at a grey level: each channel + grey - 255, at least 0.
  auto frame_at = [&](int grey) {
    plat::Bitmap form = bar;
    plat::FillPixels(form, 0, 0, 600, 440, kGround);
    for (int j = 0; j < h; ++j) {
      for (int i = 0; i < w; ++i) {
        const uint32_t p = heart.Row(j)[i];
        auto ch = [&](int v) { return std::max(0, v + grey - 255); };
        form.Row(80 + j)[100 + i] = PixelRGB(ch(plat::PixelRed(p)), ch(plat::PixelGreen(p)), ch(plat::PixelBlue(p)));
      }
    }
    return plat::HashPixels(form.View());
  };
  const auto& presents = backend().presents();
  const size_t first = 1;  // after CM's own frame
  const int greys[] = {64, 127, 175, 207, 239, 255};
  ASSERT_GE(presents.size(), first + 6);
  for (size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(presents[first + i].hash, frame_at(greys[i])) << "grey " << greys[i];
    if (i > 0) EXPECT_EQ(presents[first + i].time - presents[first + i - 1].time, 285u) << i;
  }
  EXPECT_TRUE(Shows(100, 80, w, h, [&](int i, int j) { return heart.Row(j)[i]; }));
}

TEST_F(PicturesTest, ScreenFades) {
  struct Case {
    const char* command;
    size_t frames;
    bool black_after;
  };
  const Case cases[] = {
      {"QC>3", 0, false},  // no such kind: nothing
      {"QC>1", 6, false},
      {"QC>2", 3, false},
      {"M2", 6, true},
      {"QR", 3, true},  // two darker copies, then black
  };
  for (const Case& c : cases) {
    RunFresh(c.command);
    EXPECT_EQ(own_presents(), c.frames) << c.command;
    EXPECT_EQ(At(300, 200), c.black_after ? 0u : kGround) << c.command;
  }
}

TEST_F(PicturesTest, DissolvedFigureStays) {
  overlay_ = 0;
  const plat::Bitmap figure = Picture("m202b");
  RunFresh("Q7");
  EXPECT_EQ(own_presents(), 9u);
  EXPECT_EQ(PresentTime(8) - PresentTime(7), 270u);
  // The last pattern lets the whole figure through, black transparent.
  EXPECT_TRUE(Shows(317, 170, 62, 113, [&](int i, int j) {
    const uint32_t p = i < figure.Width() && j < figure.Height() ? figure.Row(j)[i] : 0;
    return p != 0 ? p : kGround;
  }));
}

TEST_F(PicturesTest, OutlinedTextAndTheBackdropRebuilt) {
  RunFresh("P1>1>100>100>AB");
  bool white = false;
  bool black = false;
  for (int y = 95; y < 120; ++y) {
    for (int x = 95; x < 125; ++x) {
      white = white || At(x, y) == 0xFFFFFF;
      black = black || At(x, y) == 0;
    }
  }
  EXPECT_TRUE(white && black);
  EXPECT_EQ(Gfx.BackBuffer.canvas.FontHeight, 16);  // the font is set back
  EXPECT_EQ(Gfx.BackBuffer.canvas.FontStyle, plat::kFontBold);

  // A style without an overlay of its own leaves a black one: the old one is gone.
  Setup = [] { Game.ScenarioVars[sv::BackdropStyle] = 0; };
  overlay_ = 0x777777;
  RunFresh("P8");
  EXPECT_EQ(Gfx.OverlayLayer.Row(200)[300], 0u);
}

}  // namespace
