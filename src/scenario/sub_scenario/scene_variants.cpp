// The sub-scenario runner's pictures, captions and scenes: a battle's story
// lines and a help page draw at view pixels of their own and aim the effect
// scenes through the battle slots.
#include <algorithm>
#include <string>

#include "battle/screen/captions.h"
#include "battle/state.h"
#include "data/state.h"
#include "effects/dispatcher.h"
#include "engine/graphics/graphics_state.h"
#include "engine/graphics/overlay.h"
#include "engine/graphics/pictures.h"
#include "engine/graphics/present.h"
#include "engine/ports.h"
#include "engine/timing/frame_clock.h"
#include "platform/canvas.h"
#include "platform/raster.h"
#include "scenario/field/field_state.h"
#include "scenario/interpreter/command_registry.h"
#include "scenario/interpreter/script_args.h"
#include "scenario/state.h"

namespace {

using plat::Blit;

constexpr int kCell = 40;
constexpr int kSceneActor = 9;    // the battle slot a script's scene acts from
constexpr int kSceneTarget = 19;  // and the one it reaches
constexpr int kPictureTop = 40;   // a picture page's pictures start below the button strip

// The picture of `name` in WorkBitmap, its region (sx, sy, w, h) copied to
// (x, y) with the overlay on it unless PictureOverlayOff is 1.
void PictureRegion(ScriptArgs& args, bool mirrored) {
  const std::string name = args.Text();
  const int x = args.Strict();
  const int y = args.Strict();
  const int w = args.Strict();
  const int h = args.Strict();
  const int sx = args.Strict();
  const int sy = args.Strict();
  if (!LoadPicture(name)) return;
  plat::Bitmap& picture = Gfx.WorkBitmap;
  if (mirrored) plat::MirrorRect(picture, 0, 0, picture.Width(), picture.Height());
  Blit(Gfx.BackBuffer, x, y, w, h, picture, sx, sy, plat::SRCCOPY);
  if (Scenario.PictureOverlayOff != 1) ApplyOverlay(x, y, w, h);
}

}  // namespace

namespace cmd {

// GM > x > y: the heart's pulse on a cell of the game area, counted from its
// top-left corner whatever the view.
CommandResult SubSceneOnViewCell(ScriptArgs& args) {
  const int x = args.Strict();
  const int y = args.Strict();
  SetSlotRect(0, kCell * x, kCell * y, kCell, kCell);
  Game.ActingSlot = 0;
  PlayEffect(Effect::HeartPulse);
  return CommandResult::Continue;
}

// NP > battle slot: the pulse at that slot's place.
CommandResult SubSceneOnSlot(ScriptArgs& args) {
  const int slot = args.Strict();
  if (slot < 0 || slot >= kBattleSlotCount) return CommandResult::Continue;
  Game.ActingSlot = slot;
  Battle.SlotW[size_t(slot)] = kCell;
  Battle.SlotH[size_t(slot)] = kCell;
  PlayEffect(Effect::HeartPulse);
  return CommandResult::Continue;
}

// NE > name > x > y: a whole picture below the button strip.
CommandResult SubPictureAtOwnSize(ScriptArgs& args) {
  const std::string name = args.Text();
  const int x = args.Strict();
  const int y = args.Strict();
  if (!LoadPicture(name)) return CommandResult::Continue;
  const plat::Bitmap& picture = Gfx.WorkBitmap;
  Blit(Gfx.BackBuffer, x, y + kPictureTop, picture.Width(), picture.Height(), picture, 0, 0, plat::SRCCOPY);
  return CommandResult::Continue;
}

// NU > name > x > y > width > height > sx > sy
CommandResult SubPictureRegion(ScriptArgs& args) {
  PictureRegion(args, false);
  return CommandResult::Continue;
}

// PG: the same from the picture mirrored left to right.
CommandResult SubMirroredPictureRegion(ScriptArgs& args) {
  PictureRegion(args, true);
  return CommandResult::Continue;
}

// NW > scene > x > y > ex > ey: a scene from a place to a target; a y of
// three characters gives view pixels, anything else map cells.
CommandResult SubSceneAtPlace(ScriptArgs& args) {
  const int scene = args.Strict();
  int x = args.Strict();
  const std::string y_text = args.Text();
  int y = StrictNumber(y_text);
  const int ex = args.Strict();
  const int ey = args.Strict();
  const bool pixels = y_text.size() == 3;
  Game.ActingSlot = kSceneActor;
  if (!pixels) {
    x = (x - Field.ViewX) * kCell;
    y = (y - Field.ViewY) * kCell;
  }
  SetSlotRect(kSceneActor, x, y, kCell, kCell);
  Battle.HitFlags[kSceneTarget] = 1;
  Game.Action.TargetSide = 10;
  Battle.EffectCellX = pixels ? ex / kCell : ex - Field.ViewX;
  Battle.EffectCellY = pixels ? ey / kCell : ey - Field.ViewY;
  SetSlotRect(kSceneTarget, kCell * Battle.EffectCellX, kCell * Battle.EffectCellY, kCell, kCell);
  PlayEffect(Effect(scene));
  return CommandResult::Continue;
}

}  // namespace cmd
