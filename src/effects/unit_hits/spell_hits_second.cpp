// The middle spell levels' scenes on every hit unit: death marks, ice
// crystals, rising sparkles, the shield crescent, the healing column, the
// plasma strip, the silence seal, and the red flash of an ordinary hit.
#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "data/random.h"
#include "data/state.h"
#include "effects/effect_table.h"
#include "effects/scene_frame.h"
#include "effects/unit_hits/hit_sprites.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/graphics_state.h"
#include "engine/graphics/picture_load.h"
#include "engine/graphics/pictures.h"
#include "engine/graphics/present.h"
#include "engine/graphics/sprites.h"
#include "platform/raster.h"

namespace {

constexpr int kPictureSide = 200;  // the drawn square of the death mark and the crystal

// The picture's 200x200 square at (sx, sy) stretched to size x size with
// its top-left corner at (x, y), ORed.
void OrSquare(const plat::Bitmap& picture, int sx, int sy, int x, int y, int w, int h) {
  plat::StretchBlit(Gfx.BackBuffer, x, y, w, h, picture, sx, sy, kPictureSide, kPictureSide, plat::SRCPAINT);
}

// One sparkle scene: the texture rising 8 px a frame through the windows
// that `window` opens on each hit unit.
void RiseSparkles(void (*window)(plat::Bitmap& mask, const UnitBox& u)) {
  BuildSparkleTexture();
  // Texture row 8 * frame lands on the screen's top row, so the streaks climb 120 px by the last
  // frame. The texture has to stay in WorkBitmap until the phase ends.
  RunPhase(16, FramePeriod::Ms80, [&](int frame) {
    DrawSparklesThrough(Gfx.SceneBackdrop, 8 * frame, [&](plat::Bitmap& mask) {
      ForEachHitSlot([&](const UnitBox& u) { window(mask, u); });
    });
  });
  Hold(400);
}

void WhiteDisc(plat::Bitmap& mask, int x, int y, int r) { FillEllipse(mask, x, y, r, plat::ColorRef(255, 255, 255), 1.0); }

// Green rising to full in 2.55 steps of the disc before: the healing glow.
DiscColour HealingGreen(int i) { return {0, int(std::lrint(2.55 * i)), 0}; }

}  // namespace

void PlayDeathMark() {
  LoadPicture("Magic05");
  const plat::Bitmap picture = Gfx.WorkBitmap;
  const int first = Game.Action.TargetSide;
  // Ten slots from TargetSide on, one unit after another. The bounds check skips slots outside the
  // table, since the start is taken as it comes.
  for (int s = first; s < first + 10; ++s) {
    // Saved anew for each slot, so the finished mark of one unit belongs to the picture on which
    // the next one grows.
    CopyScreen(Gfx.SceneSave, Gfx.BackBuffer);
    if (s < 0 || s >= kBattleSlotCount || Battle.HitFlags[size_t(s)] != 1) continue;
    const UnitBox u = UnitBoxOf(s);
    RunPhase(12, FramePeriod::Ms80, [&](int i) {
      // Half the side, 1 at first and 78 at the last frame, so the mark grows from 2 to 156 px.
      // Each frame starts from the saved picture, or the smaller marks would show through.
      const int k = 1 + 7 * i;
      RestoreFromSceneSave();
      OrSquare(picture, 0, 0, u.centre_x - k, u.centre_y - k - 10, 2 * k, 2 * k);
    });
    if (Quitting()) return;
  }
  if (!Hold(700)) return;
  Flash(Gfx.LayerA, plat::ColorRef(255, 0, 0));
  Hold(100);
}

void PlayIceCrystal() {
  LoadPicture("Magic08");
  ResetFrameClock();
  bool going = true;
  ForEachHitSlot([&](const UnitBox& u) {
    if (!going) return;
    // Twice a whole number, so halving it centres the crystal exactly: an 80x60 unit gives 2 * (70
    // + 30) = 200.
    const int size = 2 * ((u.width + u.height) / 2 + 30);
    OrSquare(Gfx.WorkBitmap, 0, 0, u.centre_x - size / 2, u.centre_y - size / 2, size, size);
    PresentBackBuffer();
    // The crystal is already complete; five waits set it apart from the next unit's, and each of
    // them notices a quit.
    for (int f = 0; going && f < 5; ++f) {
      WaitFrame(FramePeriod::Ms80);
      going = !Quitting();
    }
  });
  if (going) Hold(800);
}

void PlaySparkleRise() {
  RiseSparkles([](plat::Bitmap& mask, const UnitBox& u) { WhiteDisc(mask, u.centre_x, u.centre_y, 50); });
}

void PlaySparkleColumn() {
  RiseSparkles([](plat::Bitmap& mask, const UnitBox& u) {
    WhiteDisc(mask, u.centre_x, u.centre_y, 60);
    // White from the top of the screen down to the unit's centre, with the disc as a round foot.
    // The box is about as wide as the disc and lines up with it when centre_x is u.x + 20.
    FillBox(mask, u.x - 40, 0, u.x + 80, u.centre_y, plat::ColorRef(255, 255, 255));
  });
}

void PlayShieldCrescent() {
  DrawCircleSprite(Gfx.LayerB, 0, 0, kRingSpriteSize, {{40, plat::ColorRef(127, 127, 0)}}, 0);
  RunPhase(12, FramePeriod::Ms80, [](int i) {
    // The sizes 2 * f run 2, 14, 26 up to 134. The same colour is ORed each time, so the overlap
    // stays even and just the rim advances.
    const int f = 6 * i + 1;
    ForEachHitSlot([&](const UnitBox& u) {
      DrawScaledRing(Gfx.BackBuffer, Gfx.LayerB, 0, 0, u.centre_x, u.centre_y - 10, 2 * f, plat::SRCPAINT);
    });
  });
  // The dark disc slides off towards the side the spell comes from.
  const int shadow_x = Game.Action.TargetSide == 0 ? 55 : 45;
  RunPhase(17, FramePeriod::Ms80, [&](int i) {
    // 16 * 16 would be 256, one over a channel's range, so the last frame takes 255. As the frames
    // are ORed without a restore, the grey builds up faster than g: over black, 16, 32, 64 and 128
    // have joined to 240 by i = 8.
    const int g = i == 16 ? 255 : 16 * i;
    plat::Bitmap& ball = Gfx.LayerA;
    FillBox(ball, 0, 0, kRingSpriteSize - 1, kRingSpriteSize - 1, 0);
    FillEllipse(ball, 50, 50, 50, plat::ColorRef(g, g, g), 1.0);
    // A black disc of the same radius, 5 px off centre, covers all but a lit crescent on the
    // opposite side.
    FillEllipse(ball, shadow_x, 50, 50, 0, 1.0);
    ForEachHitSlot([&](const UnitBox& u) {
      plat::StretchBlit(Gfx.BackBuffer, u.centre_x - 60, u.centre_y - 70, 120, 120, ball, 0, 0, kRingSpriteSize,
                        kRingSpriteSize, plat::SRCPAINT);
    });
  });
  Hold(400);
}

void PlayHealingColumn() {
  plat::Bitmap& glow = Gfx.LayerA;
  DrawSteppedDiscs(glow, 2, 98, HealingGreen);
  CopyScreen(Gfx.LayerB, Gfx.SceneBackdrop);
  // With COLORONCOLOR a shrinking stretch drops the surplus rows and columns instead of merging
  // their colours.
  Gfx.LayerB.canvas.StretchMode = plat::COLORONCOLOR;
  ForEachHitSlot([&](const UnitBox& u) {
    // Just the lower half of the glow, set below the unit's centre as the foot of the column. The
    // column stretched above it has the same 120 px width.
    plat::StretchBlit(Gfx.LayerB, u.centre_x - 60, u.centre_y, 120, 60, glow, 0, kGlowSize / 2, kGlowSize,
                      kGlowSize / 2, plat::SRCPAINT);
  });
  // The column: nested boxes in the glow's greens, bright in the middle.
  plat::Bitmap& column = Gfx.LayerD;
  plat::FillPixels(column, 0, 0, kScreenWidth, kScreenHeight, 0);
  for (int j = 0; j <= 98; j += 2) {
    // j = 0 would ask for HealingGreen(-2), which is -5 and no channel value, so the outermost box
    // takes the default colour.
    const DiscColour c = j == 0 ? DiscColour{} : HealingGreen(j - 2);
    FillBox(column, j, 0, kGlowSize - j, 600, plat::ColorRef(0, std::min(255, c.green), 0));
  }
  ForEachHitSlot([&](const UnitBox& u) {
    plat::StretchBlit(Gfx.LayerB, u.centre_x - 60, 0, 120, u.centre_y, column, 0, 0, kGlowSize, kGlowSize,
                      plat::SRCPAINT);
  });
  CopyScreen(Gfx.BackBuffer, Gfx.LayerB);
  // The picture with the finished columns but no sparkles, from which each frame below starts.
  CopyScreen(Gfx.SceneSave, Gfx.BackBuffer);
  PresentBackBuffer();

  constexpr int kSparkle = 100;
  DrawCircleSprite(Gfx.WorkBitmap, 0, 0, kSparkle,
                   {{40, plat::ColorRef(0, 63, 0)},
                    {35, plat::ColorRef(0, 127, 0)},
                    {30, plat::ColorRef(0, 255, 0)},
                    {25, plat::ColorRef(63, 255, 63)},
                    {20, plat::ColorRef(127, 255, 127)}},
                   0);
  Gfx.LayerSheet.Resize(kScreenWidth, 800);
  plat::FillPixels(Gfx.LayerSheet, 0, 0, kScreenWidth, 800, 0);
  ForEachHitSlot([&](const UnitBox& u) {
    for (int n = 0; n < 6; ++n) {
      const int size = 10 + Random(20);
      // Sparkles are placed in screen coordinates round the unit's centre, so frame 0 shows them
      // there; the growing source row then lifts them 15 px a frame.
      const int x = u.centre_x - 40 + Random(80), y = u.centre_y - 40 + Random(80);
      plat::StretchBlit(Gfx.LayerSheet, x, y, size, size, Gfx.WorkBitmap, 0, 0, kSparkle, kSparkle, plat::SRCPAINT);
    }
  });
  RunPhase(27, FramePeriod::Ms80, [](int frame) {
    RestoreFromSceneSave();
    plat::Blit(Gfx.BackBuffer, 0, 0, kScreenWidth, kScreenHeight, Gfx.LayerSheet, 0, 15 * frame, plat::SRCPAINT);
  });
  Hold(600);
}

void PlayPlasmaStrip() {
  constexpr int kStripW = 400, kStripH = 60, kHalf = 200;
  LoadPicture("Magic11");
  plat::Bitmap strip(kStripW, kStripH);
  plat::Blit(strip, 0, 0, kHalf, kStripH, Gfx.WorkBitmap, 0, 0, plat::SRCCOPY);
  plat::Blit(strip, kHalf, 0, kHalf, kStripH, Gfx.WorkBitmap, 0, 0, plat::SRCCOPY);
  // Flipping the left copy makes the two halves mirror each other at x 200.
  plat::MirrorRect(strip, 0, 0, kHalf, kStripH);

  // Blue is full from i = 43 and green from 64 while red still climbs, so the discs go from blue
  // towards white: i = 20 gives (50, 80, 120), i = 98 gives (245, 255, 255).
  DrawSteppedDiscs(Gfx.LayerA, 2, 98, [](int i) {
    return DiscColour{int(std::lrint(2.5 * i)), std::min(4 * i, 255), std::min(6 * i, 255)};
  });
  ForEachHitSlot([&](const UnitBox& u) {
    plat::Blit(Gfx.BackBuffer, u.centre_x - 100, u.centre_y - 100, kGlowSize, kGlowSize, Gfx.LayerA, 0, 0,
               plat::SRCPAINT);
  });
  PresentBackBuffer();
  CopyScreen(Gfx.SceneSave, Gfx.BackBuffer);

  constexpr int kSheetW = 800, kSheetH = 120;
  const int kept_every[] = {16, 8, 4, 2, 1};
  RunPhase(5, FramePeriod::Ms90, [&](int t) {
    Gfx.LayerSheet.Resize(kSheetW, kSheetH);
    // Stretched afresh each frame, because the blanking below destroys rows that a later frame
    // keeps.
    plat::StretchBlit(Gfx.LayerSheet, 0, 0, kSheetW, kSheetH, strip, 0, 0, kStripW, kStripH, plat::SRCCOPY);
    for (int row = 0; row < kSheetH; ++row) {
      // The multiples of kept_every[t] survive: 8 of the 120 rows at first, then 15, 30, 60 and
      // all. Each set contains the one before, so ORing fills the beam in.
      if (row % kept_every[t] != 0) plat::FillPixels(Gfx.LayerSheet, 0, row, kSheetW, 1, 0);
    }
    ForEachHitSlot([&](const UnitBox& u) {
      plat::Blit(Gfx.BackBuffer, u.centre_x - 400, u.centre_y - 46, kSheetW, kSheetH, Gfx.LayerSheet, 0, 0,
                 plat::SRCPAINT);
    });
  });
  if (!Hold(550)) return;
  // Saved with the beams on it: the tints below change the screen, and the restore brings this
  // picture back for the bolts.
  CopyScreen(Gfx.SceneSave, Gfx.BackBuffer);
  Flash(Gfx.LayerA, plat::ColorRef(63, 63, 0));
  if (!Hold(80)) return;
  Flash(Gfx.LayerA, plat::ColorRef(255, 255, 0));
  if (!Hold(80)) return;
  // FillPixels is given a PixelRGB value, where the drawing calls take a ColorRef.
  plat::FillPixels(Gfx.LayerA, 0, 0, kScreenWidth, kScreenHeight, plat::PixelRGB(63, 63, 0));
  plat::Blit(Gfx.LayerA, 0, 0, kScreenWidth, kScreenHeight, Gfx.SceneSave, 0, 0, plat::SRCPAINT);
  plat::Blit(Gfx.BackBuffer, 0, 0, kScreenWidth, kScreenHeight, Gfx.LayerA, 0, 0, plat::SRCPAINT);
  PresentBackBuffer();
  if (!Hold(80)) return;
  RestoreFromSceneSave();
  PresentBackBuffer();
  if (!Hold(80)) return;

  constexpr int kBoltW = 399, kBoltH = 600;
  LoadPicture("Magic07");
  Gfx.LayerSheet.Resize(kBoltW, kBoltH);
  plat::StretchBlit(Gfx.LayerSheet, 0, 0, kBoltW, kBoltH, Gfx.WorkBitmap, 0, 0, Gfx.WorkBitmap.Width(),
                    Gfx.WorkBitmap.Height(), plat::SRCCOPY);
  ResetFrameClock();
  for (int bolt = 0; bolt < 5; ++bolt) {
    // With EffectCellX 7 the left edge is 50 plus the random part, which spreads the middle of the
    // 399-px bolt round x 300, the middle of that 40-px column. The negative y varies which part
    // of the bolt is on screen.
    const int x = Battle.EffectCellX * 40 - 230 + Random(100), y = -Random(200);
    plat::Blit(Gfx.BackBuffer, x, y, kBoltW, kBoltH, Gfx.LayerSheet, 0, 0, plat::SRCPAINT);
    if (!NextFrame(FramePeriod::Ms125)) return;
  }
  Hold(600);
}

void PlaySilenceSeal() {
  LoadPicture("Magic13");
  const plat::Bitmap seal = Gfx.WorkBitmap;
  CopyScreen(Gfx.SceneSave, Gfx.SceneBackdrop);
  constexpr int kBubble = 40;
  DrawCircleSprite(Gfx.LayerA, 0, 0, kBubble, {{19, plat::ColorRef(127, 127, 127)}}, 0);
  ResetFrameClock();
  bool going = true;
  for (int round = 0; going && round < 2; ++round) {
    ForEachHitSlot([&](const UnitBox& u) {
      const int x = u.x + Random(u.width), y = u.y + Random(u.height);
      const int sizes = 3 + Random(4);
      for (int f = 0; going && f < sizes; ++f) {
        // The bubble grows through sizes 1, 11, 21 and so on without a restore. After a quit the
        // loop condition keeps the remaining units from drawing.
        DrawSized(Gfx.BackBuffer, Gfx.LayerA, 0, 0, kBubble, kBubble, x, y, 10 * f + 1, plat::SRCPAINT);
        going = NextFrame(FramePeriod::Ms80);
      }
    });
  }
  if (!going || !Hold(300)) return;
  // Takes the bubbles off again: SceneSave was filled from the backdrop before they were drawn.
  RestoreFromSceneSave();
  PresentBackBuffer();
  if (!Hold(500)) return;
  RunPhase(5, FramePeriod::Ms80, [&](int i) {
    // The seal grows from 80 to 160 in steps of 20, and the restore keeps its smaller sizes from
    // showing through.
    RestoreFromSceneSave();
    ForEachHitSlot([&](const UnitBox& u) {
      DrawSized(Gfx.BackBuffer, seal, 0, 0, seal.Width(), seal.Height(), u.centre_x, u.centre_y, 2 * (40 + 10 * i),
                plat::SRCPAINT);
    });
  });
  Hold(1600);
}

void PlayHitFlash() {
  constexpr int kBox = 100;
  Gfx.WorkBitmap.Resize(kBox, kBox);
  FillBox(Gfx.WorkBitmap, 0, 0, kBox - 1, kBox - 1, 0);
  FillEllipse(Gfx.WorkBitmap, 50, 50, 40, plat::ColorRef(255, 0, 0), 1.0);
  // Taken from the action's target slot and not from the hit flags, so the flash covers one unit.
  const UnitBox u = UnitBoxOf(Game.Action.TargetSlot);
  // The flash grows in whole 40-px steps of the unit: a narrow unit shows none.
  const int wide = u.width / 40, tall = u.height / 40;
  RunPhase(5, FramePeriod::Ms80, [&](int i) {
    // An 80x40 unit has wide 2 and tall 1, so its flash grows from 2x1 to 82x41.
    const int b = 1 + 10 * i;
    const int w = b * wide, h = b * tall;
    plat::StretchBlit(Gfx.BackBuffer, u.x + u.width / 2 - w / 2, u.y + u.height / 2 - h / 2, w, h, Gfx.WorkBitmap, 0,
                      0, kBox, kBox, plat::SRCPAINT);
  });
  Hold(100);
}
