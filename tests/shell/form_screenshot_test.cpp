#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "engine/graphics/draw.h"
#include "engine/graphics/graphics_state.h"
#include "engine/graphics/present.h"
#include "data/text.h"
#include "platform/application.h"
#include "platform/font.h"
#include "platform/png_file.h"
#include "platform/raster.h"
#include "shell/main_form.h"
#include "support/headless.h"

namespace {

// The title panel's transparent buttons over a game picture, presented the
// way the game presents: the picture and the painted faces in the back
// buffer, the buttons' bevels over them on the form. Written to
// build/screens/title_buttons.png for a look.
class FormScreenshotTest : public k3test::HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    CreateGameBitmaps();
    form = std::make_unique<TForm1>();
    form->AttachToLoop();
    plat::ctl::SetMainForm(form.get());
  }
  void TearDown() override {
    plat::ctl::SetMainForm(nullptr);
    form.reset();
    HeadlessTest::TearDown();
  }

  // A sky-to-ground picture with diagonal stripes, so that anything drawn
  // over it, or anything missing, shows.
  static void PaintPicture(plat::Bitmap& b) {
    for (int y = 0; y < b.Height(); ++y) {
      for (int x = 0; x < b.Width(); ++x) {
        const int stripe = ((x + y) / 12) % 2;
        b.Row(y)[x] = plat::PixelRGB(40 + y / 4, 60 + x / 6, 150 - y / 4 + stripe * 40);
      }
    }
  }

  // Roughly what the face painter puts under a button: a dark blue box ORed
  // into the picture, a frame and the caption; the button's own caption
  // becomes a full-width blank.
  static void PaintFace(plat::Bitmap& b, TZtTransBtn& button, bool highlighted) {
    const int x = button.Parent()->Left() + button.Left();
    const int y = button.Parent()->Top() + button.Top() + 2;
    plat::Bitmap face(button.Width() - 2, button.Height() - 3);
    plat::FillPixels(face, 0, 0, face.Width(), face.Height(), highlighted ? 0xFFFFFF : plat::PixelRGB(7, 7, 63));
    plat::Blit(b, x, y, face.Width(), face.Height(), face, 0, 0, plat::SRCPAINT);
    FrameBox(b, x + 3, y + 1, x + button.Width() - 4, y + button.Height() - 6, plat::ColorRef(0, 0, 0));
    plat::FontRequest font;
    font.name = "ＭＳ ゴシック"_sj;
    font.height = 13;
    const std::string caption = button.Caption();
    const int tx = x + (button.Width() - plat::TextWidth(font, caption)) / 2;
    plat::DrawString(b, tx, y + 3, font, caption, highlighted ? plat::PixelRGB(40, 40, 40) : plat::PixelRGB(190, 240, 255));
    button.SetCaption("　"_sj);
    button.SetMargin(0);
  }

  std::unique_ptr<TForm1> form;
};

TEST_F(FormScreenshotTest, TitleButtonsOverAPicture) {
  PaintPicture(Gfx.BackBuffer);
  // As start-up leaves them: every panel but the title's hidden.
  for (plat::ctl::Control* c : form->Children()) {
    if (dynamic_cast<TZtTransparent*>(c) && c != &form->B3P) c->Hide();
  }
  form->BAH.Hide();
  form->B3P.SetBounds(40, 60, 153, 201);
  form->B3P.Show();
  for (plat::ctl::Control* b : form->B3P.Children()) {
    PaintFace(Gfx.BackBuffer, dynamic_cast<TZtTransBtn&>(*b), b == &form->Command2);
  }
  form->Command2.SetFocus();  // focused: shows as the default one
  // Hold the left button on Command3: its pressed bevel.
  plat::Event down;
  down.type = plat::EventType::MouseDown;
  down.x = 40 + 8 + 20;
  down.y = 60 + 40 + 10;
  down.time = now();
  backend().Schedule(down);
  plat::App().ProcessMessages();
  ASSERT_TRUE(form->Command3.Pressed());
  PresentBackBuffer();

  ASSERT_EQ(backend().last_frame_width(), 600);
  const auto& frame = backend().last_frame();
  auto at = [&](int x, int y) { return frame[size_t(y) * 600 + size_t(x)]; };
  // Command2 (released) at (48,68) 137x25: white top-left, black right edge.
  EXPECT_EQ(at(48 + 5, 68), 0xFFFFFFu);
  EXPECT_EQ(at(48 + 136, 68 + 5), 0x000000u);
  // Inside the bevel the painted face shows unchanged.
  EXPECT_EQ(at(48 + 60, 68 + 12), Gfx.BackBuffer.Row(68 + 12)[48 + 60]);
  // Off the buttons the picture shows through the panel.
  EXPECT_EQ(at(45, 150), Gfx.BackBuffer.Row(150)[45]);

  // Inside every released bevel the back buffer shows unchanged.
  for (plat::ctl::Control* b : form->B3P.Children()) {
    if (b == &form->Command3) continue;
    const int bx = 40 + b->Left(), by = 60 + b->Top();
    int differ = 0;
    for (int y = by + 2; y < by + b->Height() - 2; ++y) {
      for (int x = bx + 2; x < bx + b->Width() - 2; ++x) differ += at(x, y) != Gfx.BackBuffer.Row(y)[x];
    }
    EXPECT_EQ(differ, 0) << b->Name();
  }

  const std::filesystem::path dir = std::filesystem::path(K3_BINARY_DIR) / "screens";
  std::filesystem::create_directories(dir);
  plat::PixelView view{frame.data(), 600, backend().last_frame_height(), 600};
  EXPECT_TRUE(plat::SavePng((dir / "title_buttons.png").string(), view));
  // The panel four times enlarged, to see the bevels pixel by pixel.
  plat::Bitmap shot(600, backend().last_frame_height());
  for (int y = 0; y < shot.Height(); ++y) std::copy_n(&frame[size_t(y) * 600], 600, shot.Row(y));
  plat::Bitmap zoom(4 * 160, 4 * 205);
  plat::StretchBlit(zoom, 0, 0, zoom.Width(), zoom.Height(), shot, 40, 60, 160, 205, plat::SRCCOPY);
  EXPECT_TRUE(plat::SavePng((dir / "title_buttons_zoom.png").string(), zoom.View()));
}

}  // namespace
