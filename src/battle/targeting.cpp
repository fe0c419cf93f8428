/*
 * Finds the grid cell an area effect is centred on, shows the covered cells bright on a dimmed
 * screen and marks the units hit in Battle.HitFlags. SelectEffectArea does the work according to
 * Battle.TargetingMode. SelectTargetWithCursor calls it in mode -1 for a default aim and in mode 1
 * to show it, then waits while SteerTargetCursor moves the aim and redraws. It leaves mode 2 after
 * a confirmed choice, for a later SelectEffectArea to carry out. These calls share the bright
 * SavedScreen, the dimmed LayerB and the tiles in WorkBitmap, so the screen must be saved and
 * dimmed before any redraw.
 */
#include "battle/targeting.h"

#include <array>
#include <optional>

#include "battle/grid.h"
#include "battle/screen/captions.h"
#include "battle/state.h"
#include "data/session_state.h"
#include "data/state.h"
#include "engine/graphics/graphics_state.h"
#include "engine/graphics/present.h"
#include "engine/input/input_poll.h"
#include "engine/panels/form_controls.h"
#include "engine/text/message_bar.h"
#include "engine/timing/frame_clock.h"
#include "engine/timing/timing_state.h"
#include "platform/raster.h"

namespace {

constexpr int kPartySide = 0;
constexpr int kEnemySide = 10;
constexpr int kBossSlot = 10;
constexpr GridPoint kBossCentre{6, 5};
constexpr int kMagicCommand = 2;
constexpr int kRevivalSpell = 11;
// A side has ten slots, so one body outweighs every living unit an area can hit.
constexpr int kFallenWeighs = 99;  // a fallen ally under a revival counts like this many hits
constexpr int kAutoLastColumn = 14;
constexpr int kAutoLastRow = 10;
constexpr int kCursorRight = 560;
constexpr int kCursorBottom = 400;
constexpr int kCursorBusy = 128;
// Target kinds: own side and opposing side search the centre; aimed with the
// cursor the search gives the default, later ties winning.
constexpr int kKindOwnSide = 2;
constexpr int kKindOpposingSide = 3;
constexpr int kKindCursor = 4;

constexpr uint32_t kDimGrey = plat::PixelRGB(160, 160, 160);
constexpr int kTile = 50;  // the light tile at (0, 0) of WorkBitmap, the dark one below it

int Side() { return Game.Action.TargetSide; }
int Kind() { return Game.Action.SpellTargetKind; }

// A unit of the target side stands in the cell: its slot, or -1.
int TargetUnitIn(int value) {
  // With the enemy side aimed at, 112 gives slot 12 and 103 gives -1. A body's value, 200 or more,
  // falls outside the range too.
  const int slot = value - kCellUnit;
  return slot >= Side() && slot < Side() + 10 ? slot : -1;
}
// A fallen party member lies in the cell: its slot, or -1.
int FallenMemberIn(int value) {
  const int slot = value - kCellFallen;
  return slot >= 0 && slot < 10 ? slot : -1;
}

// The fallen-ally rule: the actor casts the revival.
bool RevivalAim() {
  const int actor = Game.ActingSlot;
  if (actor < 0 || actor >= kBattleSlotCount) return false;
  return Battle.BattleCommand[size_t(actor)] == kMagicCommand && Battle.BattleParam[size_t(actor)] == kRevivalSpell;
}

GridPoint CellOfSlot(int slot) {
  if (slot < 0 || slot >= kBattleSlotCount) return {};
  return {Battle.SlotX[size_t(slot)] / kGridCell, Battle.SlotY[size_t(slot)] / kGridCell};
}

template <typename Visit>
void ForEachCovered(GridPoint centre, Visit visit) {
  for (int c = 0; c < kGridRuleColumns; ++c) {
    for (int r = 0; r < kGridRuleRows; ++r) {
      const int weight = PatternWeight(centre.column, centre.row, c, r);
      if (weight > 0) visit(GridCell(c, r), weight);
    }
  }
}

void SetHitFlags(GridPoint centre, bool revival) {
  ForEachCovered(centre, [&](int value, int) {
    if (const int slot = TargetUnitIn(value); slot >= 0) Battle.HitFlags[size_t(slot)] = 1;
    if (const int slot = FallenMemberIn(value); revival && slot >= 0) Battle.HitFlags[size_t(slot)] = 1;
  });
}

struct Score {
  int hits = 0;
  int weight = 0;
};

Score ScoreAt(GridPoint centre, bool revival) {
  // A unit spanning several covered cells is one hit but adds the weight of each cell: weights 3
  // and 2 give 1 hit and weight 5. A body under a revival adds its 99 hits once and no weight.
  std::array<bool, kBattleSlotCount> counted{};
  std::array<bool, 10> fallen_counted{};
  Score score;
  ForEachCovered(centre, [&](int value, int weight) {
    if (const int slot = TargetUnitIn(value); slot >= 0) {
      score.weight += weight;
      if (!counted[size_t(slot)]) score.hits += 1;
      counted[size_t(slot)] = true;
    } else if (const int body = FallenMemberIn(value); revival && body >= 0) {
      if (!fallen_counted[size_t(body)]) score.hits += kFallenWeighs;
      fallen_counted[size_t(body)] = true;
    }
  });
  return score;
}

bool CentreHoldsTarget(GridPoint p, bool with_fallen) {
  const int value = GridCell(p.column, p.row);
  return TargetUnitIn(value) >= 0 || (with_fallen && FallenMemberIn(value) >= 0);
}

// --- the cursor shape on the main form ---

plat::ctl::Shape* CursorShape() { return FormControl(fc::BDL); }

std::optional<GridPoint> CursorShapeCell() {
  const plat::ctl::Shape* shape = CursorShape();
  // A parked shape yields no cell, which leaves the automatic centre in force. Otherwise the
  // screen origin is taken off first: with an origin of 10, Left 250 is pixel 240, column 6.
  if (!shape || shape->Left() == kNoTarget) return std::nullopt;
  return GridPoint{(shape->Left() - Gfx.ScreenOriginX) / kGridCell, (shape->Top() - Gfx.ScreenOriginY) / kGridCell};
}

void MoveCursorShape(int x, int y) {
  if (plat::ctl::Shape* shape = CursorShape()) shape->SetBounds(x, y, shape->Width(), shape->Height());
}

void PlaceCursorShapeOnTarget() {
  MoveCursorShape(Battle.TargetX + Gfx.ScreenOriginX, Battle.TargetY + Gfx.ScreenOriginY);
}

void ParkCursorShape() { MoveCursorShape(kNoTarget, kNoTarget); }

// --- drawing ---

void PrepareHighlightTiles() {
  // WorkBitmap also receives unit pictures, so the tiles are painted anew on each call.
  plat::Bitmap& tiles = Gfx.WorkBitmap;
  tiles.Resize(2 * kTile, 2 * kTile);
  plat::FillPixels(tiles, 0, 0, kTile, kTile, plat::PixelRGB(0, 157, 255));
  plat::FillPixels(tiles, 0, kTile, kTile, kTile, plat::PixelRGB(0, 79, 127));
}

void DimIntoLayerB() {
  plat::Blit(Gfx.LayerB, 0, 0, kScreenWidth, kScreenHeight, Gfx.BackBuffer, 0, 0, plat::SRCCOPY);
  plat::Bitmap& b = Gfx.LayerB;
  for (int y = 0; y < b.Height(); ++y) {
    uint32_t* row = b.Row(y);
    // The mask keeps only the bits of 160 in each channel: 255 becomes 160, 200 becomes 128 and
    // 100 becomes 32.
    for (int x = 0; x < b.Width(); ++x) row[x] &= kDimGrey;
  }
}

void FrameWaits() {
  FrameWait80();
  FrameWait45();
  FrameWait45();
}

// The pattern travels from the actor to the centre in five steps.
void TravelToCentre(GridPoint centre) {
  const GridPoint actor = CellOfSlot(Game.ActingSlot);
  // The halves truncate, but the third and fifth steps use the exact centre, so no error remains.
  // From (12, 4) to (5, 8) the pattern stands at (12, 4), (9, 4), (5, 4), (5, 6) and (5, 8).
  const int dx = (centre.column - actor.column) / 2;
  const int dy = (centre.row - actor.row) / 2;
  const GridPoint steps[] = {actor,
                             {actor.column + dx, actor.row},
                             {centre.column, actor.row},
                             {centre.column, actor.row + dy},
                             centre};
  ResetFrameClock();
  for (const GridPoint step : steps) {
    if (Quitting()) return;
    DrawAreaAt(step.column, step.row);
    FrameWaits();
  }
}

void SetEffectCell(GridPoint p) {
  Battle.EffectCellX = p.column;
  Battle.EffectCellY = p.row;
}

// The boss of a boss battle is the only target on its side, whatever the shape.
void AimAtTheBoss() {
  // Each call puts the target back to pixel 240, 200, so steering cannot move the aim off the
  // boss.
  Battle.HitFlags[kBossSlot] = 1;
  SetEffectCell(kBossCentre);
  Battle.TargetX = kBossCentre.column * kGridCell;
  Battle.TargetY = kBossCentre.row * kGridCell;
}

}  // namespace

// Tries each centre up to column 14, row 10. More hits win, then more weight, then a centre on a
// target: 2 hits with weight 7 beat 2 with weight 5, and 3 hits with weight 4 beat both. For a
// cursor aim at the enemies an equal hit count is enough, whatever the weight, so the last such
// centre stays.
GridPoint AutomaticCentre(bool revival) {
  const bool enemy_side = Side() == kEnemySide;
  const bool with_fallen = !enemy_side && revival;
  Score best;
  GridPoint best_centre{0, 0};
  for (int i = 0; i <= kAutoLastColumn; ++i) {
    // Outside that cursor case a full tie keeps the earlier centre, so the direction decides: the
    // lower column for enemies, the higher one for the party.
    const int cx = enemy_side ? i : kAutoLastColumn - i;
    for (int cy = 0; cy <= kAutoLastRow; ++cy) {
      const GridPoint centre{cx, cy};
      const Score s = ScoreAt(centre, revival);
      const bool replaces =
          s.hits > best.hits || (enemy_side && s.hits == best.hits && Kind() == kKindCursor) ||
          (s.hits == best.hits && s.weight > best.weight) ||
          (s.hits == best.hits && s.weight == best.weight && !CentreHoldsTarget(best_centre, false) &&
           CentreHoldsTarget(centre, with_fallen));
      if (replaces) {
        best = s;
        best_centre = centre;
      }
    }
  }
  return best_centre;
}

void DrawAreaAt(int column, int row) {
  plat::Bitmap& screen = Gfx.BackBuffer;
  plat::Blit(screen, 0, 0, kScreenWidth, kScreenHeight, Gfx.SavedScreen, 0, 0, plat::SRCCOPY);
  for (int c = 0; c < kGridRuleColumns; ++c) {
    for (int r = 0; r < kGridRuleRows; ++r) {
      if (PatternWeight(column, row, c, r) == 0) {
        plat::Blit(screen, kGridCell * c, kGridCell * r, kGridCell, kGridCell, Gfx.LayerB, kGridCell * c,
                   kGridCell * r, plat::SRCCOPY);
      }
    }
  }
  // A second loop is needed because the rims reach two pixels into neighbouring cells, and dimming
  // those afterwards would wipe them out.
  for (int c = 0; c < kGridRuleColumns; ++c) {
    for (int r = 0; r < kGridRuleRows; ++r) {
      if (PatternWeight(column, row, c, r) == 0) continue;
      const int x = kGridCell * c, y = kGridCell * r;
      // The dark tile reaches two pixels beyond the cell and the lighter one a single pixel.
      // Copying the saved cell back over the middle leaves just the rim.
      plat::Blit(screen, x - 2, y - 2, 44, 44, Gfx.WorkBitmap, 0, kTile, plat::SRCPAINT);
      plat::Blit(screen, x - 1, y - 1, 42, 42, Gfx.WorkBitmap, 0, 0, plat::SRCPAINT);
      plat::Blit(screen, x, y, kGridCell, kGridCell, Gfx.SavedScreen, x, y, plat::SRCCOPY);
    }
  }
  PresentBackBuffer();
}

void SelectEffectArea() {
  if (Quitting()) return;
  PrepareHighlightTiles();
  const bool revival = RevivalAim();
  const int mode = Battle.TargetingMode;
  // While the player steers, the back buffer already shows a dimmed area, so dimming it again
  // would spoil LayerB. Modes -1 and 2 rely on the clean copy that SelectTargetWithCursor saved,
  // hence SaveScreen in mode 0 alone.
  if (mode != 1) {
    DimIntoLayerB();
    Battle.KeepSavedScreen = 1;
    Battle.HitFlags.fill(0);
    if (mode == 0) SaveScreen();
  }
  if (Game.BossKind != 0 && Side() == kEnemySide) {
    AimAtTheBoss();
    return;
  }
  BuildAreaPattern(Game.Action.AreaShape);
  if (mode == 1) {
    plat::FillPixels(Gfx.LayerA, 0, 0, Gfx.LayerA.Width(), Gfx.LayerA.Height(), kDimGrey);
    DrawAreaAt(Battle.TargetX / kGridCell, Battle.TargetY / kGridCell);
    return;
  }
  GridPoint draw_at;
  if (Game.Action.AreaShape == kWholeField) {
    draw_at = CellOfSlot(Game.ActingSlot);
    SetEffectCell(draw_at);
  } else {
    if (Kind() == kKindOwnSide || Kind() == kKindOpposingSide || Kind() == kKindCursor) {
      SetEffectCell(AutomaticCentre(revival));
    }
    // The default aim is handed to the cursor in pixels. The hit flags stay cleared, since the
    // player may still move it.
    if (mode == -1) {
      Battle.TargetX = Battle.EffectCellX * kGridCell;
      Battle.TargetY = Battle.EffectCellY * kGridCell;
      return;
    }
    Battle.TargetCursorActive = 0;
    const std::optional<GridPoint> cursor = CursorShapeCell();
    // A shape that is not parked overrides the search, so it has to be parked wherever the
    // automatic centre should hold.
    if (cursor) SetEffectCell(*cursor);
    if (mode == 2 || Kind() == kKindCursor) {
      draw_at = cursor.value_or(GridPoint{kNoTarget / kGridCell, kNoTarget / kGridCell});
    } else {
      draw_at = {Battle.EffectCellX, Battle.EffectCellY};
      TravelToCentre(draw_at);
    }
  }
  if (Kind() != kKindCursor) DrawAreaAt(draw_at.column, draw_at.row);
  SetHitFlags({Battle.EffectCellX, Battle.EffectCellY}, revival);
  WaitMs(500);
  RedrawCaptionGrid();
}

void SelectTargetWithCursor() {
  if (Quitting()) return;
  SaveScreen();
  // This pass must come first: it builds LayerB and the default aim that the redraws in mode 1
  // need.
  Battle.TargetingMode = -1;
  SelectEffectArea();
  PlaceCursorShapeOnTarget();
  BringGameToFront();
  // The pointer lands on the middle of the aimed cell, so a click without a move hits it.
  if (Game.ScenarioVars[sv::OptMouseToTarget] == 1) MovePointerToGamePoint(Battle.TargetX + 20, Battle.TargetY + 20);
  Battle.TargetingMode = 1;
  Battle.TargetCursorActive = 1;
  SelectEffectArea();
  Battle.TargetingStep = 0;
  WaitOneMessage();
  WaitMenuResult();
  if (Quitting()) return;
  Battle.TargetCursorActive = 0;
  // A confirm has set mode 2 by now, so a 1 left here means the wait ended without one.
  if (Battle.TargetingMode == 1) Battle.TargetingMode = 0;
  PlaceCursorShapeOnTarget();
  if (Battle.TargetX == kNoTarget) Battle.TargetingMode = 0;
  ShowMessageLine("");
  // Takes the highlight off, so that the next SelectEffectArea dims a clean picture.
  RestoreScreen();
}

bool SteerTargetCursor(const TInputBlock& keys) {
  // False means the keys were not looked at. The busy mark turns away a second entry while the
  // redraw and its waits below are running.
  if (Battle.TargetingMode == 0 || Session.MenuResult == 1 || Battle.TargetingStep == kCursorBusy) return false;
  Battle.TargetingStep = kCursorBusy;
  // One axis at its edge blocks the whole step, so a diagonal move at x 560 does not slide along
  // the border. The limits 560 and 400 are column 14 and row 10, the last ones the automatic
  // search tries.
  const bool leaves_grid = (keys.MoveDX < 0 && Battle.TargetX <= 0) ||
                           (keys.MoveDX > 0 && Battle.TargetX >= kCursorRight) ||
                           (keys.MoveDY < 0 && Battle.TargetY <= 0) ||
                           (keys.MoveDY > 0 && Battle.TargetY >= kCursorBottom);
  // Cancel is tested first, so with both keys pressed the aim is dropped. Either one sets
  // MenuResult to 1, after which further calls return false.
  if (keys.Cancel != 0) {
    ParkCursorShape();
    Battle.TargetX = Battle.TargetY = kNoTarget;
    Session.MenuResult = 1;
  } else if (keys.Confirm != 0) {
    Session.MenuResult = 1;
    Battle.TargetingMode = 2;
  } else if (!leaves_grid && (keys.MoveDX != 0 || keys.MoveDY != 0)) {
    Battle.TargetX += kGridCell * keys.MoveDX;
    Battle.TargetY += kGridCell * keys.MoveDY;
    Timing.ForceWaitOnce = 1;
    ResetFrameClock();
    SelectEffectArea();
    FrameWait80();
    FrameWait45();
  }
  Battle.TargetingStep = 0;
  return true;
}

void ParkTargetCursor() { ParkCursorShape(); }
