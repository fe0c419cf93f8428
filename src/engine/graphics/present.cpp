/*
 * Moves finished frames from BackBuffer to the form's picture and then to the display, and keeps
 * one saved copy of the screen.
 */
#include "engine/graphics/present.h"

#include "data/session_state.h"
#include "engine/graphics/graphics_state.h"
#include "engine/timing/timing_state.h"
#include "platform/backend.h"
#include "platform/controls/form.h"
#include "platform/raster.h"

void PresentFormFrame() {
  // With the main form up, its controls are shown over the picture.
  if (plat::ctl::Form* form = plat::ctl::MainForm()) {
    // The form takes over presenting here, so the backend is called directly only while no main
    // form exists.
    form->Present();
    return;
  }
  plat::CurrentBackend().Present(Gfx.FormFrame.View());
}

void PresentBackBuffer() {
  if (Session.QuitRequested == 1) return;
  plat::Blit(Gfx.FormFrame, Gfx.ScreenOriginX, Gfx.ScreenOriginY, kScreenWidth, kScreenHeight, Gfx.BackBuffer, 0, 0,
             plat::SRCCOPY);
  PresentFormFrame();
}

void PresentControlArea(int left, int top, int width, int height) {
  // The origin shifts only the destination: in full screen a control at (10, 5) lands at (30, 13).
  plat::Blit(Gfx.FormFrame, left + Gfx.ScreenOriginX, top + Gfx.ScreenOriginY, width, height, Gfx.BackBuffer, left,
             top, plat::SRCCOPY);
  PresentFormFrame();
}

// There is a single slot, so a second save replaces the first.
void SaveScreen() {
  plat::Blit(Gfx.SavedScreen, 0, 0, kScreenWidth, kScreenHeight, Gfx.BackBuffer, 0, 0, plat::SRCCOPY);
}

void RestoreScreen() {
  plat::Blit(Gfx.BackBuffer, 0, 0, kScreenWidth, kScreenHeight, Gfx.SavedScreen, 0, 0, plat::SRCCOPY);
}
