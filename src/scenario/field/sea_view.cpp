#include "scenario/field/sea_view.h"

#include "data/scenario_vars.h"
#include "data/state.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/graphics_state.h"
#include "engine/graphics/present.h"
#include "engine/graphics/pictures.h"
#include "platform/raster.h"

SeaViewState SeaView;

void ResetSeaViewState() { SeaView = SeaViewState{}; }

namespace {

constexpr int kChartStripWidth = 52;  // chart columns around the ship
constexpr int kViewWidth = 423;       // the view left of the minimap
constexpr int kHorizonY = 185;
constexpr int kMinimapX = 423;
constexpr int kMinimapY = 224;
constexpr int kMinimapWidth = 177;
constexpr int kMinimapHeight = 176;
constexpr int kShadowX = 1080;  // the shadow on the sheet; its white corner is the ship dot
constexpr int kShadowY = 200;

struct ChartStrip {
  int rows_ahead;  // the first chart row, counted ahead of the ship
  int rows;
  int y;  // where it lands
  int height;
};

// Nearer strips are stretched higher.
constexpr ChartStrip kChartStrips[] = {{58, 15, 185, 15}, {43, 15, 200, 30}, {28, 15, 230, 60}, {13, 13, 290, 110}};

void PutShipDot() {
  plat::Blit(Gfx.BackBuffer, Game.ShipX / 4 + kMinimapX, Game.ShipY / 4 + 219, 4, 4, Gfx.TileSheet, kShadowX, kShadowY,
             plat::SRCCOPY);
}

void FillInBoth(int x1, int y1, int x2, int y2, uint32_t color) {
  FillBox(Gfx.BackBuffer, x1, y1, x2, y2, color);
  FillBox(Gfx.FieldFrame, x1, y1, x2, y2, color);
}

}  // namespace

void ShowSeaView() {
  for (const ChartStrip& s : kChartStrips) {
    plat::StretchBlit(Gfx.BackBuffer, 0, s.y, kViewWidth, s.height, Gfx.FieldBackground,
                      Game.ShipX - kChartStripWidth / 2, Game.ShipY - s.rows_ahead, kChartStripWidth, s.rows,
                      plat::SRCCOPY);
  }
  // The dither darkens the far strips.
  plat::Blit(Gfx.BackBuffer, 0, kHorizonY, kViewWidth, 200, Gfx.TileSheet, 0, 200, plat::SRCAND);
  plat::Blit(Gfx.BackBuffer, 0, 0, kScreenWidth, kHorizonY, Gfx.TileSheet, Game.ShipX - 27, 0, plat::SRCCOPY);
  DrawShip();
  PresentBackBuffer();
}

void DrawShip() {
  if (SeaView.ShipHidden == 1) return;
  plat::Blit(Gfx.FieldFrame, 187, 320, 41, 33, Gfx.BackBuffer, 187, 320, plat::SRCCOPY);
  plat::Blit(Gfx.BackBuffer, 187, 320, 41, 33, Gfx.TileSheet, kShadowX, kShadowY, plat::SRCAND);
  const int frame_x = 600 + 120 * SeaView.ShipDir;
  plat::Blit(Gfx.BackBuffer, 151, 100, 120, 59, Gfx.TileSheet, frame_x, 260, plat::SRCAND);
  plat::Blit(Gfx.BackBuffer, 151, 100, 120, 59, Gfx.TileSheet, frame_x, 200, plat::SRCPAINT);
  plat::Blit(Gfx.BackBuffer, kMinimapX, kMinimapY, kMinimapWidth, kMinimapHeight, Gfx.FieldFrame, kMinimapX, kMinimapY,
             plat::SRCCOPY);
  PutShipDot();
}

void DrawSeaMinimap() {
  // Without its picture the minimap stays black rather than showing
  // whatever the last picture load left behind.
  if (!LoadPicture("AllmapWputi")) {
    FillInBoth(kMinimapX, kMinimapY, kMinimapX + kMinimapWidth - 1, kMinimapY + kMinimapHeight - 1, 0);
    return;
  }
  plat::Blit(Gfx.BackBuffer, kMinimapX, kMinimapY, kMinimapWidth, kMinimapHeight, Gfx.WorkBitmap, 0, 0, plat::SRCCOPY);
  plat::Blit(Gfx.FieldFrame, kMinimapX, kMinimapY, kMinimapWidth, kMinimapHeight, Gfx.WorkBitmap, 0, 0, plat::SRCCOPY);
}

void DrawSeaMinimapMarks() {
  FillInBoth(504, 255, 514, 265, plat::ColorRef(32, 200, 255));
  const uint32_t red = plat::ColorRef(255, 64, 64);
  if (Game.ScenarioVars[sv::SeaMarkAGone] != 1) FillInBoth(586, 246, 596, 256, red);
  if (Game.ScenarioVars[sv::SeaMarkBGone] != 1) FillInBoth(471, 371, 481, 381, red);
  PutShipDot();
  PresentBackBuffer();
}
