#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>

#include "platform/bitmap.h"

// What every scene shares: its frames, paced on the absolute frame schedule,
// and the few drawing recipes the scenes are written in. Colours are colour
// references (red in the low byte).

// The frame lengths a scene paces with; the long ones are two waits in a row.
enum class FramePeriod { Ms45, Ms65, Ms80, Ms90, Ms125, Ms130, Ms160, Ms110, Ms135 };
void WaitFrame(FramePeriod period);

// Runs `frames` frames of one phase from a fresh frame clock: draw(i) composes
// frame i into BackBuffer, which is then presented, and the frame wait
// follows. Stops early once the game is closing.
template <typename DrawFrame>
void RunPhase(int frames, FramePeriod period, DrawFrame&& draw);
// The same for a phase whose frames change length: period_of(i) paces frame i.
template <typename PeriodOf, typename DrawFrame>
void RunPacedPhase(int frames, PeriodOf&& period_of, DrawFrame&& draw);

// A restore frame starts from the screen the scene began with (or from the
// scene's own second snapshot); an accumulating frame draws over the last.
void RestoreFromBackdrop();
void RestoreFromSceneSave();
// The present and the wait that end every frame.
void ShowFrame(FramePeriod period);

// A unit's rectangle on the battle screen and its centre.
struct UnitBox {
  int slot = 0;
  int x = 0, y = 0, width = 0, height = 0;
  int centre_x = 0, centre_y = 0;
};
UnitBox UnitBoxOf(int slot);
// The hit-slot pass: each slot of the target side the current effect hits, in
// ascending order.
template <typename Visit>
void ForEachHitSlot(Visit&& visit);

struct ScenePoint {
  int x = 0;
  int y = 0;
};
// The pixel centre of the effect cell; the acting unit's centre.
ScenePoint EffectPoint();
ScenePoint ActorCentre();

// A 100x100 ring sprite at (x, y) of `layer`: the ground colour, then three
// filled circles round its middle, largest first.
inline constexpr int kRingSpriteSize = 100;
void DrawRingSprite(plat::Bitmap& layer, int x, int y, int r1, int r2, int r3, uint32_t c1, uint32_t c2, uint32_t c3,
                    uint32_t ground);
// The ring sprite at (sx, sy) of `layer` scaled to d x d round (cx, cy).
void DrawScaledRing(plat::Bitmap& target, const plat::Bitmap& layer, int sx, int sy, int cx, int cy, int d,
                    uint32_t rop);

// The glows: a 200x200 ball on black at the layer's top left, round or flat;
// the dome keeps the round upper half over the flat lower half.
inline constexpr int kGlowSize = 200;
void DrawGlow(plat::Bitmap& layer, double red_factor, double green_factor, double blue_factor);
void DrawFlatGlow(plat::Bitmap& layer, double red_factor, double green_factor, double blue_factor);
void DrawDomeGlow(plat::Bitmap& layer, double red_factor, double green_factor, double blue_factor);
// A radial glow with a colour rule: 101 discs round (100,100), radius 100 - i,
// disc i in colour(i - 1) (black for the first); each channel capped at 255.
struct DiscColour {
  int red = 0, green = 0, blue = 0;
};
template <typename Rule>
void DrawRadialDiscs(plat::Bitmap& layer, Rule&& colour);

// A flash: `layer` filled with the colour and ORed over the whole screen,
// then presented.
void Flash(plat::Bitmap& layer, uint32_t color);

// A masked picture: loaded into WorkBitmap (by file name when it carries an
// extension, else by the game's picture name), its mask appended below it.
// False when nothing loaded; WorkBitmap then keeps what it held.
bool LoadMaskedPicture(const std::string& name);
// Its region (sx, sy, w, h) drawn at (x, y) with black transparent: the mask
// from the lower half ANDed, then the picture ORed.
void DrawMaskedPicture(plat::Bitmap& target, int x, int y, int w, int h, int sx, int sy);

// A 600-wide layer band (rows sy.., h tall) drawn at row y scrolled left by s
// and wrapped, so the texture runs endlessly; `mirrored` scrolls it right.
void DrawWrappedScroll(plat::Bitmap& target, int y, int h, const plat::Bitmap& layer, int sy, int s, bool mirrored,
                       uint32_t rop);

// Grey v: the colour (v, v, v).
constexpr uint32_t GreyColour(int v) { return plat::ColorRef(v, v, v); }
// The whole sheet filled with one colour, at the size it has.
void FillLayer(plat::Bitmap& layer, uint32_t color);
// A layer sized to w x h (a sheet of cells, say) and filled with one pixel value.
void SizeAndFill(plat::Bitmap& layer, int w, int h, uint32_t pixel);

// The region (sx, sy, sw, sh) of `source` stretched colour-on-colour to a w x h
// box round (cx, cy) (left cx - w div 2, top cy - h div 2).
void StretchCentred(plat::Bitmap& target, int cx, int cy, int w, int h, const plat::Bitmap& source, int sx, int sy,
                    int sw, int sh, uint32_t rop);
// The glow in the top-left 200x200 of `layer` stretched to a side-n square
// round (cx, cy).
void DrawStretchedGlow(plat::Bitmap& target, const plat::Bitmap& layer, int cx, int cy, int n, uint32_t rop);
// A phase of a glow swelling round a point: frame i restores the screen
// (from the backdrop, or from SceneSave) and ORs the glow of `layer`
// stretched to 2s, s = first + step * i.
void SwellGlow(int frames, FramePeriod period, const plat::Bitmap& layer, ScenePoint at, int first, int step,
               bool from_scene_save = false);
// The screen area of `target` combined with one colour, as a layer filled
// with it would combine: OR adds light, AND keeps only the colour, XOR inverts
// by it, MERGEPAINT adds its inverse.
void CombineColour(plat::Bitmap& target, uint32_t color, uint32_t rop);
// The frame kept for the scene's later phases: SceneSave := BackBuffer, or
// SceneBackdrop := BackBuffer where the scene replaces its backdrop.
void KeepFrameInSceneSave();
void KeepFrameAsBackdrop();
// The frame PlayEffect shows again after the scene: SavedScreen := BackBuffer.
void KeepAsLastingPicture();
// A 600x440 layer copied straight onto the main form at the screen origin,
// shown, then a 45-ms frame wait; BackBuffer is left as it was. Shakes show
// their frames this way.
void ShowDirectFrame(const plat::Bitmap& layer);
// The present and the wait of a frame that a scene paces itself; false once
// the game is closing, so the scene's own loops end at once.
bool NextFrame(FramePeriod period);
// A hold between phases; false once the game is closing.
bool Hold(int ms);
// The whole screen area copied from one sheet to another.
void CopyScreen(plat::Bitmap& to, const plat::Bitmap& from);

// The (sx, sy, sw, sh) region of `sprite` stretched to size x size centred on
// (cx, cy): its top-left corner at (cx - size div 2, cy - size div 2).
void DrawSized(plat::Bitmap& target, const plat::Bitmap& sprite, int sx, int sy, int sw, int sh, int cx, int cy,
               int size, uint32_t rop);

// A square sprite of nested filled circles round its middle, largest first,
// on a ground colour: the ring sprite with any number of circles.
struct SpriteCircle {
  int radius = 0;
  uint32_t color = 0;
};
void DrawCircleSprite(plat::Bitmap& layer, int x, int y, int size, std::initializer_list<SpriteCircle> circles,
                      uint32_t ground);

// A radial glow on a black 200x200 square whose discs step by `step`: disc
// i = 0, step, .. `last` has radius 100 - i and colour(i - step), the first
// black; each channel capped at 255.
template <typename Rule>
void DrawSteppedDiscs(plat::Bitmap& layer, int step, int last, Rule&& colour);
// The same discs with every step (the radial glow), and its dome: round above,
// the same discs flattened to aspect 0.3 below.
template <typename Rule>
void DrawRadialGlow(plat::Bitmap& layer, Rule&& colour);
template <typename Rule>
void DrawRadialDome(plat::Bitmap& layer, Rule&& colour);

// ---------------------------------------------------------------------------

#include "battle/state.h"
#include "data/session_state.h"
#include "data/state.h"
#include "engine/graphics/graphics_state.h"
#include "engine/timing/frame_clock.h"

template <typename DrawFrame>
void RunPhase(int frames, FramePeriod period, DrawFrame&& draw) {
  ResetFrameClock();
  for (int i = 0; i < frames && !Quitting(); ++i) {
    draw(i);
    ShowFrame(period);
  }
}

template <typename PeriodOf, typename DrawFrame>
void RunPacedPhase(int frames, PeriodOf&& period_of, DrawFrame&& draw) {
  ResetFrameClock();
  for (int i = 0; i < frames && !Quitting(); ++i) {
    draw(i);
    ShowFrame(period_of(i));
  }
}

template <typename Visit>
void ForEachHitSlot(Visit&& visit) {
  const int first = Game.Action.TargetSide;
  for (int s = first; s < first + 10; ++s) {
    if (s < 0 || s >= kBattleSlotCount) continue;
    if (Battle.HitFlags[s] == 1) visit(UnitBoxOf(s));
  }
}

void FillDisc(plat::Bitmap& layer, int radius, uint32_t color);

template <typename Rule>
void DrawRadialDiscs(plat::Bitmap& layer, Rule&& colour) {
  for (int i = 0; i <= 100; ++i) {
    DiscColour c = i == 0 ? DiscColour{} : colour(i - 1);
    auto cap = [](int v) { return v < 0 ? 0 : v > 255 ? 255 : v; };
    FillDisc(layer, 100 - i, plat::ColorRef(cap(c.red), cap(c.green), cap(c.blue)));
  }
}

void FillDiscAspect(plat::Bitmap& layer, int radius, uint32_t color, double aspect);
void ClearGlowSquare(plat::Bitmap& layer);
void TakeLowerHalf(plat::Bitmap& layer, const plat::Bitmap& flat);

template <typename Rule>
void DrawSteppedDiscsAspect(plat::Bitmap& layer, int step, int last, double aspect, Rule&& colour) {
  ClearGlowSquare(layer);
  auto cap = [](int v) { return v < 0 ? 0 : v > 255 ? 255 : v; };
  for (int i = 0; i <= last; i += step) {
    DiscColour c = i == 0 ? DiscColour{} : colour(i - step);
    FillDiscAspect(layer, 100 - i, plat::ColorRef(cap(c.red), cap(c.green), cap(c.blue)), aspect);
  }
}

template <typename Rule>
void DrawSteppedDiscs(plat::Bitmap& layer, int step, int last, Rule&& colour) {
  DrawSteppedDiscsAspect(layer, step, last, 1.0, colour);
}

template <typename Rule>
void DrawRadialGlow(plat::Bitmap& layer, Rule&& colour) {
  DrawSteppedDiscs(layer, 1, 100, colour);
}

template <typename Rule>
void DrawRadialDome(plat::Bitmap& layer, Rule&& colour) {
  static plat::Bitmap flat(kGlowSize + 1, kGlowSize + 1);
  DrawRadialGlow(layer, colour);
  constexpr double kFlatAspect = 0.3;
  DrawSteppedDiscsAspect(flat, 1, 100, kFlatAspect, colour);
  TakeLowerHalf(layer, flat);
}
