// The low spell levels' scenes on every hit unit: a flame dome, a bolt, a
// healing glow, sleep bubbles, poison, strength rings, slashes, a spark, a
// death cross, poison rain and a lightning column. Frames accumulate on the
// screen unless a scene restores it; PlayEffect cleans up afterwards.
#include <utility>

#include "data/random.h"
#include "effects/effect_table.h"
#include "effects/scene_frame.h"
#include "effects/unit_hits/hit_sprites.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/graphics_state.h"
#include "engine/graphics/picture_load.h"
#include "engine/graphics/pictures.h"
#include "engine/graphics/present.h"
#include "platform/raster.h"

namespace {

constexpr int kSprite = kRingSpriteSize;
constexpr int kBattleArea = 400;  // the battle field above the status bar

// The background of the MERGEPAINT sprites: that operation ORs the inverted source onto the
// target, so white adds nothing and cyan (0, 255, 255) adds pure red.
uint32_t White() { return plat::ColorRef(255, 255, 255); }

// The dome of the fire spell on white, shown inverted: a red-to-pink dome.
void DrawFireDomeSprite() {
  const uint32_t colours[] = {plat::ColorRef(0, 255, 255), plat::ColorRef(0, 128, 128), plat::ColorRef(0, 64, 64)};
  const int radii[] = {40, 35, 30};
  FillBox(Gfx.LayerA, 0, 0, kSprite - 1, kSprite - 1, White());
  FillBox(Gfx.LayerB, 0, 0, kSprite - 1, kSprite - 1, White());
  constexpr double kFlat = 0.3;
  // From the largest radius down, so each smaller ellipse paints over the middle of the last.
  // Inverted, the colours become (255, 0, 0), (255, 127, 127) and (255, 191, 191).
  for (int n = 0; n < 3; ++n) {
    FillEllipse(Gfx.LayerA, kSprite / 2, kSprite / 2, radii[n], colours[n], 1.0);
    FillEllipse(Gfx.LayerB, kSprite / 2, kSprite / 2, radii[n], colours[n], kFlat);
  }
  // The flattened lower half replaces the round one, which leaves a half circle standing on a
  // shallow curved base.
  plat::Blit(Gfx.LayerA, 0, kSprite / 2, kSprite, kSprite / 2, Gfx.LayerB, 0, kSprite / 2, plat::SRCCOPY);
}

// A bubble grown on one point through `sizes` frames, each presented.
bool GrowBubble(const plat::Bitmap& sprite, int cx, int cy, int frames, int first, int step, uint32_t rop,
                FramePeriod period) {
  // The sizes run first, first + step and so on, e.g. 1, 11, 21. Nothing is restored between them,
  // so the sprites pile up, and false tells the caller to end its own loops.
  for (int f = 0; f < frames; ++f) {
    DrawScaledRing(Gfx.BackBuffer, sprite, 0, 0, cx, cy, first + step * f, rop);
    if (!NextFrame(period)) return false;
  }
  return true;
}

}  // namespace

void PlayFireDome() {
  DrawFireDomeSprite();
  plat::Blit(Gfx.SceneSave, 0, 0, kScreenWidth, kBattleArea, Gfx.BackBuffer, 0, 0, plat::SRCCOPY);
  RunPhase(6, FramePeriod::Ms80, [](int frame) {
    const int i = frame + 1;
    plat::Blit(Gfx.BackBuffer, 0, 0, kScreenWidth, kBattleArea, Gfx.SceneSave, 0, 0, plat::SRCCOPY);
    ForEachHitSlot([&](const UnitBox& u) {
      // The sprite's middle row stays 10 px above the unit's bottom edge while the size grows from
      // 20 to 120: at i = 3 the 60-px square starts 40 px above that edge. The battle area is
      // restored first, so just the current dome shows.
      plat::StretchBlit(Gfx.BackBuffer, u.centre_x - 10 * i, u.y + u.height - 10 * i - 10, 20 * i, 20 * i, Gfx.LayerA,
                        0, 0, kSprite, kSprite, plat::MERGEPAINT);
    });
  });
  Hold(500);
}

void PlayPlasmaBolt() {
  constexpr int kPieceW = 20, kPieceH = 40;
  plat::Bitmap& piece = Gfx.LayerA;
  // Nested stripes, widest first. Inverted by MERGEPAINT they go from dark blue (0, 0, 127) at the
  // edges through (0, 0, 255) and (127, 127, 255) to a pale (191, 191, 255) in the core.
  FillBox(piece, 0, 0, kPieceW - 1, kPieceH - 1, plat::ColorRef(255, 255, 128));
  FillBox(piece, 3, 0, 17, kPieceH - 1, plat::ColorRef(255, 255, 0));
  FillBox(piece, 6, 0, 14, kPieceH - 1, plat::ColorRef(128, 128, 0));
  FillBox(piece, 9, 0, 11, kPieceH - 1, plat::ColorRef(64, 64, 0));
  ResetFrameClock();
  bool going = true;
  ForEachHitSlot([&](const UnitBox& u) {
    // Index of the last whole piece above the unit's bottom edge: a bottom at 230 gives 190 / 40 =
    // 4, so five pieces reach down to y 200.
    const int last = (u.y + u.height - kPieceH) / kPieceH;
    for (int k = 0; going && k <= last; ++k) {
      plat::Blit(Gfx.BackBuffer, u.centre_x - 5 + Random(10), kPieceH * k, kPieceW, kPieceH, piece, 0, 0,
                 plat::MERGEPAINT);
      going = NextFrame(FramePeriod::Ms65);
    }
  });
  if (going) Hold(800);
}

void PlayHealingGlow() {
  BuildHealingSizeSheet(kScreenHeight);
  CopyScreen(Gfx.SceneSave, Gfx.SceneBackdrop);
  RunPhase(12, FramePeriod::Ms65, [](int frame) {
    // Each frame's size is one of the twelve cells of the sheet, 10 at frame 0 to 120 at frame 11,
    // so nothing is scaled while the scene runs.
    const int size = 10 * (frame + 1);
    RestoreFromSceneSave();
    ForEachHitSlot([&](const UnitBox& u) {
      DrawHealingSize(Gfx.BackBuffer, u.centre_x - size / 2, u.centre_y - size / 2, size);
    });
  });
  Hold(300);
}

void PlaySleepBubbles() {
  // Inverted by MERGEPAINT, the greens turn to purples, from (127, 0, 127) outside to (255, 0,
  // 255) inside.
  DrawRingSprite(Gfx.LayerA, 0, 0, 40, 35, 30, plat::ColorRef(128, 255, 128), plat::ColorRef(64, 255, 64),
                 plat::ColorRef(0, 255, 0), White());
  ResetFrameClock();
  bool going = true;
  for (int round = 0; going && round < 5; ++round) {
    ForEachHitSlot([&](const UnitBox& u) {
      // The callback returns nothing and so cannot end the walk over the units; after a quit it
      // leaves at once for those that remain.
      if (!going) return;
      const int x = u.x + Random(u.width), y = u.y + Random(u.height);
      going = GrowBubble(Gfx.LayerA, x, y, 2 + Random(3), 1, 10, plat::MERGEPAINT, FramePeriod::Ms65);
    });
  }
  if (going) Hold(500);
}

void PlayPoisonDots() {
  plat::Bitmap& disc = Gfx.SceneSave;  // scratch here
  FillBox(disc, 0, 0, kSprite - 1, kSprite - 1, White());
  FillEllipse(disc, kSprite / 2, kSprite / 2, 40, plat::ColorRef(255, 64, 255), 1.0);
  ResetFrameClock();
  bool going = true;
  for (int round = 0; going && round < 6; ++round) {
    ForEachHitSlot([&](const UnitBox& u) {
      if (!going) return;
      // Stretching the disc over the full u.width x u.height area also wipes the dots drawn there
      // for the unit before.
      plat::StretchBlit(Gfx.LayerA, 0, 0, u.width, u.height, disc, 0, 0, kSprite, kSprite, plat::SRCCOPY);
      // The dots scatter over 600 x 400, but just the unit's box is cut out: for an 80x80 unit
      // about 5 of the 201 centres fall inside.
      for (int n = 0; n < 201; ++n) {
        const int r = Random(12), x = Random(kScreenWidth), y = Random(kBattleArea);
        FillEllipse(Gfx.LayerA, x, y, r, plat::ColorRef(255, 128, 255), 1.0);
      }
      // The unit is composed off screen from the backdrop and copied over in one go, so each
      // round's dots replace those of the last round.
      plat::Blit(Gfx.WorkBitmap, 0, 0, u.width, u.height, Gfx.SceneBackdrop, u.x, u.y, plat::SRCCOPY);
      plat::Blit(Gfx.WorkBitmap, 0, 0, u.width, u.height, Gfx.LayerA, 0, 0, plat::MERGEPAINT);
      plat::Blit(Gfx.BackBuffer, u.x, u.y, u.width, u.height, Gfx.WorkBitmap, 0, 0, plat::SRCCOPY);
      going = NextFrame(FramePeriod::Ms125);
    });
  }
  if (going) Hold(800);
}

void PlayStrengthRings() {
  plat::Bitmap& ring = Gfx.LayerA;
  RunPhase(6, FramePeriod::Ms80, [&](int frame) {
    FillBox(ring, 0, 0, kSprite - 1, kSprite - 1, White());
    // A filled disc of radius 10 up to 50, which just fits the sprite. Its inverse (119, 0, 0) is
    // ORed, so a larger disc over a smaller one does not brighten the overlap.
    FillEllipse(ring, kSprite / 2, kSprite / 2, 10 + 8 * frame, plat::ColorRef(136, 255, 255), 1.0);
    ForEachHitSlot([&](const UnitBox& u) {
      plat::Blit(Gfx.BackBuffer, u.centre_x - kSprite / 2, u.centre_y - kSprite / 2, kSprite, kSprite, ring, 0, 0,
                 plat::MERGEPAINT);
    });
  });
  // Two frames with nothing drawn: a pause at the same pace before the streaks.
  RunPhase(2, FramePeriod::Ms80, [](int) {});
  // LayerA turns from a sprite into a solid sheet, red once inverted, from which streaks of
  // varying size are cut. The streaks are not restored away and gather on the units.
  FillBox(Gfx.LayerA, 0, 0, kScreenWidth - 1, kScreenHeight - 1, plat::ColorRef(0, 255, 255));
  RunPhase(21, FramePeriod::Ms80, [](int) {
    ForEachHitSlot([&](const UnitBox& u) {
      const int w = Random(4), h = Random(u.height);
      const int x = u.x - 20 + Random(u.width + 40);
      const int y = u.y + u.height / 4 + Random(u.height) / 2;
      plat::Blit(Gfx.BackBuffer, x, y, w, h, Gfx.LayerA, 0, 0, plat::MERGEPAINT);
    });
  });
  Hold(800);
}

// The slash frames come from the picture the scene names; without it the
// work bitmap's content is cut as it is.
void PlayTripleSlash() {
  LoadPictureResource("Magic01.bmp");
  FillBox(Gfx.LayerA, 0, 0, kScreenWidth - 1, kScreenHeight - 1, plat::ColorRef(255, 255, 0));
  constexpr int kCut = 40;
  // `place` gives the top-left corner of the 40x40 cut for frame i, and `sy` the row of the
  // picture it is taken from. The cuts stay on the screen, so a slash lengthens frame by frame.
  auto slash = [](int frames, int sy, auto place) {
    RunPhase(frames, FramePeriod::Ms65, [&](int i) {
      ForEachHitSlot([&](const UnitBox& u) {
        const ScenePoint p = place(u, i);
        plat::Blit(Gfx.BackBuffer, p.x, p.y, kCut, kCut, Gfx.WorkBitmap, 0, sy, plat::SRCPAINT);
      });
    });
  };
  auto yellow_screen = [](int ms) {
    CopyScreen(Gfx.BackBuffer, Gfx.LayerA);
    PresentBackBuffer();
    return Hold(ms);
  };
  slash(5, 0, [](const UnitBox& u, int i) { return ScenePoint{u.centre_x + 20 * i - 60, u.centre_y + 20 * i - 61}; });
  // The backdrop now includes the first slash, and both later restores return to this picture
  // after the yellow screen has covered the back buffer.
  CopyScreen(Gfx.SceneBackdrop, Gfx.BackBuffer);
  if (!yellow_screen(130)) return;
  RestoreFromBackdrop();
  slash(5, 40, [](const UnitBox& u, int i) { return ScenePoint{u.centre_x - 20 * i + 20, u.centre_y + 20 * i - 61}; });
  if (!yellow_screen(130)) return;
  RestoreFromBackdrop();
  slash(11, 80, [](const UnitBox& u, int i) { return ScenePoint{u.centre_x - 20 * i + 80, u.centre_y - 21}; });
  if (!NextFrame(FramePeriod::Ms65)) return;
  yellow_screen(195);
}

void PlayNuclearSpark() {
  DrawNuclearRing(Gfx.LayerA);
  // The flash is given LayerB because the frames below still need the ring in LayerA.
  Flash(Gfx.LayerB, plat::ColorRef(0, 0, 128));
  RunPhase(6, FramePeriod::Ms80, [](int k) {
    ForEachHitSlot([&](const UnitBox& u) {
      DrawScaledRing(Gfx.BackBuffer, Gfx.LayerA, 0, 0, u.centre_x, u.centre_y, 2 * (1 + 10 * k), plat::SRCPAINT);
    });
  });
  Hold(500);
}

void PlayDeathCross() {
  plat::Bitmap& cross = Gfx.LayerA;
  FillBox(cross, 0, 0, kSprite - 1, kSprite - 1, White());
  // Cyan on white turns into a red cross under MERGEPAINT, with nothing drawn round it.
  DrawThickLine(cross, 0, 0, kSprite, kSprite, plat::ColorRef(0, 255, 255), 10);
  DrawThickLine(cross, kSprite, 0, 0, kSprite, plat::ColorRef(0, 255, 255), 10);
  RunPhase(8, FramePeriod::Ms80, [&](int k) {
    const int s = 1 + 8 * k;
    ForEachHitSlot([&](const UnitBox& u) {
      DrawScaledRing(Gfx.BackBuffer, cross, 0, 0, u.centre_x, u.centre_y, 2 * s, plat::MERGEPAINT);
    });
  });
  Hold(600);
}

void PlayPoisonRain() {
  FillBox(Gfx.LayerA, 0, 0, kScreenWidth - 1, kScreenHeight - 1, plat::ColorRef(0, 80, 0));
  ResetFrameClock();
  for (int round = 0; round < 6; ++round) {
    ForEachHitSlot([&](const UnitBox& u) {
      const int w = 5 + Random(10), x = u.x + Random(u.width);
      plat::Blit(Gfx.BackBuffer, x, 0, w, u.y + u.height, Gfx.LayerA, 0, 0, plat::SRCPAINT);
      // Each streak is shown as soon as it is drawn, but the frame wait comes once a round and not
      // once a unit.
      PresentBackBuffer();
    });
    WaitFrame(FramePeriod::Ms65);
    if (Quitting()) return;
  }
  DrawCircleSprite(Gfx.LayerB, 0, 0, kSprite, {{40, plat::ColorRef(0, 191, 0)}}, 0);
  bool going = true;
  for (int round = 0; going && round < 4; ++round) {
    ForEachHitSlot([&](const UnitBox& u) {
      if (!going) return;
      const int x = u.x + Random(u.width), y = Random(u.y + u.height);
      const int e = Random(20);
      // Three frames a drop: with e = 4 the sizes 2 * j are 18, 22 and 26.
      for (int j = e + 5; going && j <= e + 10; j += 2) {
        DrawScaledRing(Gfx.BackBuffer, Gfx.LayerB, 0, 0, x, y, 2 * j, plat::SRCPAINT);
        going = NextFrame(FramePeriod::Ms80);
      }
    });
    if (going) WaitFrame(FramePeriod::Ms80);
    going = going && !Quitting();
  }
  if (going) Hold(500);
}

void PlayPlasmaColumn() {
  constexpr int kColumnW = 266, kColumnH = 400, kHalf = kColumnW / 2;
  LoadPictureResource("MAGIC07.JPG");
  const plat::Bitmap picture = Gfx.WorkBitmap;
  // LayerSheet collects the finished columns over the backdrop, so a unit's column stays while the
  // next one is built.
  CopyScreen(Gfx.LayerSheet, Gfx.SceneBackdrop);
  bool going = true;
  ForEachHitSlot([&](const UnitBox& u) {
    if (!going) return;
    const int x = u.centre_x - kHalf;
    plat::FillPixels(Gfx.LayerB, 0, 0, kScreenWidth, kScreenHeight, 0);
    plat::StretchBlit(Gfx.LayerB, x, 0, kColumnW, kScreenHeight, picture, 0, 0, picture.Width(), picture.Height(),
                      plat::SRCCOPY);
    // Both copies must be taken before rows are blanked. Within the battle area LayerA then keeps
    // the odd rows, SceneSave one row in four (3, 7, 11 and so on), and LayerB stays whole.
    CopyScreen(Gfx.LayerA, Gfx.LayerB);
    CopyScreen(Gfx.SceneSave, Gfx.LayerA);
    for (int row = 0; row <= kColumnH; row += 2) plat::FillPixels(Gfx.LayerA, 0, row, kScreenWidth, 1, 0);
    for (int k = 0; k <= 100; ++k) plat::FillPixels(Gfx.SceneSave, 0, 4 * k, kScreenWidth, 3, 0);
    // From sparse to full: the rows of each step include those of the step before, so ORing them
    // thickens the column without a restore.
    const std::pair<const plat::Bitmap*, int> steps[] = {{&Gfx.SceneSave, 240}, {&Gfx.LayerA, 320}, {&Gfx.LayerB, 160}};
    for (const auto& [column, ms] : steps) {
      plat::Blit(Gfx.BackBuffer, x, 0, kColumnW, kColumnH, *column, x, 0, plat::SRCPAINT);
      PresentBackBuffer();
      // The assignment is intended: it records a quit for the guard at the top of the callback and
      // leaves this unit at once.
      if (!(going = Hold(ms))) return;
    }
    plat::Blit(Gfx.LayerSheet, x, 0, kColumnW, kColumnH, Gfx.LayerB, x, 0, plat::SRCPAINT);
    CopyScreen(Gfx.BackBuffer, Gfx.LayerSheet);
  });
  if (going) Hold(600);
}
