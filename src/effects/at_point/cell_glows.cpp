// Scenes of glows, rings and particles round the effect cell: dark smoke
// puffs, a widening shock ring, particles gathering into a burst, a grenade
// blast, a black hole, a curse of red bursts and a red ring with sparkles.
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "battle/state.h"
#include "data/random.h"
#include "data/state.h"
#include "effects/effect_table.h"
#include "effects/scene_frame.h"
#include "engine/graphics/blend.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/graphics_state.h"
#include "engine/graphics/pictures.h"
#include "engine/graphics/present.h"
#include "platform/raster.h"

namespace {

using plat::ColorRef;

constexpr int kCell = 40;

// The particle sheet: ten sizes of one glow in 140-px cells of a 560x440
// sheet, size S div k for frame k = 1..10, each at its cell's top left.
constexpr int kParticleCell = 140;

// Cell 0 of the sheet stays empty: k = 3 lies at (420, 0), k = 4 starts the second row at (0,
// 140), and k = 10 ends at (280, 280).
ScenePoint ParticleFrameAt(int k) {
  if (k <= 3) return {kParticleCell * k, 0};
  if (k <= 7) return {kParticleCell * k - 560, kParticleCell};
  return {kParticleCell * k - 1120, 2 * kParticleCell};
}

// The ground must be the colour that the later blit ignores: black for SRCPAINT, white for SRCAND.
// A size above 140 would spill into the neighbouring cell.
void BuildParticleSheet(const plat::Bitmap& glow, int size, uint32_t ground) {
  SizeAndFill(Gfx.LayerSheet, 560, 440, ground);
  Gfx.LayerSheet.canvas.StretchMode = plat::COLORONCOLOR;
  for (int k = 1; k <= 10; ++k) {
    const ScenePoint at = ParticleFrameAt(k);
    const int n = size / k;
    plat::StretchBlit(Gfx.LayerSheet, at.x, at.y, n, n, glow, 0, 0, kGlowSize, kGlowSize, plat::SRCCOPY);
  }
}

// A hundred particles, each gathering from its own start to the cell in ten
// steps; particle p sets off in frame p, so a phase of n frames moves only
// particles 0..n.
struct Particle {
  std::array<ScenePoint, 11> points;  // steps 1..10
  // The next step to draw; 11 means the particle has arrived and is no longer drawn.
  int counter = 1;
};

std::vector<Particle> GatheringParticles() {
  std::vector<Particle> particles(100);
  for (Particle& p : particles) {
    const int c = Random(400);
    const int d = Random(400);
    for (int j = 1; j <= 10; ++j) {
      // Integer division makes the stride whole pixels, so the end can fall up to 9 px short of
      // the target. A start of c = 57 moves by 14 and ends at 197 instead of 200, while c = 0
      // moves by 20 and arrives exactly.
      p.points[size_t(j)] = {j * ((200 - c) / 10) + c + Battle.EffectCellX * kCell - 180,
                             j * ((200 - d) / 10) + d + Battle.EffectCellY * kCell - 180};
    }
  }
  return particles;
}

// Expects the sheet from BuildParticleSheet in LayerSheet. Drawing a particle also advances it, so
// one call is one step of the animation.
void DrawGatheringFrame(std::vector<Particle>& particles, int i, uint32_t rop) {
  for (int n = 0; n <= i && n < int(particles.size()); ++n) {
    Particle& p = particles[size_t(n)];
    if (p.counter > 10) continue;
    const ScenePoint frame = ParticleFrameAt(p.counter);
    const ScenePoint at = p.points[size_t(p.counter)];
    // The last picture of a size-140 sheet is 14 px wide, so the offset of 7 centres it on the end
    // point.
    plat::Blit(Gfx.BackBuffer, at.x - 7, at.y - 7, kParticleCell, kParticleCell, Gfx.LayerSheet, frame.x, frame.y, rop);
    ++p.counter;
  }
}

// Frames i = 1..frames of the gathering, each over a restored screen.
void GatherParticles(int frames, uint32_t rop, void (*restore)()) {
  // The restore function must bring back the picture the particles move over, or their earlier
  // positions would stay as trails.
  std::vector<Particle> particles = GatheringParticles();
  RunPhase(frames, FramePeriod::Ms80, [&](int f) {
    restore();
    DrawGatheringFrame(particles, f + 1, rop);
  });
}

// Nine puff frames, growing then shrinking, dark on white for AND.
void BuildPuffSheet() {
  struct Puff {
    int x, y, size;
  };
  // Each puff is centred in its own 100-px cell: the fifth is 80 px wide at x = 410, so its middle
  // is 450.
  constexpr std::array<Puff, 9> kPuffs = {{{45, 45, 10},
                                           {140, 40, 20},
                                           {235, 35, 30},
                                           {325, 25, 50},
                                           {410, 10, 80},
                                           {525, 25, 50},
                                           {635, 35, 30},
                                           {740, 40, 20},
                                           {845, 45, 10}}};
  DrawGlowBallEx(Gfx.LayerA, 2, 5, 5, 5, 1.0);
  SizeAndFill(Gfx.LayerSheet, 900, 100, plat::kWhitePixel);
  Gfx.LayerSheet.canvas.StretchMode = plat::COLORONCOLOR;
  for (const Puff& p : kPuffs) {
    plat::StretchBlit(Gfx.LayerSheet, p.x, p.y, p.size, p.size, Gfx.LayerA, 0, 0, kGlowSize, kGlowSize, plat::SRCCOPY);
  }
}

}  // namespace

void PlayExplosion() {
  RunPhase(16, FramePeriod::Ms80, [](int i) {
    RestoreFromBackdrop();
    // XOR with a rising grey drives the picture towards its negative; at grey 240 the upper four
    // bits of each channel are flipped. Starting from the backdrop each time keeps the XORs from
    // undoing one another.
    CombineColour(Gfx.BackBuffer, GreyColour(16 * i), plat::SRCINVERT);
  });
  if (Quitting()) return;
  // The inverted picture becomes the backdrop, so the restores in the puff phase bring it back
  // rather than the original scene.
  KeepFrameAsBackdrop();
  if (!Hold(500)) return;
  BuildPuffSheet();
  struct Puff {
    ScenePoint at;
    int frame = 0;
  };
  std::vector<Puff> puffs(100);
  for (Puff& p : puffs) {
    const int x = Random(200) + Battle.EffectCellX * kCell - 130;
    const int y = Random(200) + Battle.EffectCellY * kCell - 130;
    p.at = {x, y};
  }
  RunPhase(49, FramePeriod::Ms80, [&](int i) {
    RestoreFromBackdrop();
    // Puff n is in the window from frame n - 8 to frame n, which plays its nine pictures once:
    // puff 20 appears in frame 12 and ends in frame 20. The index is not checked, so with 100
    // puffs the phase may have at most 92 frames.
    for (int n = i; n <= i + 8; ++n) {
      Puff& p = puffs[size_t(n)];
      if (p.frame < 9) plat::Blit(Gfx.BackBuffer, p.at.x, p.at.y, 100, 100, Gfx.LayerSheet, 100 * p.frame, 0, plat::SRCAND);
      ++p.frame;
    }
  });
  Hold(900);
}

void PlayShock() {
  if (!Hold(1500)) return;
  const ScenePoint cell = EffectPoint();
  plat::FillPixels(Gfx.LayerA, 0, 0, kScreenWidth, kScreenHeight, 0);
  RunPhase(35, FramePeriod::Ms80, [&](int i) {
    const int r = 150 + 25 * i;
    // Fades by 10 per frame and is held at 0 from frame 26 on, so the colour never turns negative.
    const int c = std::max(0, 255 - 10 * i);
    RestoreFromBackdrop();
    FillEllipse(Gfx.LayerA, cell.x, cell.y, r, ColorRef(0, c / 8, c), 0.3);
    // The black ellipse cuts out the middle and leaves a ring. The outer ellipse grows by 25 px
    // per frame and covers the earlier ring, so LayerA is cleared only once.
    FillEllipse(Gfx.LayerA, cell.x, cell.y, r - 150, 0, 0.33);
    plat::Blit(Gfx.BackBuffer, 0, 0, kScreenWidth, kScreenHeight, Gfx.LayerA, 0, 0, plat::SRCPAINT);
  });
}

void PlayEnergyGather() {
  DrawGlow(Gfx.LayerA, 1, 3, 4);
  BuildParticleSheet(Gfx.LayerA, 140, 0);
  GatherParticles(40, plat::SRCPAINT, RestoreFromBackdrop);
  if (Quitting()) return;
  // Removes the particles still under way, so both the early return and the swelling glow start
  // from a plain scene.
  RestoreFromBackdrop();
  PresentBackBuffer();
  // The story asks for the gathering alone.
  constexpr int kGatherOnlySlot = 549;
  if (Game.ScenarioVars[kGatherOnlySlot] == 1) return;
  // LayerA can be reused here because the particle pictures have already been copied to
  // LayerSheet.
  DrawGlow(Gfx.LayerA, 4, 3, 1);
  SwellGlow(10, FramePeriod::Ms90, Gfx.LayerA, EffectPoint(), 100, 20);
  Hold(1500);
}

namespace {

// Rows of dark red light across the screen, each growing to its own height.
struct Band {
  int centre_y = 0;
  int limit = 0;
};

// One frame of band growth; false when no band grew, which is the last frame.
bool GrowBands(const std::vector<Band>& bands, int i) {
  // A band stops growing once i reaches its limit, but its last drawing stays because the screen
  // is not restored. Frame 4 draws 4 rows from two rows above the centre.
  bool grew = false;
  for (int b = 0; b < 15; ++b) {
    const Band& band = bands[size_t(b)];
    if (i >= band.limit) continue;
    plat::Blit(Gfx.BackBuffer, 0, band.centre_y - i / 2, kScreenWidth, i, Gfx.LayerA, 0, 0, plat::SRCPAINT);
    grew = true;
  }
  return grew;
}

// The blast's brightness: up by 18 to 255, then down by 9 to nothing.
struct Blast {
  int n = 0;
  int b = 0;
  bool falling = false;
  void Step() {
    // From 252 the next step would give 270, so the brightness goes to 255 and turns round. It
    // then runs 246, 237 and so on to 3, where the max stops it at 0. The radius b keeps growing
    // both ways.
    if (!falling && n + 18 >= 256) {
      n = 255;
      falling = true;
    } else {
      n = falling ? std::max(0, n - 9) : n + 18;
    }
    b += 6;
  }
};

void DrawBlast(const Blast& blast, const ScenePoint& cell) {
  const int outer = int(std::lround(0.4 * blast.n));
  const int middle = int(std::lround(0.7 * blast.n));
  // Largest and darkest first, so each smaller ellipse leaves a rim of the one beneath. All three
  // radii grow with b and cover the previous frame's blast, which spares clearing LayerA.
  FillEllipse(Gfx.LayerA, cell.x, cell.y, blast.b + 40, ColorRef(outer, outer, 0), 0.7);
  FillEllipse(Gfx.LayerA, cell.x, cell.y, blast.b + 20, ColorRef(middle, middle, 0), 0.8);
  FillEllipse(Gfx.LayerA, cell.x, cell.y, blast.b, ColorRef(blast.n, blast.n, 0), 0.9);
}

}  // namespace

void PlayGrenadeBomb() {
  const ScenePoint cell = EffectPoint();
  std::vector<Band> bands(20);
  for (Band& band : bands) {
    band.centre_y = Random(200) + cell.y - 100;
    band.limit = 2 + Random(10);
  }
  // A plain dark red source for the bands. Where bands overlap, ORing the same colour again adds
  // no brightness.
  plat::FillPixels(Gfx.LayerA, 0, 0, kScreenWidth, kScreenHeight, plat::PixelFromColor(ColorRef(64, 0, 0)));
  ResetFrameClock();
  // Band limits stop at 11, so this ends within ten frames.
  for (int i = 2; !Quitting(); ++i) {
    const bool grew = GrowBands(bands, i);
    ShowFrame(FramePeriod::Ms90);
    if (!grew) break;
  }
  if (Quitting()) return;
  // The finished bands are the ground for the white flash, the blast and the closing picture.
  KeepFrameInSceneSave();
  if (!Hold(300)) return;
  RunPhase(8, FramePeriod::Ms80, [](int i) {
    RestoreFromSceneSave();
    CombineColour(Gfx.BackBuffer, GreyColour(32 * i), plat::SRCPAINT);
  });
  if (!Hold(300)) return;

  plat::FillPixels(Gfx.LayerA, 0, 0, kScreenWidth, kScreenHeight, 0);
  Blast blast;
  ResetFrameClock();
  // The brightness starts at 0, so the test has to come after the first step; a loop testing it
  // first would never run.
  do {
    RestoreFromSceneSave();
    DrawBlast(blast, cell);
    plat::Blit(Gfx.BackBuffer, 0, 0, kScreenWidth, kScreenHeight, Gfx.LayerA, 0, 0, plat::SRCPAINT);
    ShowFrame(FramePeriod::Ms80);
    blast.Step();
  } while (blast.n > 0 && !Quitting());
  if (Quitting()) return;
  RestoreFromSceneSave();
  PresentBackBuffer();
  Hold(800);
}

void PlayBlackHole() {
  RunPhase(8, FramePeriod::Ms80, [](int i) {
    // Blue keeps its full mask while red and green fall from 255 to 31, so the scene sinks into
    // dark blue.
    const int n = 255 - 32 * i;
    RestoreFromBackdrop();
    CombineColour(Gfx.BackBuffer, ColorRef(n, n, 255), plat::SRCAND);
  });
  if (Quitting()) return;
  KeepFrameInSceneSave();

  // A glowing ring with a black core: the dark ball darkens the glow's middle.
  DrawGlow(Gfx.LayerA, 2, 3, 4);
  DrawGlowBallEx(Gfx.LayerB, 2, 4, 4, 4, 1.0);
  SizeAndFill(Gfx.WorkBitmap, 100, 100, 0);
  Gfx.WorkBitmap.canvas.StretchMode = plat::COLORONCOLOR;
  plat::StretchBlit(Gfx.WorkBitmap, 0, 0, 100, 100, Gfx.LayerB, 0, 0, kGlowSize, kGlowSize, plat::SRCCOPY);
  BlendBitmapRect(Gfx.LayerA, 50, 50, 100, 100, Gfx.WorkBitmap, 0, 0, kBlendDarken);
  const ScenePoint cell = EffectPoint();
  RunPhase(13, FramePeriod::Ms80, [&](int i) {
    const int s = 20 * i;
    // The core is a third of the glow, reaching 80 against 240 in the last frame. In frame 0 it is
    // 0, and the stretch is skipped.
    const int c = s / 3;
    RestoreFromSceneSave();
    DrawStretchedGlow(Gfx.BackBuffer, Gfx.LayerA, cell.x, cell.y, 2 * s, plat::SRCPAINT);
    if (c > 0) DrawStretchedGlow(Gfx.BackBuffer, Gfx.LayerB, cell.x, cell.y, 2 * c, plat::SRCAND);
  });
  if (Quitting()) return;
  KeepFrameInSceneSave();

  // LayerB still holds the dark ball, so this sheet has a white ground and its particles are
  // ANDed: they darken the scene where those of PlayEnergyGather light it. They restore from
  // SceneSave, which holds the finished hole.
  BuildParticleSheet(Gfx.LayerB, 100, plat::kWhitePixel);
  GatherParticles(60, plat::SRCAND, RestoreFromSceneSave);
  Hold(500);
}

void PlayBlackCurse() {
  DrawGlow(Gfx.LayerB, 5, 0, 0);
  plat::FillPixels(Gfx.LayerA, 0, 0, kScreenWidth, kScreenHeight, 0);
  Gfx.LayerA.canvas.StretchMode = plat::COLORONCOLOR;
  // Three growing bursts, each centred in a 200-px cell: 50 px at 75 gives a middle of 100, 90 px
  // at 255 gives 300, and 130 px at 435 gives 500.
  constexpr std::array<std::array<int, 3>, 3> kBursts = {{{75, 75, 50}, {255, 55, 90}, {435, 35, 130}}};
  for (const auto& [x, y, size] : kBursts) {
    plat::StretchBlit(Gfx.LayerA, x, y, size, size, Gfx.LayerB, 0, 0, kGlowSize, kGlowSize, plat::SRCCOPY);
  }
  KeepFrameInSceneSave();
  for (int burst = 0; burst < 6; ++burst) {
    const int x = Random(200) + Battle.EffectCellX * kCell - 180;
    const int y = Random(200) + Battle.EffectCellY * kCell - 180;
    RunPhase(3, FramePeriod::Ms80, [&](int k) {
      RestoreFromSceneSave();
      plat::Blit(Gfx.BackBuffer, x, y, 200, 200, Gfx.LayerA, 200 * k, 0, plat::SRCPAINT);
    });
    if (Quitting()) return;
    // Keeps the largest picture of this burst, so all six stay on the screen together.
    KeepFrameInSceneSave();
  }
  LoadPicture("Magic05");
  plat::Blit(Gfx.BackBuffer, Battle.EffectCellX * kCell - 80, Battle.EffectCellY * kCell - 80, 200, 200,
             Gfx.WorkBitmap, 0, 0, plat::SRCPAINT);
  KeepFrameInSceneSave();
  RunPhase(9, FramePeriod::Ms80, [](int i) {
    RestoreFromSceneSave();
    CombineColour(Gfx.BackBuffer, ColorRef(24 * i, 0, 0), plat::SRCPAINT);
  });
  Hold(800);
}

void PlayRedRingSparkles() {
  KeepFrameInSceneSave();
  const ScenePoint cell = EffectPoint();
  RunPhase(7, FramePeriod::Ms80, [&](int i) {
    RestoreFromSceneSave();
    plat::FillPixels(Gfx.LayerA, 0, 0, kScreenWidth, kScreenHeight, 0);
    // The radius grows to 120 in the last frame, which is then saved as the ground for the
    // sparkles.
    FillEllipse(Gfx.LayerA, cell.x, cell.y, 20 * i, ColorRef(128, 0, 0), 1.0);
    plat::Blit(Gfx.BackBuffer, 0, 0, kScreenWidth, kScreenHeight, Gfx.LayerA, 0, 0, plat::SRCPAINT);
  });
  if (Quitting()) return;
  KeepFrameInSceneSave();

  DrawGlow(Gfx.LayerA, 2, 3, 0.5);
  SizeAndFill(Gfx.LayerC, 900, 100, 0);
  Gfx.LayerC.canvas.StretchMode = plat::COLORONCOLOR;
  for (int f = 0; f <= 6; ++f) {
    // Position and size change together to keep each glow centred in its 100-px cell: at f = 3 it
    // is 64 px wide at x = 318, so its middle is 350.
    plat::StretchBlit(Gfx.LayerC, 42 + 92 * f, 42 - 8 * f, 16 + 16 * f, 16 + 16 * f, Gfx.LayerA, 0, 0, kGlowSize,
                      kGlowSize, plat::SRCCOPY);
  }
  struct Sparkle {
    int dx = 0, y = 0, frame = 0;
  };
  std::vector<Sparkle> sparkles(200);
  for (Sparkle& s : sparkles) {
    s.dx = Random(10) - 5;
    s.y = Random(10) - 5;
  }
  RunPhase(61, FramePeriod::Ms80, [&](int i) {
    RestoreFromSceneSave();
    // Sparkle n enters in frame n - 9, shows its seven pictures and is then skipped for its last
    // three frames in the window. The index is unchecked: 200 sparkles allow at most 191 frames.
    for (int n = i; n <= i + 9; ++n) {
      Sparkle& s = sparkles[size_t(n)];
      if (s.frame < 7) {
        // Drift is the picture number times dx, while the rise builds up in y. With dx = 4, the
        // fourth picture stands 12 px to the right of the first and 75 px above it.
        plat::Blit(Gfx.BackBuffer, s.frame * s.dx + Battle.EffectCellX * kCell - 30,
                   Battle.EffectCellY * kCell + s.y - 30, 100, 100, Gfx.LayerC, 100 * s.frame, 0, plat::SRCPAINT);
      }
      s.y -= 25;
      ++s.frame;
    }
  });
}
