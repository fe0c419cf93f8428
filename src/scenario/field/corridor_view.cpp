#include "scenario/field/corridor_view.h"

#include <span>

#include "data/scenario_vars.h"
#include "data/session_state.h"
#include "data/state.h"
#include "engine/graphics/graphics_state.h"
#include "engine/graphics/present.h"
#include "platform/raster.h"

namespace {

constexpr int kSkyHeight = 185;
constexpr int kStripWidth = 160;
constexpr int kStripRows = 40;
constexpr int kCloudTop = 200;
constexpr int kCloudHeight = 240;
constexpr int kCloudY = 20;

struct Strip {
  int y;       // where it lands on the screen
  int height;  // how high it is stretched
};

constexpr Strip kThreeStrips[] = {{185, 40}, {225, 80}, {305, 160}};
constexpr Strip kFourStrips[] = {{185, 40}, {225, 60}, {285, 80}, {365, 100}};

// The cloud layer's x for the view at sx: the near clouds move 1.75 times, the
// far ones 2.25 times as fast as the ground, the other way.
void AddClouds(int sx) {
  const int layer = Game.ScenarioVars[sv::CorridorClouds];
  int x = 0;
  if (layer == 1) {
    x = int((160 - sx) * 1.75);
  } else if (layer == 2) {
    x = int((90 - sx) * 2.25);
  } else {
    return;
  }
  plat::Blit(Gfx.BackBuffer, x, kCloudY, kScreenWidth, kCloudHeight, Gfx.TileSheet, 0, kCloudTop, plat::SRCPAINT);
}

void ShowStrips(std::span<const Strip> strips, int sx, int sy) {
  for (size_t i = 0; i < strips.size(); ++i) {
    plat::StretchBlit(Gfx.BackBuffer, 0, strips[i].y, kScreenWidth, strips[i].height, Gfx.FieldBackground, sx,
                      sy + kStripRows * int(i), kStripWidth, kStripRows, plat::SRCCOPY);
  }
  plat::Blit(Gfx.BackBuffer, 0, 0, kScreenWidth, kSkyHeight, Gfx.TileSheet, 0, 0, plat::SRCCOPY);
  AddClouds(sx);
  if (Session.NoPresent != 1) PresentBackBuffer();
}

}  // namespace

void ShowCorridorView(int sx, int sy) { ShowStrips(kThreeStrips, sx, sy); }

void ShowCorridorView4(int sx, int sy) { ShowStrips(kFourStrips, sx, sy); }
