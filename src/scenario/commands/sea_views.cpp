// Sea-view commands: the sea tile sheet, the start and end of the voyage, the
// ship's place and the minimap.
#include "data/state.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/graphics_state.h"
#include "engine/graphics/pictures.h"
#include "platform/canvas_shapes.h"
#include "platform/raster.h"
#include "scenario/field/sea_view.h"
#include "scenario/interpreter/command_registry.h"
#include "scenario/interpreter/script_args.h"
#include "scenario/state.h"

namespace {

constexpr int kSheetWidth = 1300;
constexpr int kSheetHeight = 400;
constexpr int kPanoramaHeight = 185;
constexpr int kTopHeight = 400;

void PlaceShip(ScriptArgs& args) {
  const int x = args.Strict();
  const int y = args.Strict();
  Game.ShipX = x;
  Game.ShipY = y;
}

void BlackTop(plat::Bitmap& b) { plat::FillPixels(b, 0, 0, kScreenWidth, kTopHeight, 0); }

}  // namespace

namespace cmd {

// HZ: the panorama and the ship's four frames with their masks.
CommandResult BuildSeaSheet(ScriptArgs&) {
  Gfx.TileSheet.Resize(kSheetWidth, kSheetHeight);
  if (LoadPicture("Low003"))
    plat::Blit(Gfx.TileSheet, 0, 0, kSheetWidth, kPanoramaHeight, Gfx.WorkBitmap, 0, 0, plat::SRCCOPY);
  if (LoadPicture("Fune")) plat::Blit(Gfx.TileSheet, 600, 200, 480, 120, Gfx.WorkBitmap, 0, 0, plat::SRCCOPY);
  return CommandResult::Continue;
}

// BZ > 1: the perspective dither, denser towards the horizon, and the shadow.
CommandResult AddSeaDither(ScriptArgs& args) {
  if (args.Strict() != 1) return CommandResult::Continue;
  if (LoadPicture("Txt001")) {
    for (int i = 0; i <= 6; ++i)
      for (int x = 0; x < 600; x += 20)
        plat::Blit(Gfx.TileSheet, x, 200 + 20 * i, 20, 20, Gfx.WorkBitmap, 20 * i + 20, 0, plat::SRCCOPY);
  }
  FillBox(Gfx.TileSheet, 0, 340, 600, 400, plat::kWhiteColor);
  FillBox(Gfx.TileSheet, 1080, 200, 1121, 233, plat::kWhiteColor);
  plat::CanvasState& c = Gfx.TileSheet.canvas;
  c.PenColor = c.BrushColor = plat::kBlackColor;
  c.BrushStyle = plat::BrushStyle::Solid;
  plat::Ellipse(Gfx.TileSheet, 1080, 200, 1121, 233);
  return CommandResult::Continue;
}

// C6: the voyage starts; the event ends here.
CommandResult StartSeaView(ScriptArgs&) {
  BlackTop(Gfx.BackBuffer);
  BlackTop(Gfx.FieldFrame);
  SeaView.ShipHidden = 0;
  SeaView.ShipDir = 3;
  DrawSeaMinimap();
  ShowSeaView();
  DrawSeaMinimapMarks();
  BlackTop(Gfx.OverlayLayer);  // no overlay on the sea
  Game.OnSeaMap = 1;
  LoadPicture("Magic07");
  Scenario.EventEndFlag = 1;
  return CommandResult::Continue;
}

// BX > x > y: the ship there, the minimap and the view redrawn.
CommandResult MoveShipAndShow(ScriptArgs& args) {
  PlaceShip(args);
  DrawSeaMinimap();
  ShowSeaView();
  return CommandResult::Continue;
}

// C7 > x > y and K2 > x > y: the ship placed, nothing drawn.
CommandResult SetShipPlace(ScriptArgs& args) {
  PlaceShip(args);
  return CommandResult::Continue;
}

// C2 > n
CommandResult SetShipHidden(ScriptArgs& args) {
  SeaView.ShipHidden = args.Strict();
  return CommandResult::Continue;
}

// K6: ashore.
CommandResult LeaveSea(ScriptArgs&) {
  SeaView.ShipHidden = 1;
  Game.OnSeaMap = 0;
  return CommandResult::Continue;
}

// K7
CommandResult RedrawSeaMinimap(ScriptArgs&) {
  DrawSeaMinimap();
  DrawSeaMinimapMarks();
  return CommandResult::Continue;
}

// K3 > x: the lightning picture added at x.
CommandResult AddLightning(ScriptArgs& args) {
  const int x = args.Strict();
  if (LoadPicture("Magic07")) plat::Blit(Gfx.BackBuffer, x, 0, 133, 200, Gfx.WorkBitmap, 0, 0, plat::SRCPAINT);
  return CommandResult::Continue;
}

// K9
CommandResult LoadLightning(ScriptArgs&) {
  LoadPicture("Magic07");
  return CommandResult::Continue;
}

}  // namespace cmd
