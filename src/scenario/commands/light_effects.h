#pragma once
#include <string>

// Lights on the field: circles and domes of light, beams, a sparkle, glow
// balls, a glow in front of the leader, an added picture and colour flashes.

// The picture `name` enlarged `scale` times to (w x scale + 1) x (h x scale + 1)
// and combined into the back buffer at (x, y) with a blend code (add or maximum).
void BlendScaledPicture(const std::string& name, int x, int y, int scale, int code);

// Past this many pixels a stretched picture is not drawn: no screen is near it.
inline constexpr long long kLargestStretch = 1 << 30;

// A scale that shows on the screen what `scale` shows for a picture whose
// edge lies at `origin`: from 601 pixels past the screen's far edge on, the
// picture's first pixel covers every visible one, so a larger scale is drawn
// as that.
constexpr long long VisibleScale(long long scale, int origin) {
  const long long enough = 601 + (origin < 0 ? -(long long)origin : 0);
  return scale < enough ? scale : enough;
}
