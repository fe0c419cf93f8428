// Contact sheets: every family's pictures on one page, for looking at them
// all at once (korven3-tool pictures OUTDIR --sheet).
#include <algorithm>
#include <map>

#include "picturegen/catalogue.h"
#include "picturegen/paint.h"
#include "platform/png_file.h"

namespace picgen {
namespace {

constexpr int kPageWidth = 1280;
constexpr int kGap = 8;
constexpr int kLargest = 620;  // wider or taller pictures are shrunk to fit

// A box-filtered copy shrunk by a whole factor.
plat::Bitmap Shrunk(const plat::Bitmap& b, int factor) {
  if (factor <= 1) return b;
  plat::Bitmap out(b.Width() / factor, b.Height() / factor);
  for (int y = 0; y < out.Height(); ++y)
    for (int x = 0; x < out.Width(); ++x) {
      int r = 0, g = 0, bl = 0;
      for (int dy = 0; dy < factor; ++dy)
        for (int dx = 0; dx < factor; ++dx) {
          const uint32_t p = b.Row(y * factor + dy)[x * factor + dx];
          r += int(p >> 16 & 255), g += int(p >> 8 & 255), bl += int(p & 255);
        }
      const int n = factor * factor;
      out.Row(y)[x] = Rgb(r / n, g / n, bl / n);
    }
  return out;
}

struct Placement {
  const plat::Bitmap* picture;
  int x, y;
};

}  // namespace

bool WriteContactSheets(const Pictures& pictures, const std::vector<plat::Bitmap>& drawn, const std::string& dir,
                        std::string& error) {
  std::map<std::string, std::vector<plat::Bitmap>> families;
  for (size_t i = 0; i < pictures.size() && i < drawn.size(); ++i) {
    const plat::Bitmap& b = drawn[i];
    const int factor = std::max(1, (std::max(b.Width(), b.Height()) + kLargest - 1) / kLargest);
    families[FamilyOf(pictures[i].file_name)].push_back(Shrunk(b, factor));
  }
  for (const auto& [family, thumbs] : families) {
    // Shelves left to right, a new one when the row is full.
    std::vector<Placement> placed;
    int x = kGap, y = kGap, shelf = 0, width = 0;
    for (const plat::Bitmap& t : thumbs) {
      if (x + t.Width() + kGap > kPageWidth && x > kGap) x = kGap, y += shelf + kGap, shelf = 0;
      placed.push_back({&t, x, y});
      x += t.Width() + kGap;
      width = std::max(width, x);
      shelf = std::max(shelf, t.Height());
    }
    plat::Bitmap page(width, y + shelf + kGap);
    FillRect(page, 0, 0, page.Width(), page.Height(), Rgb(72, 72, 80));
    for (const Placement& p : placed)
      for (int yy = 0; yy < p.picture->Height(); ++yy)
        std::copy_n(p.picture->Row(yy), p.picture->Width(), page.Row(p.y + yy) + p.x);
    if (!plat::SavePng(dir + "/sheet_" + family + ".png", page.View())) {
      error = "cannot write the contact sheet of " + family;
      return false;
    }
  }
  return true;
}

}  // namespace picgen
