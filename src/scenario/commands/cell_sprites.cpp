// Single figures drawn into the field picture without walking: a frame at a
// view pixel, sleeping figures, two figures sharing a cell, a counter figure
// turned towards the party, a character dropping onto a cell and a scaled
// picture. They draw into the back buffer only: no map layer and no cell tag
// changes, so the next full redraw of the field no longer shows them.
#include <algorithm>
#include <optional>
#include <string>

#include "engine/graphics/blend.h"
#include "engine/graphics/graphics_state.h"
#include "engine/graphics/overlay.h"
#include "engine/graphics/pictures.h"
#include "engine/graphics/present.h"
#include "engine/graphics/sprites.h"
#include "engine/timing/frame_clock.h"
#include "platform/raster.h"
#include "scenario/commands/sprite_drawing.h"
#include "scenario/field/camera.h"
#include "scenario/field/field_renderer.h"
#include "scenario/field/field_sprites.h"
#include "scenario/field/field_state.h"
#include "scenario/field/object_cache.h"
#include "scenario/interpreter/command_registry.h"
#include "scenario/interpreter/script_args.h"
#include "scenario/state.h"

namespace {

using plat::Blit;

constexpr int kSleepStripHeight = 20;  // one character kind's row of "PutiNeru"
constexpr int kFigureDrop = 8;         // lying and leaning figures sit this far down the cell
constexpr int kFacingLeftColumn = 1;
constexpr int kFacingRightColumn = 2;
constexpr int kFacingUpX = 120;
constexpr int kShakePixels = 5;
constexpr int kMaxScale = 1 << 12;

using sprites::CellPlace;

void OverlayCell(const CellPlace& cell) { sprites::OverlayCell(cell.px, cell.py); }

int SleepStripY(int kind) { return kSleepStripHeight * SleepRowOfKind(kind); }

// The source cell of a frame letter of LC: A..D the standing frames, 1..4
// the walking ones, J an object of "PUTI"; any other letter the top-left of
// whatever WorkBitmap holds.
struct FrameSource {
  int sx = 0;
  int sy = 0;
};
FrameSource LoadFrameOf(const std::string& code, char frame) {
  if (frame >= 'A' && frame <= 'D') {
    BuildCharacterSheet(code);
    return {kCellSize * (frame - 'A'), kStandingFrameRow};
  }
  if (frame >= '1' && frame <= '4') {
    BuildCharacterSheet(code);
    return {kCellSize * (frame - '1'), kWalkingFrameRow};
  }
  if (frame == 'J') {
    const int n = StrictNumber(code);
    LoadPicture("PUTI");
    return {n % 8 * kCellSize, n / 8 * kCellSize};
  }
  return {};
}

// The left figure of M1 into LayerA (0, 0): the character facing right, or
// its sleeping figure turned to the right.
void BuildLeftFigure(int left, const std::string& left_code, int left_mode) {
  plat::FillPixels(Gfx.LayerA, 0, 0, kCellSize, kCellSize, 0);
  if (left == 0) return;
  if (left_mode == 0) {
    if (BuildCharacterSheet(left_code)) {
      Blit(Gfx.LayerA, 0, 0, kCellSize, kCellSize, Gfx.WorkBitmap, kCellSize * kFacingRightColumn, 0, plat::SRCCOPY);
    }
    return;
  }
  if (!LoadPicture("PutiNeru")) return;
  const int sy = SleepStripY(left);
  ApplyScreenTint(Gfx.WorkBitmap, 0, sy, kCellSize, kSleepStripHeight);
  Blit(Gfx.LayerA, 0, 0, kCellSize, kSleepStripHeight, Gfx.WorkBitmap, 0, sy, plat::SRCCOPY);
  MirrorRegion(Gfx.LayerA, 0, 0, kCellSize, kSleepStripHeight);
}

// The column a counter figure faces: the way its map object was placed,
// or towards the leader when it stands in the leader's row.
int CounterColumn(const CellPlace& cell) {
  int column = Field.MapCellAux[size_t(cell.x)][size_t(cell.y)] == 1 ? kFacingRightColumn : kFacingLeftColumn;
  if (cell.y == Field.MemberCellY[0]) {
    if (cell.x > Field.MemberCellX[0]) column = kFacingLeftColumn;
    if (cell.x < Field.MemberCellX[0]) column = kFacingRightColumn;
  }
  return column;
}

// The final picture of NN in LayerA, and the two shaken copies of it, 5
// pixels lower in LayerD and 5 higher in LayerB.
void BuildDropPictures(const std::string& code, int px, int py) {
  Gfx.LayerD.Resize(kScreenWidth, kScreenHeight);
  Blit(Gfx.LayerA, 0, 0, kScreenWidth, kScreenHeight, Gfx.BackBuffer, 0, 0, plat::SRCCOPY);
  const int y = py - Field.SpriteLift;
  if (sprites::LoadTintedObjectPicture(code)) {
    DrawTransparent(Gfx.LayerA, px, y, kCellSize, kCellSize, Gfx.WorkBitmap, 0, 0);
  }
  ApplyOverlayTo(Gfx.LayerA, px, y, kCellSize, kCellSize);
  plat::FillPixels(Gfx.LayerD, 0, 0, kScreenWidth, kScreenHeight, 0);
  plat::FillPixels(Gfx.LayerB, 0, 0, kScreenWidth, kScreenHeight, 0);
  Blit(Gfx.LayerD, 0, 0, kScreenWidth, kScreenHeight, Gfx.LayerA, 0, -kShakePixels, plat::SRCCOPY);
  Blit(Gfx.LayerB, 0, 0, kScreenWidth, kScreenHeight, Gfx.LayerA, 0, kShakePixels, plat::SRCCOPY);
}

// The character falls, facing up, two half steps a cell, from above the
// view onto its cell. It stops at the cell (or the view's bottom edge), so a
// cell whose row lies above the view takes one pair of frames.
void Fall(int px, int py) {
  const int target = std::min(py, kScreenHeight);
  int fy = -kCellSize;
  ResetFrameClock();
  do {
    for (const int row : {kWalkingFrameRow, kStandingFrameRow}) {
      Blit(Gfx.BackBuffer, 0, 0, kScreenWidth, kScreenHeight, Gfx.SceneSave, 0, 0, plat::SRCCOPY);
      const int y = fy - Field.SpriteLift;
      Blit(Gfx.BackBuffer, px, y, kCellSize, kCellSize, Gfx.WorkBitmap, kFacingUpX, row + sprites::kSheetMaskOffset,
           plat::SRCAND);
      Blit(Gfx.BackBuffer, px, y, kCellSize, kCellSize, Gfx.WorkBitmap, kFacingUpX, row, plat::SRCPAINT);
      sprites::OverlayCell(px, y);
      PresentBackBuffer();
      FrameWait65();
      fy += sprites::kHalfStep;
    }
  } while (fy < target);
}

// The screen shakes: the lower, the final and the higher picture in turn,
// straight onto the form.
void Shake() {
  ResetFrameClock();
  for (int i = 0; i < 2; ++i) {
    for (const plat::Bitmap* picture : {&Gfx.LayerD, &Gfx.LayerA, &Gfx.LayerB, &Gfx.LayerA}) {
      Blit(Gfx.FormFrame, Gfx.ScreenOriginX, Gfx.ScreenOriginY, kScreenWidth, kScreenHeight, *picture, 0, 0,
           plat::SRCCOPY);
      PresentFormFrame();
      FrameWait45();
    }
  }
}

}  // namespace

namespace cmd {

// LC > code > px > py > frame: one 40 x 40 frame at a view pixel, lifted.
CommandResult FrameAtPixel(ScriptArgs& args) {
  const std::string code = args.Text();
  const int px = args.Strict();
  const int py = args.Strict();
  const std::string frame = args.Text();
  const FrameSource source = LoadFrameOf(code, frame.size() == 1 ? frame[0] : '\0');
  const int y = py - Field.SpriteLift;
  if (Scenario.SpriteMaskOff == 1) {
    Blit(Gfx.BackBuffer, px, y, kCellSize, kCellSize, Gfx.WorkBitmap, source.sx, source.sy, plat::SRCPAINT);
  } else {
    DrawTransparent(Gfx.BackBuffer, px, y, kCellSize, kCellSize, Gfx.WorkBitmap, source.sx, source.sy);
  }
  if (Scenario.PictureOverlayOff != 1) sprites::OverlayCell(px, y);
  return CommandResult::Continue;
}

// LS > kind > x > y > how: a sleeping figure on the cell; "C" turns it the
// other way, "E" leaves the bare tile.
CommandResult SleepingFigure(ScriptArgs& args) {
  const int kind = args.Strict();
  const int x = args.Strict();
  const int y = args.Strict();
  const std::string how = args.Text();
  const std::optional<CellPlace> cell = sprites::PlaceOfCell(x, y);
  if (!cell || !LoadPicture("PutiNeru")) return CommandResult::Continue;
  const int sy = SleepStripY(kind);
  RedrawCell(cell->px, cell->py);
  if (how == "E") {
    Blit(Gfx.BackBuffer, cell->px, cell->py, kCellSize, kCellSize, Gfx.TileSheet, TileSheetX(cell->px, cell->py),
         TileSheetY(cell->px, cell->py), plat::SRCCOPY);
  } else {
    if (how == "C") MirrorRegion(Gfx.WorkBitmap, 0, sy, kCellSize, kSleepStripHeight);
    ApplyScreenTint(Gfx.WorkBitmap, 0, sy, kCellSize, kSleepStripHeight);
    DrawTransparent(Gfx.BackBuffer, cell->px, cell->py + kFigureDrop, kCellSize, sprites::kLyingRows, Gfx.WorkBitmap,
                    0, sy);
  }
  OverlayCell(*cell);
  return CommandResult::Continue;
}

// M1 > x > y > left > leftMode > right: two figures on one cell, the left
// one lying over the top of the right one.
CommandResult SharedCell(ScriptArgs& args) {
  const int x = args.Strict();
  const int y = args.Strict();
  const std::string left_code = args.Text();
  const int left = StrictNumber(left_code);
  const int left_mode = args.Strict();
  const std::string right = args.Text();
  const std::optional<CellPlace> cell = sprites::PlaceOfCell(x, y);
  if (!cell) return CommandResult::Continue;
  RedrawCell(cell->px, cell->py);
  BuildLeftFigure(left, left_code, left_mode);
  if (right != "000" && BuildCharacterSheet(right)) {
    DrawTransparent(Gfx.BackBuffer, cell->px + 6, cell->py + 11, kCellSize, 13, Gfx.WorkBitmap,
                    kCellSize * kFacingLeftColumn, 0);
  }
  DrawTransparent(Gfx.BackBuffer, cell->px - 6, cell->py + kFigureDrop, kCellSize, sprites::kLyingRows, Gfx.LayerA, 0,
                  0);
  OverlayCell(*cell);
  return CommandResult::Continue;
}

// NB > code > x > y > mode: a figure behind a counter turned towards the
// party; mode 0 a standing character, else the sleeping figure of kind code.
CommandResult CounterFigure(ScriptArgs& args) {
  const std::string code = args.Text();
  const int x = args.Strict();
  const int y = args.Strict();
  const int mode = args.Strict();
  const std::optional<CellPlace> cell = sprites::PlaceOfCell(x, y);
  if (!cell) return CommandResult::Continue;
  const bool loaded = mode == 0 ? BuildCharacterSheet(code) : LoadPicture("PutiNeru");
  const int column = CounterColumn(*cell);
  RedrawCell(cell->px, cell->py);
  if (loaded && mode == 0) {
    DrawTransparent(Gfx.BackBuffer, cell->px, cell->py + kFigureDrop, kCellSize, sprites::kLyingRows, Gfx.WorkBitmap,
                    kCellSize * column, 0);
  } else if (loaded) {
    const int sy = SleepStripY(StrictNumber(code));
    if (column == kFacingRightColumn) MirrorRegion(Gfx.WorkBitmap, 0, sy, kCellSize, kSleepStripHeight);
    DrawTransparent(Gfx.BackBuffer, cell->px, cell->py + kFigureDrop, kCellSize, sprites::kLyingRows, Gfx.WorkBitmap,
                    0, sy);
  }
  OverlayCell(*cell);
  return CommandResult::Continue;
}

// NN > code > x > y: the character drops onto the cell and its object
// picture stands there while the screen shakes.
CommandResult DropOntoCell(ScriptArgs& args) {
  const std::string code = args.Text();
  const int x = args.Strict();
  const int y = args.Strict();
  const std::optional<CellPlace> cell = sprites::PlaceOfCell(x, y);
  if (!cell) return CommandResult::Continue;
  BuildDropPictures(code, cell->px, cell->py);
  BuildCharacterSheet(code);
  Blit(Gfx.SceneSave, 0, 0, kScreenWidth, kScreenHeight, Gfx.BackBuffer, 0, 0, plat::SRCCOPY);
  Fall(cell->px, cell->py);
  Shake();
  Blit(Gfx.BackBuffer, 0, 0, kScreenWidth, kScreenHeight, Gfx.LayerA, 0, 0, plat::SRCCOPY);
  PresentBackBuffer();
  return CommandResult::Continue;
}

// M6 > name > x > y > scale: a picture with its own mask, enlarged.
CommandResult ScaledPicture(ScriptArgs& args) {
  const std::string name = args.Text();
  const int x = args.Strict();
  const int y = args.Strict();
  // Held where the stretched size stays inside an int; far before that a
  // single pixel of the picture covers the whole view.
  const int scale = std::min(args.Strict(), kMaxScale);
  if (!LoadPicture(name)) return CommandResult::Continue;
  plat::Bitmap& picture = Gfx.WorkBitmap;
  const int w = picture.Width();
  const int h = picture.Height();
  AppendMask(picture);
  const int top = y - Field.SpriteLift;
  plat::StretchBlit(Gfx.BackBuffer, x, top, w * scale, h * scale, picture, 0, h, w, h, plat::SRCAND);
  plat::StretchBlit(Gfx.BackBuffer, x, top, w * scale, h * scale, picture, 0, 0, w, h, plat::SRCPAINT);
  ApplyOverlay(x, y, w * scale, h * scale);
  return CommandResult::Continue;
}

}  // namespace cmd
