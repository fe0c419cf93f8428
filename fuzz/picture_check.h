#pragma once
// The rules both picture decoders keep: a refused picture leaves the target as
// it was, with a reason; a decoded one stays within the size any picture of
// the game has.
#include "fuzz_support.h"
#include "platform/image_decode.h"

namespace fuzz {

// A small picture in a few colours, to see that a refusal leaves it alone.
inline plat::Bitmap Keepsake() {
  plat::Bitmap b(3, 2);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) b.Row(y)[x] = uint32_t(x * 0x123456 + y * 0x654321) & 0xFFFFFF;
  return b;
}

inline bool SamePixels(const plat::Bitmap& a, const plat::Bitmap& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x)
      if ((a.Row(y)[x] & 0xFFFFFF) != (b.Row(y)[x] & 0xFFFFFF)) return false;
  return true;
}

// Decodes with `decode`; checks the rules; true when it decoded.
template <typename Decode>
bool DecodeChecked(Decode decode, std::span<const uint8_t> data, plat::Bitmap& out) {
  out = Keepsake();
  std::string error;
  const bool ok = decode(data, out, error);
  if (!ok) {
    Require(!error.empty(), "a refused picture says why");
    Require(SamePixels(out, Keepsake()), "a refused picture leaves the target as it was");
    return false;
  }
  Require(out.Width() > 0 && out.Height() > 0 && out.Width() <= plat::kMaxPictureSide &&
              out.Height() <= plat::kMaxPictureSide &&
              int64_t(out.Width()) * out.Height() <= plat::kMaxPicturePixels,
          "a decoded picture has a sane size");
  return true;
}

}  // namespace fuzz
