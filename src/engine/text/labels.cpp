/*
 * Paints a picture of a control from the values read off it. Each Paint function prepares the
 * shared scratch bitmap, draws the ground and then the text, and lets PutInPlace copy the result
 * to BackBuffer. Whether the area is also presented depends on LabelNoPresent and the panel's
 * visibility.
 */
#include "engine/text/labels.h"

#include "data/text.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/graphics_state.h"
#include "engine/graphics/present.h"
#include "engine/panels/panels.h"
#include "engine/text/text_draw.h"
#include "platform/font.h"
#include "platform/raster.h"

namespace {

constexpr uint32_t kShadowGrey = plat::ColorRef(128, 128, 128);
constexpr uint32_t kLightGrey = plat::ColorRef(224, 224, 224);
constexpr uint32_t kTextGrey = plat::ColorRef(120, 120, 120);
constexpr uint32_t kTextDark = plat::ColorRef(20, 20, 20);

// One picture per call, built aside and copied once.
plat::Bitmap& Scratch(const ControlLook& look) {
  // One bitmap serves all calls, so a returned reference holds its picture only until the next
  // Scratch call.
  static plat::Bitmap picture;
  picture.Resize(look.width, look.height);
  picture.canvas.FontName = look.font_name;
  picture.canvas.FontHeight = look.font_height;
  picture.canvas.FontColor = look.font_color;
  picture.canvas.FontStyle = look.font_bold ? plat::kFontBold : 0;
  return picture;
}

void PutInPlace(const plat::Bitmap& picture, const ControlLook& look) {
  // The copy is made in any case; only presenting is conditional, so a screen that sets
  // LabelNoPresent has its labels ready in BackBuffer and presents them together.
  plat::Blit(Gfx.BackBuffer, look.left, look.top, look.width, look.height, picture, 0, 0, plat::SRCCOPY);
  const bool panel_visible = CurrentPanelVisible();
  if (Texts.LabelNoPresent == 0 && panel_visible) PresentControlArea(look.left, look.top, look.width, look.height);
}

// The order matters where lines meet, since later ones cover earlier ones. Dark lines at the top
// and left with light ones at the right and bottom make the box look pressed in. At 100 x 20 the
// light lines lie at x = 98 and y = 18.
void DrawSunkenBox(plat::Bitmap& b, int w, int h) {
  FillBox(b, 0, 0, w - 1, h - 1, plat::kWhiteColor);
  DrawLine(b, 0, 0, 0, h - 1, kShadowGrey);
  DrawLine(b, 0, 0, w - 1, 0, kShadowGrey);
  DrawLine(b, 1, 1, 1, h - 2, plat::kBlackColor);
  DrawLine(b, 1, 1, w - 2, 1, plat::kBlackColor);
  DrawLine(b, w - 2, 1, w - 2, h - 2, kLightGrey);
  DrawLine(b, 1, h - 2, w - 1, h - 2, kLightGrey);
}

// The contact lines of the version box.
const std::string& ContactLine1() { return "ご意見・不具合のご報告は"_sj; }
const std::string& ContactLine2() { return "同梱の README の窓口まで"_sj; }

}  // namespace

void PaintLabel(const ControlLook& look, LabelGround ground, uint32_t fill_color) {
  plat::Bitmap& picture = Scratch(look);
  if (ground == LabelGround::Backdrop) {
    plat::FillPixels(picture, 0, 0, look.width, look.height, 0);  // where the backdrop ends
    plat::Blit(picture, 0, 0, look.width, look.height, Gfx.PanelBackdrop, look.left, look.top, plat::SRCCOPY);
  } else {
    // The fill takes a pixel value, so the colour reference has to be converted first.
    plat::FillPixels(picture, 0, 0, look.width, look.height, plat::PixelFromColor(fill_color));
  }
  plat::TextOut(picture, 0, 0, look.caption);
  PutInPlace(picture, look);
}

void PaintCaptionBox(const ControlLook& look, std::string_view text) {
  plat::Bitmap& picture = Scratch(look);
  // Cleared before any text is drawn, because DrawTextDBCS takes the font from the canvas and
  // spaces bold characters wider.
  picture.canvas.FontStyle &= ~plat::kFontBold;
  DrawSunkenBox(picture, look.width, look.height);
  // The grey copy goes first, one pixel to the right, so that the dark text covers it and leaves
  // only a shadow.
  DrawTextDBCS(picture, 3, 2, kTextGrey, text);
  DrawTextDBCS(picture, 2, 2, kTextDark, text);
  PutInPlace(picture, look);
}

// The control's own caption is not drawn. The four lines form two pairs, 14 pixels apart within a
// pair and 22 between the pairs.
void PaintVersionBox(const ControlLook& look) {
  plat::Bitmap& picture = Scratch(look);
  picture.canvas.FontStyle &= ~plat::kFontBold;
  DrawSunkenBox(picture, look.width, look.height);
  DrawTextDBCS(picture, 8, 6, kTextDark, Texts.VersionText);
  DrawTextDBCS(picture, 8, 20, kTextDark, CreditLine());
  DrawTextDBCS(picture, 8, 42, kTextDark, ContactLine1());
  DrawTextDBCS(picture, 8, 56, kTextDark, ContactLine2());
  PutInPlace(picture, look);
}
