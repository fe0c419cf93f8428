#pragma once
#include <cstdint>

#include "platform/bitmap.h"

// Stepped fades on the frame clock. Every step is prepared before the first
// is shown, so the steps themselves are plain copies.

// Five darker copies of the screen, each shown for 80 + 80 + 45 ms, then black.
void FadeOutToBlack();
// The screen held for ten 80-ms frames, two darker copies shown for
// 80 + 80 + 80 + 45 ms each, then black.
void FadeOutShort();
// Six steps from black (start 0) or white (start FFFFFF) to the picture, each
// shown for three 80-ms frames; BackBuffer ends holding the picture. Any other
// start shows the picture six times. Slot 610 of the scenario variables at 1
// switches to the fast fade.
void FadeInBitmap(const plat::Bitmap& picture, uint32_t start);
// Ten 80-ms frames of waiting, then three steps of three 90-ms frames; only a
// start from black darkens the first two.
void FadeInBitmapFast(const plat::Bitmap& picture, uint32_t start);
