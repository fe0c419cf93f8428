/*
 * Builds the overlay and tint of one numbered style by resetting the shared graphics settings and
 * then running that style's builder from a table. Builders take no arguments and return nothing:
 * they work on Gfx, changing only what differs from the reset state, so the reset has to come
 * first. Most of the drawing is left to the recipes, which paint into the overlay or into a shared
 * scratch layer that a builder then combines with it. The party's sprites are rebuilt last, once
 * the builder has settled the tint. Two builders call back into the entry point to borrow another
 * style's overlay.
 */
#include "effects/backdrop.h"

#include <algorithm>
#include <array>
#include <string>

#include "data/random.h"
#include "data/state.h"
#include "data/text_format.h"
#include "effects/backdrop_recipes.h"
#include "effects/ports.h"
#include "engine/graphics/blend.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/graphics_state.h"
#include "platform/raster.h"

using plat::ColorRef;

namespace {

plat::Bitmap& Overlay() { return Gfx.OverlayLayer; }

// The settings every style starts from: a black overlay that changes nothing.
void ResetBackdropSettings() {
  // OR with black keeps every bit of the view, so this operation and the black fill below belong
  // together.
  Gfx.OverlayRop = plat::SRCPAINT;
  Gfx.OverlayScrollX = 0;
  Gfx.OverlayScrollY = 0;
  Gfx.TintOn = 0;
  Gfx.TintColor = 0;
  Gfx.TintMode = kBlendMaximum;
  // LightStreaks leaves the layer 600 rows tall, so the height must be brought back to the
  // screen's before the fill.
  Overlay().Resize(Overlay().Width(), kScreenHeight);
  Overlay().Resize(kScreenWidth, kScreenHeight);
  FillOverlay(Overlay(), 0);
}

// Burns the style's tint into the map sheet, over the whole sheet or the
// region from its top left (cut at the sheet's edges), and keeps it on for
// the pictures loaded afterwards.
constexpr int kWholeSheet = -1;
// The sheet's pixels are changed in place, so tinting twice without reloading the map picture
// compounds. Leaving out the size takes the sheet's own, whatever map is loaded.
void TintSheet(uint32_t color, int mode, int width = kWholeSheet, int height = kWholeSheet) {
  Gfx.TintOn = 1;
  Gfx.TintColor = color;
  Gfx.TintMode = mode;
  plat::Bitmap& sheet = Gfx.TileSheet;
  if (width == kWholeSheet) width = sheet.Width();
  if (height == kWholeSheet) height = sheet.Height();
  BlendColorRect(sheet, 0, 0, width, height, color, mode);
}
// The tint switched on and set without touching the sheet.
void KeepTintOn(uint32_t color, int mode) {
  Gfx.TintOn = 1;
  Gfx.TintColor = color;
  Gfx.TintMode = mode;
}
// Puts back the same three tint values as the reset. Pixels already burned into the sheet are not
// restored.
void SwitchTintOff() {
  Gfx.TintOn = 0;
  Gfx.TintColor = 0;
  Gfx.TintMode = kBlendMaximum;
}

// Under AND the black layer left by the reset would blacken the whole view, so a builder that
// calls this must also cover the layer. White is the colour that leaves the view unchanged.
void UseAnd() { Gfx.OverlayRop = plat::SRCAND; }

// ---- the styles ------------------------------------------------------------

void PlainBlack() {}

void WarmSheet() { TintSheet(ColorRef(35, 20, 0), kBlendAdd); }

void YellowGreenSunbeams() {
  // At n = 32 both channels reach exactly 0 (160 - 5 * 32 and 224 - 7 * 32), so the outermost line
  // is black and the shaft brightens inwards from there, up to (160, 224, 0) at n = 0.
  auto colour = [](int n) { return ColorRef(160 - 5 * n, 224 - 7 * n, 0); };
  DrawBeam(Overlay(), 90, 50, 1, [](int n) { return 2 * n; }, colour);
  DrawBeam(Overlay(), 190, 150, 0, [](int n) { return n / 7 + 1; }, colour);
  DrawBeam(Overlay(), 480, 440, 0, [](int n) { return n / 7 + 1; }, colour);
  DrawBeam(Overlay(), 660, 620, 0, [](int n) { return 5 * n; }, colour);
}

void EveningRedSky() { DrawRedSky(Overlay(), 40, 250); }

void YellowCorners() {
  FillOverlay(Overlay(), ColorRef(47, 47, 0));
  for (int i = 0; i <= 205; ++i) {
    // The last diagonal, i = 205, has level 50, close to the ground's 47, so the corner glow runs
    // out without a visible edge.
    const uint32_t c = ColorRef(255 - i, 255 - i, 0);
    DrawLine(Overlay(), i - 1, 0, -1, i - 1, c);
    DrawLine(Overlay(), 0, 440 - i, i, 440, c);
    DrawLine(Overlay(), 600 - i, 0, 600, i, c);
    DrawLine(Overlay(), 600, 440 - i, 600 - i, 440, c);
  }
}

void DeepRedSky() {
  FillOverlay(Overlay(), ColorRef(160, 0, 0));
  for (int i = 250; i <= 440; ++i) {
    // Red hits its cap at row 345, while green and blue go on rising to 94 at row 439, which turns
    // the red paler towards the bottom.
    FillOverlayRow(Overlay(), i, ColorRef(std::min(160 + (i - 250), 255), (i - 250) / 2, (i - 250) / 2));
  }
  // Runs upwards from row 70 to row 0. The cap is needed from j = 32 on, where 160 + 3 * 32 is
  // already 256.
  for (int j = 0; j <= 70; ++j) FillOverlayRow(Overlay(), 70 - j, ColorRef(std::min(160 + 3 * j, 255), j, j));
}

// The recipe switches the overlay to AND itself. The second colour's bits all lie within the
// fill's (191 | 63 = 191), so the undithered middle keeps the fill exactly.
void RedDitherEdges() { DrawDitherEdgeBands(Overlay(), ColorRef(255, 191, 191), ColorRef(255, 63, 63)); }
void GreenDitherEdges() { DrawDitherEdgeBands(Overlay(), ColorRef(191, 255, 191), ColorRef(63, 63, 63)); }

void BlueOnly() {
  // AND with pure blue clears red and green and passes the view's blue through untouched.
  UseAnd();
  FillOverlay(Overlay(), ColorRef(0, 0, 255));
}

void ColdSheet() { TintSheet(ColorRef(170, 235, 255), kBlendDarken); }

void LightStreaks() {
  // The scroll setting goes with a taller layer: the recipe resizes the overlay to 600 rows, 160
  // more than the screen.
  Gfx.OverlayScrollY = 1;
  DrawLightStreaks(Overlay());
}

void BlueBeamsUnderPicture() {
  FillOverlay(Overlay(), ColorRef(0, 0, 120));
  // One scratch layer serves twice: it holds the beams until they are ORed into the overlay, and
  // is then overwritten by the picture. The blit must therefore come before the load.
  plat::Bitmap& beams = Scratch();
  FillOverlay(beams, 0);
  // Black at n = 32. The beams stop at n = 1 because n = 0 would ask for a blue of 256, one past a
  // channel's range.
  auto colour = [](int n) { return ColorRef(0, 224 - 7 * n, 256 - 8 * n); };
  DrawBeam(beams, 60, 20, 1, [](int n) { return n; }, colour);
  DrawBeam(beams, 200, 160, 1, [](int n) { return n / 4 + 1; }, colour);
  DrawBeam(beams, 480, 440, 1, [](int n) { return n / 8 + 1; }, colour);
  DrawBeam(beams, 640, 600, 1, [](int n) { return 2 * n; }, colour);
  plat::Blit(Overlay(), 0, 0, kScreenWidth, kScreenHeight, beams, 0, 0, plat::SRCPAINT);
  LoadPictureInto(beams, "TOP008.JPG");
  // Rows 0 to 39 stay whole, rows 40 to 129 dissolve and the rest turns black. Black is
  // transparent in the next step, so the beams show through there.
  DitherFade(beams, 40, 10);
  DrawOverWithBlackClear(Overlay(), beams);
}

void BlueGreyHaze() {
  UseAnd();
  FillOverlay(Overlay(), ColorRef(255, 255, 255));
  plat::Bitmap& haze = Scratch();
  FillOverlay(haze, ColorRef(175, 195, 220));
  // The haze thins out over rows 0 to 179. Its black pixels are skipped when it is drawn over,
  // leaving white there, which under AND means no change.
  DitherFade(haze, 0, 20);
  DrawOverWithBlackClear(Overlay(), haze);
}

// Characters 5 and 6 of the map picture's name as a number ("PART01" -> 1).
int MapPictureNumber() {
  // Only length and the two digits are checked, not the letters before them. A name that doesn't
  // fit gives 0, which callers treat as no particular map.
  const std::string name = effects_ports::MapPictureName();
  if (name.size() < 6) return 0;
  const char tens = name[4], ones = name[5];
  if (tens < '0' || tens > '9' || ones < '0' || ones > '9') return 0;
  return (tens - '0') * 10 + (ones - '0');
}

void RedVignette() {
  for (int k = 0; k <= 191; ++k) {
    // Blue runs out at k = 51 and green at k = 85, so the corners go from white through orange to
    // red, ending at (64, 0, 0). The doubled distance makes each corner paint every second
    // diagonal only.
    DrawCornerVignetteStep(Overlay(), 2 * k, ColorRef(255 - k, std::max(0, 255 - 3 * k), std::max(0, 255 - 5 * k)));
  }
  plat::Blit(Overlay(), 0, 0, 1, kScreenHeight, Overlay(), 599, 0, plat::SRCCOPY);
  // On this map only the top left 640x480 of the sheet is tinted; the rest keeps its colours.
  if (MapPictureNumber() == 1) {
    TintSheet(ColorRef(48, 0, 0), kBlendAdd, 640, 480);
  } else {
    TintSheet(ColorRef(48, 0, 0), kBlendAdd);
  }
}

void SmallSpotlight() { DrawSpotlight(Overlay(), 95, 14, 260); }

void PictureTop005() { LoadPictureInto(Overlay(), "TOP005.JPG"); }
void PictureTop009() { LoadPictureInto(Overlay(), "TOP009.JPG"); }
void PictureTop010() { LoadPictureInto(Overlay(), "TOP010.JPG"); }
void PictureTop014() { LoadPictureInto(Overlay(), "TOP014.JPG"); }

// The tile number sets how much of the picture survives: tile 2 keeps 100 of every 400 pixels,
// tile 4 half and tile 5 250. The blackened pixels leave the view as it is under OR.
void DitheredTop010(int tile) {
  PictureTop010();
  AndWithDitherTile(Overlay(), tile);
}
void DitheredTop010Light() { DitheredTop010(2); }
void DitheredTop010Half() { DitheredTop010(4); }
void DitheredTop010Heavy() { DitheredTop010(5); }

void DarkeningTop011() {
  UseAnd();
  LoadPictureInto(Overlay(), "TOP011.JPG");
}

void CircuitDisplay() { DrawCircuitDisplay(Overlay()); }

constexpr uint32_t kFrostGround = ColorRef(63, 63, 96);
constexpr uint32_t kFrostTint = ColorRef(220, 255, 255);

void FrostTopAndBottom() {
  UseAnd();
  FillOverlay(Overlay(), ColorRef(255, 255, 255));
  plat::Bitmap& frost = Scratch();
  DrawFrostBand(frost);
  // Mirrors the speckled rows to the bottom, so row 439 takes row 1. Row 440, for i = 0, lies
  // outside the layer. Source and target rows never overlap.
  for (int i = 0; i <= 100; ++i) plat::Blit(frost, 0, 440 - i, kScreenWidth, 1, frost, 0, i, plat::SRCCOPY);
  plat::Blit(Overlay(), 0, 0, kScreenWidth, kScreenHeight, frost, 0, 0, plat::SRCAND);
  // Lifts the black speckles to the ground colour, so AND darkens the view there without blacking
  // it out. White pixels are unaffected.
  OrColor(Overlay(), kFrostGround);
  // The falling snow of a few scenes starts from the frost's top rows.
  Gfx.LayerSheet.Resize(kScreenWidth, kScreenHeight);
  // Taken from the scratch layer, so these rows are still pure black and white, without the ground
  // colour. It must happen before anything else reuses the scratch layer.
  plat::Blit(Gfx.LayerSheet, 0, 0, kScreenWidth, 100, frost, 0, 0, plat::SRCCOPY);
}
void FrostWholeSheet() {
  FrostTopAndBottom();
  TintSheet(kFrostTint, kBlendDarken);
}
void FrostWideRegion() {
  FrostTopAndBottom();
  TintSheet(kFrostTint, kBlendDarken, 920, 480);
}

void FrostTop() {
  UseAnd();
  FillOverlay(Overlay(), ColorRef(255, 255, 255));
  plat::Bitmap& frost = Scratch();
  DrawFrostBand(frost);
  plat::Blit(Overlay(), 0, 0, kScreenWidth, kScreenHeight, frost, 0, 0, plat::SRCAND);
  OrColor(Overlay(), kFrostGround);
  TintSheet(kFrostTint, kBlendDarken);
}

void DuskRedSky() { DrawRedSky(Overlay(), 16, 274); }

void MistyTop012() {
  LoadPictureInto(Overlay(), "TOP012.JPG");
  const uint32_t tint = ColorRef(70, 132, 140);
  const std::string map = effects_ports::MapPictureName();
  if (map == "PART01") {
    TintSheet(tint, kBlendShift, 640, 480);
  } else if (map == "PART03") {
    TintSheet(tint, kBlendShift, 1240, 480);
  } else {
    // Other maps keep their sheet as it is; only pictures loaded later take the tint.
    KeepTintOn(tint, kBlendShift);
  }
}

void ShakenSpotlight() {
  DrawSpotlight(Overlay(), 260, 4, 220);
  JitterRows(Overlay());
}

void OliveSheet() { TintSheet(ColorRef(60, 60, 0), kBlendAdd); }

// The styles whose overlay another style builds: their own tint first, then
// the other style, which switches the tint off again.
void TwilightRedSky() {
  TintSheet(ColorRef(80, 140, 170), kBlendShift);
  // The inner call resets the tint settings, so the sheet has to be tinted before it. It also
  // records 8 as the current style, which the outer call overwrites with 38 when this builder
  // returns.
  BuildBackdrop(8);
}
void DimYellowCorners() {
  TintSheet(ColorRef(150, 150, 180), kBlendDarken);
  BuildBackdrop(40);
}

void VioletSheet() { TintSheet(ColorRef(32, 0, 64), kBlendAdd); }

void PictureTop010Shifted() {
  PictureTop010();
  TintSheet(ColorRef(138, 108, 140), kBlendShift);
}

constexpr uint32_t kSlateTint = ColorRef(100, 140, 155);
void SlateSheet() { TintSheet(kSlateTint, kBlendShift); }

void PerspectiveGrid() { DrawPerspectiveGrid(Overlay()); }

void ShakenTop013() {
  LoadPictureInto(Overlay(), "TOP013.JPG");
  JitterRows(Overlay());
  TintSheet(ColorRef(240, 230, 200), kBlendDarken);
}

void BrightSheet() { TintSheet(ColorRef(128, 128, 128), kBlendAdd); }

void WhiteView() { FillOverlay(Overlay(), ColorRef(255, 255, 255)); }

void ShiftedSheetOnly() {
  TintSheet(ColorRef(80, 140, 170), kBlendShift);
  // With the tint off again before the party's sheets are rebuilt, the map is shifted but the
  // characters keep their own colours.
  SwitchTintOff();
}

void RedSkyWithTop014() {
  DrawRedSky(Overlay(), 16, 274);
  // The picture needs a layer of its own because loading straight into the overlay would replace
  // the sky it is to be added to.
  plat::Bitmap& picture = Scratch();
  LoadPictureInto(picture, "TOP014.JPG");
  BlendBitmapRect(Overlay(), 0, 0, kScreenWidth, kScreenHeight, picture, 0, 0, kBlendAdd);
}

void SlateTallRegion() { TintSheet(kSlateTint, kBlendShift, 600, 640); }

// Style n's builder at index n; the numbers without a style of their own
// build nothing beyond the black overlay.
using StyleBuilder = void (*)();
constexpr int kLastStyle = 52;
// Position is the style number, so an entry must never be inserted or removed in the middle. A new
// style at the end also needs kLastStyle raised.
constexpr std::array<StyleBuilder, kLastStyle + 1> kStyles = {
    nullptr,               // 0
    PlainBlack,            // 1
    nullptr,               // 2
    WarmSheet,             // 3
    nullptr,               // 4
    nullptr,               // 5
    nullptr,               // 6
    YellowGreenSunbeams,   // 7
    EveningRedSky,         // 8
    nullptr,               // 9
    YellowCorners,         // 10
    DeepRedSky,            // 11
    RedDitherEdges,        // 12
    BlueOnly,              // 13
    nullptr,               // 14
    nullptr,               // 15
    PictureTop005,         // 16
    ColdSheet,             // 17
    nullptr,               // 18
    LightStreaks,          // 19
    GreenDitherEdges,      // 20
    BlueBeamsUnderPicture, // 21
    BlueGreyHaze,          // 22
    RedVignette,           // 23
    SmallSpotlight,        // 24
    PictureTop009,         // 25
    nullptr,               // 26
    DitheredTop010Light,   // 27
    DitheredTop010Half,    // 28
    DitheredTop010Heavy,   // 29
    DarkeningTop011,       // 30
    CircuitDisplay,        // 31
    FrostWholeSheet,       // 32
    DuskRedSky,            // 33
    FrostTop,              // 34
    MistyTop012,           // 35
    ShakenSpotlight,       // 36
    OliveSheet,            // 37
    TwilightRedSky,        // 38
    DimYellowCorners,      // 39
    YellowCorners,         // 40
    VioletSheet,           // 41
    PictureTop010Shifted,  // 42
    SlateSheet,            // 43
    PerspectiveGrid,       // 44
    ShakenTop013,          // 45
    BrightSheet,           // 46
    PictureTop014,         // 47
    WhiteView,             // 48
    ShiftedSheetOnly,      // 49
    RedSkyWithTop014,      // 50
    SlateTallRegion,       // 51
    FrostWideRegion,       // 52
};

// The party's walking sheets take the new tint.
void RebuildPartySprites() {
  // PartyLast is the last index, not a count; the second test keeps it within the units that
  // exist.
  for (int i = 0; i <= Game.PartyLast && i < int(Game.Units.size()); ++i) {
    effects_ports::LoadMemberSprites(i, FormatCode3(Game.Units[size_t(i)].SlotKind));
  }
}

}  // namespace

void BuildBackdrop(int style) {
  ResetBackdropSettings();
  // The range is tested before indexing, since a negative style cast to size_t would become a huge
  // index.
  if (style >= 0 && style <= kLastStyle && kStyles[size_t(style)]) kStyles[size_t(style)]();
  // Written after the builder so that the number asked for wins over one recorded by a nested
  // call. Numbers outside the table are recorded too.
  Game.ScenarioVars[sv::BackdropStyle] = style;
  RebuildPartySprites();
}
