/*
 * Turns scheme numbers into colour channels and draws the bevelled frame.
 */
#include "engine/text/window_box_frame.h"

#include "engine/graphics/draw.h"
#include "platform/canvas.h"

// Channels of the scheme get `on`, the others `off`: scheme 3 with (210, 0) gives (210, 0, 210).
uint32_t SchemeChannels::Color(int on, int off) const {
  return plat::ColorRef(red ? on : off, green ? on : off, blue ? on : off);
}

SchemeChannels SchemeFor(int scheme, bool others_as_blue) {
  switch (scheme) {
    case 0: return {false, false, true, true};
    case 1: return {false, true, false, true};
    case 2: return {true, false, false, true};
    case 3: return {true, false, true, true};
    case 4: return {true, true, false, true};
    // The empty value has `any` false, by which callers can tell that there is no colour.
    default: return others_as_blue ? SchemeChannels{false, false, true, true} : SchemeChannels{};
  }
}

void DrawBevel(plat::Bitmap& bitmap, int w, int h) {
  // Drawn from the inside out. The last black frame shares its right and bottom edges with the
  // grey one and covers them there, so grey remains at the top and left.
  FrameBox(bitmap, 3, 3, w - 3, h - 3, plat::kBlackColor);
  FrameBox(bitmap, 2, 2, w - 1, h - 1, plat::ColorRef(128, 128, 128));
  FrameBox(bitmap, 1, 1, w - 2, h - 2, plat::kWhiteColor);
  FrameBox(bitmap, 0, 0, w - 1, h - 1, plat::kBlackColor);
}
