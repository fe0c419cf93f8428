/*
 * Fades step by step between the picture on screen and black, or from black or white into a new
 * picture. Each fade first builds its steps as blended full-size copies in the shared Gfx layers,
 * restarts the frame clock, then sends the steps through BackBuffer to the form with timed waits
 * between them. Whatever the layers held before is lost, and a quit request ends a fade between
 * steps, leaving the last shown step in BackBuffer.
 */
#include "engine/graphics/fades.h"

#include <array>

#include "data/session_state.h"
#include "data/state.h"
#include "engine/graphics/blend.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/graphics_state.h"
#include "engine/graphics/present.h"
#include "engine/timing/frame_clock.h"
#include "engine/timing/timing_state.h"
#include "platform/raster.h"

namespace {


// A 600x440 copy of the picture (black where the picture has no pixels).
void CopyPicture(plat::Bitmap& to, const plat::Bitmap& picture) {
  to.Resize(kScreenWidth, kScreenHeight);
  // Resizing can keep old pixels and the blit writes only where the picture has some, so without
  // this fill a smaller picture would be framed by leftovers.
  plat::FillPixels(to, 0, 0, kScreenWidth, kScreenHeight, 0);
  plat::Blit(to, 0, 0, kScreenWidth, kScreenHeight, picture, 0, 0, plat::SRCCOPY);
}

void Grey(plat::Bitmap& bitmap, int level, int code) {
  BlendColorRect(bitmap, 0, 0, kScreenWidth, kScreenHeight, plat::ColorRef(level, level, level), code);
}

void Show(const plat::Bitmap& step) {
  plat::Blit(Gfx.BackBuffer, 0, 0, kScreenWidth, kScreenHeight, step, 0, 0, plat::SRCCOPY);
  PresentBackBuffer();
}

void FrameWaits(int count, void (*wait)()) {
  // Quitting is tested before every wait, so closing the program cuts a long hold short.
  for (int i = 0; i < count && !Quitting(); ++i) wait();
}

void ShowBlack() {
  // FillBox includes both corners, hence the last column 599 and row 439.
  FillBox(Gfx.BackBuffer, 0, 0, kScreenWidth - 1, kScreenHeight - 1, plat::kBlackColor);
  PresentBackBuffer();
}

// The picture as it was when the fade began: the picture may be BackBuffer or
// one of the layers that the steps are built in.
plat::Bitmap& Snapshot(const plat::Bitmap& picture) {
  // One static bitmap serves every fade: the returned reference stays valid, but the next call
  // overwrites its pixels.
  static plat::Bitmap snapshot;
  CopyPicture(snapshot, picture);
  return snapshot;
}

}  // namespace

void FadeOutToBlack() {
  Gfx.WorkBitmap.Resize(kScreenWidth, kScreenHeight);
  const std::array<plat::Bitmap*, 5> steps = {&Gfx.LayerSheet, &Gfx.LayerC, &Gfx.LayerD, &Gfx.LayerA, &Gfx.LayerB};
  // A lower level darkens more, so the steps run from slightly dimmed (239) to nearly black (64).
  const std::array<int, 5> levels = {239, 207, 175, 127, 64};
  for (size_t i = 0; i < steps.size(); ++i) {
    CopyPicture(*steps[i], Gfx.BackBuffer);
    Grey(*steps[i], levels[i], kBlendDarken);
  }
  ResetFrameClock();
  for (plat::Bitmap* step : steps) {
    if (Quitting()) return;
    Show(*step);
    FrameWait80();
    FrameWait80();
    FrameWait45();
  }
  if (Quitting()) return;
  ShowBlack();
}

void FadeOutShort() {
  ResetFrameClock();
  CopyPicture(Gfx.LayerA, Gfx.BackBuffer);
  CopyPicture(Gfx.LayerB, Gfx.BackBuffer);
  Grey(Gfx.LayerA, 190, kBlendDarken);
  Grey(Gfx.LayerB, 120, kBlendDarken);
  FrameWaits(10, &FrameWait80);
  ResetFrameClock();
  for (plat::Bitmap* step : {&Gfx.LayerA, &Gfx.LayerB}) {
    if (Quitting()) return;
    Show(*step);
    FrameWaits(3, &FrameWait80);
    FrameWait45();
  }
  if (Quitting()) return;
  ShowBlack();
}

void FadeInBitmap(const plat::Bitmap& picture, uint32_t start) {
  if (Game.ScenarioVars[sv::FastFadeIn] == 1) {
    FadeInBitmapFast(picture, start);
    return;
  }
  // The loop below overwrites the layers and Show overwrites BackBuffer; if picture were one of
  // them, later steps would be built from an already blended image.
  const plat::Bitmap& plain = Snapshot(picture);
  const std::array<plat::Bitmap*, 5> steps = {&Gfx.LayerSheet, &Gfx.LayerC, &Gfx.LayerD, &Gfx.LayerA, &Gfx.LayerB};
  // Both tables move towards the plain picture: darkening starts at its strongest (64) and
  // weakens, adding starts at 239 and shrinks to 64.
  const std::array<int, 5> darken = {64, 127, 175, 207, 239};
  const std::array<int, 5> brighten = {239, 207, 175, 127, 64};
  for (size_t i = 0; i < steps.size(); ++i) {
    CopyPicture(*steps[i], plain);
    if (start == plat::kBlackColor) Grey(*steps[i], darken[i], kBlendDarken);
    if (start == plat::kWhiteColor) Grey(*steps[i], brighten[i], kBlendAdd);
  }
  ResetFrameClock();
  const std::array<const plat::Bitmap*, 6> shown = {steps[0], steps[1], steps[2], steps[3], steps[4], &plain};
  for (const plat::Bitmap* step : shown) {
    if (Quitting()) return;
    Show(*step);
    FrameWaits(3, &FrameWait80);
  }
}

void FadeInBitmapFast(const plat::Bitmap& picture, uint32_t start) {
  ResetFrameClock();
  const plat::Bitmap& plain = Snapshot(picture);
  CopyPicture(Gfx.LayerA, plain);
  CopyPicture(Gfx.LayerB, plain);
  // From any other start both layers stay plain, so the same picture is shown three times.
  if (start == plat::kBlackColor) {
    Grey(Gfx.LayerA, 120, kBlendDarken);
    Grey(Gfx.LayerB, 190, kBlendDarken);
  }
  FrameWaits(10, &FrameWait80);
  ResetFrameClock();
  const std::array<const plat::Bitmap*, 3> shown = {&Gfx.LayerA, &Gfx.LayerB, &plain};
  for (const plat::Bitmap* step : shown) {
    if (Quitting()) return;
    Show(*step);
    FrameWaits(3, &FrameWait90);
  }
}
