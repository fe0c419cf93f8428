/*
 * Plays short animations over sprites on the view: a text mark that rises, or a drop that runs
 * down beside the head. Each routine saves the screen, shows its frames from that saved picture,
 * holds the last one and restores the back buffer. MarkAtPlace and MarkOverMember also present the
 * restored picture; after MarkOverSavedScreen and MarkOverParty the caller must present, or the
 * last frame stays visible. The saved screen is overwritten each time, and a drop also replaces
 * the picture in WorkBitmap.
 */
#include "scenario/commands/sprite_marks.h"

#include <string>

#include "data/text.h"
#include "engine/graphics/graphics_state.h"
#include "engine/graphics/pictures.h"
#include "engine/graphics/present.h"
#include "engine/timing/frame_clock.h"
#include "platform/font.h"
#include "platform/raster.h"
#include "scenario/field/camera.h"
#include "scenario/field/field_state.h"
#include "scenario/field/walk.h"

namespace sprites {

namespace {

using plat::Blit;

constexpr uint32_t kMarkYellow = plat::PixelRGB(255, 255, 0);
constexpr int kRiseFrames = 6;
constexpr int kRisePixels = 5;
// The drop moves one pixel a frame, so eleven frames end ten pixels below its start.
constexpr int kDropFrames = 11;
constexpr int kDropSize = 10;
constexpr int kDropX = 20;            // the drop runs down beside the head
constexpr int kMarkStripWidth = 17;   // what one frame of a rising mark covers
constexpr int kMarkStripHeight = 35;
constexpr int kDropStrip = 20;
constexpr int kMarkHoldMs = 700;
constexpr int kDropHoldMs = 500;

bool IsTextMark(int kind) { return kind == kMarkExclaim || kind == kMarkQuestion; }

// Where the text of a mark starts over a sprite at x.
int MarkTextX(int kind, int x) { return kind == kMarkExclaim ? x + 10 : x + 16; }

// The mark's text at (x, y) in the back buffer's font: its black edge one
// pixel down right and up left, then the yellow face.
void DrawMarkText(plat::Bitmap& target, int kind, int x, int y) {
  static const std::string exclaim = "！"_sj;
  static const std::string question = "?";
  const std::string& text = kind == kMarkExclaim ? exclaim : question;
  const plat::FontRequest font = plat::CanvasFont(Gfx.BackBuffer.canvas);
  // The two black copies go down before the yellow one, which would otherwise be partly covered.
  plat::DrawString(target, x + 1, y + 1, font, text, 0);
  plat::DrawString(target, x - 1, y - 1, font, text, 0);
  plat::DrawString(target, x, y, font, text, kMarkYellow);
}

// The drop picture: 10 x 10 with its mask below it.
bool LoadDrop() { return LoadPicture("ASE"); }

void DropCutIn(plat::Bitmap& target, int x, int y) {
  Blit(target, x, y, kDropSize, kDropSize, Gfx.WorkBitmap, 0, kDropSize, plat::SRCAND);
  Blit(target, x, y, kDropSize, kDropSize, Gfx.WorkBitmap, 0, 0, plat::SRCPAINT);
}

// Has no mask step, unlike DropCutIn: the drop's colours are ORed into the ground, so bright
// ground shows through.
void DropAdded(int x, int y) {
  Blit(Gfx.BackBuffer, x, y, kDropSize, kDropSize, Gfx.WorkBitmap, 0, 0, plat::SRCPAINT);
}

// Source and target share the same coordinates, which lets a strip be carried between full-screen
// bitmaps without any offset.
void CopyArea(plat::Bitmap& target, const plat::Bitmap& source, int x, int y, int w, int h) {
  Blit(target, x, y, w, h, source, x, y, plat::SRCCOPY);
}

void PresentFrame() {
  PresentBackBuffer();
  FrameWait65();
}

// The top-left corner of member m's lifted sprite on the view.
int MemberMarkX(int m) { return CellViewX(Field.MemberCellX[size_t(m)]); }
int MemberMarkY(int m) { return CellViewY(Field.MemberCellY[size_t(m)]) - Field.SpriteLift; }

}  // namespace

void MarkAtPlace(int kind, int x, int y) {
  SaveScreen();
  // LayerA becomes a working copy of the screen and loses what it held. Each frame is drawn there,
  // and just the strip around the mark is copied to the back buffer.
  CopyArea(Gfx.LayerA, Gfx.BackBuffer, 0, 0, kScreenWidth, kScreenHeight);
  if (IsTextMark(kind)) {
    const int tx = MarkTextX(kind, x);
    ResetFrameClock();
    // Runs from n = 1 down to -5, seven frames: for y = 100 the text starts at 105 and ends at 75.
    for (int n = 1; n >= 1 - kRiseFrames; --n) {
      const int ty = y + kRisePixels * n;
      DrawMarkText(Gfx.LayerA, kind, tx, ty);
      CopyArea(Gfx.BackBuffer, Gfx.LayerA, tx, ty, kMarkStripWidth, kMarkStripHeight);
      PresentFrame();
      // Cleans the strip in LayerA from the saved screen, so the next frame doesn't draw over this
      // one.
      CopyArea(Gfx.LayerA, Gfx.SavedScreen, tx, ty, kMarkStripWidth, kMarkStripHeight);
    }
    WaitMs(kMarkHoldMs);
  } else if (kind == kMarkSweat && LoadDrop()) {
    ResetFrameClock();
    for (int k = 0; k < kDropFrames; ++k) {
      const int dy = y + k;
      DropCutIn(Gfx.LayerA, x + kDropX, dy);
      // The strip starts ten pixels above the drop to take in its last position. For y = 100 and k
      // = 1 it covers rows 91 to 110, which hold both the old drop at 100 to 109 and the new one
      // at 101 to 110.
      CopyArea(Gfx.BackBuffer, Gfx.LayerA, x + kDropX, dy - kDropSize, kDropStrip, kDropStrip);
      PresentFrame();
      CopyArea(Gfx.LayerA, Gfx.SavedScreen, x + kDropX, dy - kDropSize, kDropStrip, kDropStrip);
    }
    WaitMs(kDropHoldMs);
  }
  RestoreScreen();
  PresentBackBuffer();
}

void MarkOverMember(int kind, int member) {
  // Checked first, since the member number becomes an unsigned array index.
  if (member < 0 || member >= kFieldMembers) return;
  MarkOverSavedScreen(kind, MemberMarkX(member), MemberMarkY(member));
  PresentBackBuffer();
}

void MarkOverSavedScreen(int kind, int x, int y) {
  SaveScreen();
  if (IsTextMark(kind)) {
    ResetFrameClock();
    for (int k = 0; k < kRiseFrames; ++k) {
      // Restoring the whole screen before each draw removes the previous mark. The last frame is
      // left in place for the hold.
      RestoreScreen();
      // Six frames here, from y + 5 up to y - 20.
      DrawMarkText(Gfx.BackBuffer, kind, MarkTextX(kind, x), y - kRisePixels * k + kRisePixels);
      PresentFrame();
    }
    WaitMs(kMarkHoldMs);
  } else if (kind == kMarkSweat && LoadDrop()) {
    ResetFrameClock();
    for (int k = 0; k < kDropFrames; ++k) {
      RestoreScreen();
      DropAdded(x + kDropX, y + k);
      PresentFrame();
    }
    WaitMs(kDropHoldMs);
  }
  RestoreScreen();
}

void MarkOverParty(int kind) {
  const int last = LastWalkingMember();
  SaveScreen();
  if (IsTextMark(kind)) {
    ResetFrameClock();
    for (int k = 0; k < kRiseFrames; ++k) {
      // All walking members are marked before the single present, so their marks move together;
      // `last` itself is included.
      for (int m = 0; m <= last; ++m) {
        DrawMarkText(Gfx.BackBuffer, kind, MarkTextX(kind, MemberMarkX(m)), MemberMarkY(m) - kRisePixels * k + kRisePixels);
      }
      PresentFrame();
      // The back buffer is restored right after the present, while the shown frame stays on
      // display through the hold.
      RestoreScreen();
    }
    WaitMs(kDropHoldMs);
  } else if (kind == kMarkSweat && LoadDrop()) {
    ResetFrameClock();
    for (int k = 0; k < kDropFrames; ++k) {
      for (int m = 0; m <= last; ++m) DropAdded(MemberMarkX(m) + kDropX, MemberMarkY(m) + k);
      PresentFrame();
      RestoreScreen();
    }
    WaitMs(kDropHoldMs);
  }
  RestoreScreen();
}

}  // namespace sprites
