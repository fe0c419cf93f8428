/*
 * Builds the message bar in a bitmap of its own, copies it to two kept images and shows it on the
 * form. A9Picture is the copy that later repaints use, so the bar can be restored without its text
 * being drawn again.
 */
#include "engine/text/message_bar.h"

#include "data/text.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/graphics_state.h"
#include "engine/graphics/present.h"
#include "engine/text/text_state.h"
#include "platform/font.h"
#include "platform/raster.h"

namespace {

constexpr uint32_t kBarBlue = 0xFF0000;  // a colour reference: pure blue
constexpr uint32_t kGrey = plat::ColorRef(128, 128, 128);

void BuildBar(plat::Bitmap& bar, std::string_view text) {
  bar.Resize(kMessageBarWidth, kMessageBarHeight);
  // The band covers the full height, so it must come before the two top lines and the text.
  FillGradientBand(bar, 0, 0, kMessageBarWidth, kMessageBarHeight, kBarBlue);
  DrawLine(bar, 0, 0, kMessageBarWidth, 0, kGrey);
  DrawLine(bar, 0, 1, kMessageBarWidth, 1, plat::kBlackColor);
  bar.canvas.FontName = "ＭＳ ゴシック"_sj;
  bar.canvas.FontHeight = 21;
  bar.canvas.FontStyle = plat::kFontBold;
  bar.canvas.FontColor = plat::kWhiteColor;
  plat::TextOut(bar, 10, 3, text);
}

// The bar sits directly under the game area, hence the screen height added to the origin;
// FormFrame is changed but not yet shown.
void PaintA9OnForm() {
  plat::Blit(Gfx.FormFrame, Gfx.ScreenOriginX, Gfx.ScreenOriginY + kScreenHeight, kMessageBarWidth, kMessageBarHeight,
             Texts.A9Picture, 0, 0, plat::SRCCOPY);
}

}  // namespace

void ShowMessageLine(std::string_view text) {
  // Returns before anything is stored, so MessageLineText keeps the text of the bar that is shown
  // again.
  if (text == "*") {
    RepaintMessageBar();
    return;
  }
  Texts.MessageLineText = std::string(text);
  // Built once aside and copied, so no half-drawn bar ever shows.
  static plat::Bitmap bar;
  BuildBar(bar, text);
  Gfx.MessageLineImage.Resize(kMessageBarWidth, kMessageBarHeight);
  plat::Blit(Gfx.MessageLineImage, 0, 0, kMessageBarWidth, kMessageBarHeight, bar, 0, 0, plat::SRCCOPY);
  Texts.A9Picture.Resize(kMessageBarWidth, kMessageBarHeight);
  plat::Blit(Texts.A9Picture, 0, 0, kMessageBarWidth, kMessageBarHeight, bar, 0, 0, plat::SRCCOPY);
  PaintA9OnForm();
  PresentFormFrame();
}

void RepaintMessageBar() {
  PaintA9OnForm();
  PresentFormFrame();
}
