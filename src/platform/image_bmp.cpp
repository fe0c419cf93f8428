/*
 * Converts between Windows bitmap bytes and rows of 0x00RRGGBB pixels, in both directions.
 * Decoding first turns the file's headers into a BmpHeader, whose size, format and palette checks
 * the row decoders then rely on. Encoding replaces colours by palette indices where the format
 * asks for it, builds the pixel block, and only then writes the headers, because they state that
 * block's size. Files hold their bottom row first unless the header's height is negative, so
 * picture rows are mirrored on the way in and out.
 */
#include "platform/image_decode.h"
#include "platform/image_encode.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <unordered_map>
#include <vector>

namespace plat {
namespace {

constexpr int64_t kMaxSide = kMaxPictureSide;
constexpr int64_t kMaxPixels = kMaxPicturePixels;

// Returns 32 bits so that Le32 can shift the upper half left by 16 without touching a sign bit.
uint32_t Le16(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8; }
uint32_t Le32(const uint8_t* p) { return Le16(p) | Le16(p + 2) << 16; }

// Returns false so that a caller can set the message and leave in one statement.
bool Fail(std::string& error, const char* why) {
  error = why;
  return false;
}

uint32_t Rgb(uint8_t r, uint8_t g, uint8_t b) { return uint32_t(r) << 16 | uint32_t(g) << 8 | b; }

struct BmpHeader {
  int64_t width = 0;
  int64_t height = 0;  // always positive here
  bool top_down = false;
  int bits = 0;
  uint32_t compression = 0;
  size_t pixel_offset = 0;
  std::vector<uint32_t> palette;
  // Used as they stand for plain 32-bit pixels; bit-field files overwrite all three.
  uint32_t masks[3] = {0x00FF0000, 0x0000FF00, 0x000000FF};
};

enum : uint32_t { kBiRgb = 0, kBiRle8 = 1, kBiBitfields = 3, kBiAlphaBitfields = 6 };

// Entries are stored blue, green, red; a fourth byte, if there is one, is skipped by entry_size
// and not read.
bool ReadPalette(std::span<const uint8_t> data, size_t at, size_t entry_size, size_t count, BmpHeader& h) {
  if (count > 256 || at + count * entry_size > data.size()) return false;
  h.palette.resize(count);
  for (size_t i = 0; i < count; ++i) {
    const uint8_t* p = data.data() + at + i * entry_size;
    h.palette[i] = Rgb(p[2], p[1], p[0]);
  }
  return true;
}

bool ReadBmpHeader(std::span<const uint8_t> data, BmpHeader& h, std::string& error) {
  // 26 bytes are the 14-byte file header plus the smallest info header of 12, so the fixed reads
  // below stay inside the data.
  if (data.size() < 26 || data[0] != 'B' || data[1] != 'M') return Fail(error, "not a bitmap");
  h.pixel_offset = Le32(&data[10]);
  const size_t info_size = Le32(&data[14]);
  if (info_size < 12 || 14 + info_size > data.size()) return Fail(error, "truncated bitmap header");
  const uint8_t* info = &data[14];
  int64_t height = 0;
  // The 12-byte header has 16-bit sides and no compression field, so compression keeps its default
  // of kBiRgb.
  if (info_size == 12) {
    h.width = Le16(info + 4);
    height = int16_t(Le16(info + 6));
    h.bits = int(Le16(info + 10));
  } else {
    if (info_size < 40) return Fail(error, "unknown bitmap header");
    h.width = int32_t(Le32(info + 4));
    height = int32_t(Le32(info + 8));
    h.bits = int(Le16(info + 14));
    h.compression = Le32(info + 16);
  }
  h.top_down = height < 0;
  // Negated in 64 bits, because the lowest 32-bit height has no positive 32-bit counterpart.
  h.height = height < 0 ? -height : height;
  // These limits also keep the later stride and size products small enough not to overflow.
  if (h.width <= 0 || h.height <= 0 || h.width > kMaxSide || h.height > kMaxSide ||
      h.width * h.height > kMaxPixels) {
    return Fail(error, "bad bitmap size");
  }
  const bool bitfields = h.compression == kBiBitfields || h.compression == kBiAlphaBitfields;
  const bool supported = (h.compression == kBiRgb && (h.bits == 1 || h.bits == 4 || h.bits == 8 || h.bits == 24 ||
                                                      h.bits == 32)) ||
                         (h.compression == kBiRle8 && h.bits == 8 && !h.top_down) || (bitfields && h.bits == 32);
  if (!supported) return Fail(error, "unsupported bitmap format");
  if (bitfields) {
    // Headers of 52 bytes or more contain the masks at offset 40; shorter ones have them directly
    // behind the header.
    const size_t at = info_size >= 52 ? 14 + 40 : 14 + info_size;
    if (at + 12 > data.size()) return Fail(error, "truncated bitmap masks");
    for (int i = 0; i < 3; ++i) h.masks[i] = Le32(&data[at + size_t(i) * 4]);
  }
  if (h.bits <= 8) {
    const size_t used = info_size >= 40 ? Le32(info + 32) : 0;
    // A stored count of zero means the full palette for the depth: 4 bits give 16 entries.
    const size_t count = used ? used : size_t(1) << h.bits;
    const size_t entry = info_size == 12 ? 3 : 4;
    const size_t at = 14 + info_size + (h.compression == kBiBitfields && info_size == 40 ? 12 : 0);
    if (!ReadPalette(data, at, entry, count, h)) return Fail(error, "bad bitmap palette");
  }
  // Shows only that the pixels start inside the data; DecodeUncompressed checks their full length,
  // and DecodeRle8 checks as it reads.
  if (h.pixel_offset >= data.size()) return Fail(error, "truncated bitmap pixels");
  return true;
}

// A palette may be shorter than the depth allows, so an index past its end gives black.
uint32_t PaletteColor(const BmpHeader& h, unsigned index) {
  return index < h.palette.size() ? h.palette[index] : 0;
}

// One channel of a bit-field pixel scaled to 0..255.
uint8_t MaskedChannel(uint32_t value, uint32_t mask) {
  // Without this a zero mask would keep the search for its lowest set bit from ending.
  if (!mask) return 0;
  int shift = 0;
  while (!((mask >> shift) & 1)) ++shift;
  // The largest value the channel can hold. Mask 0x7C00 gives shift 10 and max 31, so a stored 16
  // becomes 16 * 255 / 31 = 131.
  const uint32_t max = mask >> shift;
  return uint8_t(((value & mask) >> shift) * 255 / max);
}

// Expands one file row into picture pixels; the caller must have checked that the whole row lies
// within the data.
void DecodeRow(const BmpHeader& h, const uint8_t* src, uint32_t* dst) {
  const int64_t w = h.width;
  switch (h.bits) {
    case 1:
    case 4:
    case 8: {
      const int per_byte = 8 / h.bits;
      const unsigned mask = (1u << h.bits) - 1;
      for (int64_t x = 0; x < w; ++x) {
        // The leftmost pixel sits in the highest bits: at 4 bits, x = 0 shifts by 4 and x = 1 by
        // 0.
        const int shift = 8 - h.bits * int(x % per_byte + 1);
        dst[x] = PaletteColor(h, (src[x / per_byte] >> shift) & mask);
      }
      break;
    }
    case 24:
      for (int64_t x = 0; x < w; ++x) dst[x] = Rgb(src[x * 3 + 2], src[x * 3 + 1], src[x * 3]);
      break;
    case 32:
      for (int64_t x = 0; x < w; ++x) {
        const uint32_t v = Le32(src + x * 4);
        dst[x] = Rgb(MaskedChannel(v, h.masks[0]), MaskedChannel(v, h.masks[1]), MaskedChannel(v, h.masks[2]));
      }
      break;
  }
}

bool DecodeUncompressed(std::span<const uint8_t> data, const BmpHeader& h, Bitmap& out, std::string& error) {
  // Rows are padded to a multiple of 4 bytes: 3 pixels of 24 bits are 72 bits, which round up to
  // 12 bytes.
  const size_t stride = size_t((h.width * h.bits + 31) / 32 * 4);
  // Checked for all rows before allocating, so DecodeRow needs no bounds tests of its own.
  if (h.pixel_offset + stride * size_t(h.height) > data.size()) return Fail(error, "truncated bitmap pixels");
  out.Resize(int(h.width), int(h.height));
  for (int64_t row = 0; row < h.height; ++row) {
    const int64_t y = h.top_down ? row : h.height - 1 - row;
    DecodeRow(h, data.data() + h.pixel_offset + stride * size_t(row), out.Row(int(y)));
  }
  return true;
}

// Run-length encoded 8-bit pixels, bottom-up; pixels the runs skip stay black.
bool DecodeRle8(std::span<const uint8_t> data, const BmpHeader& h, Bitmap& out, std::string& error) {
  out.Resize(int(h.width), int(h.height));
  size_t at = h.pixel_offset;
  int64_t x = 0, row = 0;
  // Pixels outside the picture are dropped, yet x still advances; a run that is too long does not
  // wrap to the next row.
  auto put = [&](unsigned index) {
    if (x < h.width && row < h.height) out.Row(int(h.height - 1 - row))[x] = PaletteColor(h, index);
    ++x;
  };
  // Commands are byte pairs. A non-zero count repeats an index; a zero count makes the second byte
  // an escape: 0 ends the row, 1 ends the picture, 2 moves the position, and 3 or more announces
  // that many literal indices.
  while (at + 2 <= data.size()) {
    const unsigned count = data[at], value = data[at + 1];
    at += 2;
    if (count > 0) {
      for (unsigned i = 0; i < count; ++i) put(value);
    } else if (value == 0) {
      x = 0;
      ++row;
    } else if (value == 1) {
      return true;
    } else if (value == 2) {
      if (at + 2 > data.size()) break;
      x += data[at];
      row += data[at + 1];
      at += 2;
    } else {
      if (at + value > data.size()) break;
      for (unsigned i = 0; i < value; ++i) put(data[at + i]);
      // Literal indices are padded to an even length, so 3 of them take up 4 bytes.
      at += (value + 1) & ~1u;
    }
    // Equal is still allowed, because the top row may have its own end of line before the
    // end-of-picture mark.
    if (row > h.height) break;
  }
  // Reached whenever the data stops before an end-of-picture mark, even if all rows were filled.
  error = "truncated run-length bitmap";
  return false;
}

}  // namespace

void TakePixels(Bitmap& target, Bitmap&& picture) {
  // The canvas has to move over first, since the assignment below replaces the whole of target.
  picture.canvas = std::move(target.canvas);
  target = std::move(picture);
}

bool DecodeBmp(std::span<const uint8_t> data, Bitmap& out, std::string& error) {
  BmpHeader header;
  if (!ReadBmpHeader(data, header, error)) return false;
  // Decoded into a local bitmap so that a failure halfway leaves out untouched.
  Bitmap picture;
  const bool ok = header.compression == kBiRle8 ? DecodeRle8(data, header, picture, error)
                                                : DecodeUncompressed(data, header, picture, error);
  if (ok) TakePixels(out, std::move(picture));
  return ok;
}

}  // namespace plat

namespace plat {
namespace {

void PutLe16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(uint8_t(v));
  out.push_back(uint8_t(v >> 8));
}
void PutLe32(std::vector<uint8_t>& out, uint32_t v) {
  PutLe16(out, v & 0xFFFF);
  PutLe16(out, v >> 16);
}

// The picture's colours in order of first appearance; false past 256.
bool CollectPalette(const Bitmap& picture, std::vector<uint32_t>& palette, std::vector<uint8_t>& indices) {
  std::unordered_map<uint32_t, uint8_t> index_of;
  indices.resize(size_t(picture.Width()) * size_t(picture.Height()));
  size_t at = 0;
  for (int y = 0; y < picture.Height(); ++y) {
    const uint32_t* row = picture.Row(y);
    for (int x = 0; x < picture.Width(); ++x) {
      // The top byte is no part of the colour; left in, it could split one colour into several
      // entries.
      const uint32_t color = row[x] & 0xFFFFFF;
      // With 256 colours already known the new index would wrap to 0, but the function returns
      // before it is used.
      auto [it, fresh] = index_of.try_emplace(color, uint8_t(palette.size()));
      if (fresh) {
        if (palette.size() == 256) return false;
        palette.push_back(color);
      }
      indices[at++] = it->second;
    }
  }
  return true;
}

void PutHeaders(std::vector<uint8_t>& out, const Bitmap& picture, int bits, uint32_t compression,
                const std::vector<uint32_t>& palette, size_t pixel_bytes) {
  // The pixels follow both headers and the palette: two colours give 14 + 40 + 8 = 62.
  const uint32_t offset = uint32_t(14 + 40 + palette.size() * 4);
  out.push_back('B');
  out.push_back('M');
  PutLe32(out, uint32_t(offset + pixel_bytes));
  PutLe32(out, 0);
  PutLe32(out, offset);
  PutLe32(out, 40);
  PutLe32(out, uint32_t(picture.Width()));
  // A positive height declares the rows bottom-up, which is how the pixel builders lay them out.
  PutLe32(out, uint32_t(picture.Height()));
  PutLe16(out, 1);
  PutLe16(out, uint32_t(bits));
  PutLe32(out, compression);
  PutLe32(out, uint32_t(pixel_bytes));
  PutLe32(out, 2835);  // 72 dpi
  PutLe32(out, 2835);
  // Zero for 24-bit pictures, which have no palette.
  PutLe32(out, uint32_t(palette.size()));
  PutLe32(out, 0);
  for (uint32_t color : palette) PutLe32(out, color);  // B, G, R, 0 in file order
}

std::vector<uint8_t> EncodeRgb24(const Bitmap& picture) {
  const size_t stride = (size_t(picture.Width()) * 3 + 3) / 4 * 4;
  // Zero-filled, so the padding at the row ends needs no writing.
  std::vector<uint8_t> pixels(stride * size_t(picture.Height()));
  for (int y = 0; y < picture.Height(); ++y) {
    uint8_t* dst = pixels.data() + stride * size_t(picture.Height() - 1 - y);
    const uint32_t* src = picture.Row(y);
    for (int x = 0; x < picture.Width(); ++x) {
      dst[x * 3 + 0] = uint8_t(src[x]);
      dst[x * 3 + 1] = uint8_t(src[x] >> 8);
      dst[x * 3 + 2] = uint8_t(src[x] >> 16);
    }
  }
  std::vector<uint8_t> out;
  PutHeaders(out, picture, 24, kBiRgb, {}, pixels.size());
  out.insert(out.end(), pixels.begin(), pixels.end());
  return out;
}

std::vector<uint8_t> Indexed8Pixels(const Bitmap& picture, const std::vector<uint8_t>& indices) {
  const size_t width = size_t(picture.Width());
  const size_t stride = (width + 3) / 4 * 4;
  std::vector<uint8_t> pixels(stride * size_t(picture.Height()));
  for (int y = 0; y < picture.Height(); ++y) {
    // Indices are packed without gaps while file rows are padded: a width of 5 is copied into a
    // stride of 8.
    std::copy_n(indices.data() + width * size_t(y), width, pixels.data() + stride * size_t(picture.Height() - 1 - y));
  }
  return pixels;
}

// Runs only: every row is a sequence of (count, index) pairs and an end of line.
std::vector<uint8_t> Rle8Pixels(const Bitmap& picture, const std::vector<uint8_t>& indices) {
  const size_t width = size_t(picture.Width());
  std::vector<uint8_t> pixels;
  for (int y = picture.Height() - 1; y >= 0; --y) {
    const uint8_t* row = indices.data() + width * size_t(y);
    // A count must fit in one byte, so 300 equal pixels become runs of 255 and 45. The row 7 7 7 9
    // is written as 3 7 1 9.
    for (size_t x = 0; x < width;) {
      size_t run = 1;
      while (x + run < width && run < 255 && row[x + run] == row[x]) ++run;
      pixels.push_back(uint8_t(run));
      pixels.push_back(row[x]);
      x += run;
    }
    pixels.push_back(0);
    // The last row written, y == 0, ends with the end-of-picture mark instead of an end of line;
    // DecodeRle8 fails without it.
    pixels.push_back(y == 0 ? 1 : 0);
  }
  return pixels;
}

std::vector<uint8_t> EncodeIndexed(const Bitmap& picture, BmpFormat format) {
  std::vector<uint32_t> palette;
  std::vector<uint8_t> indices;
  // Empty output stands for more than 256 colours, and EncodeBmp relies on that.
  if (!CollectPalette(picture, palette, indices)) return {};
  std::vector<uint8_t> plain, rle;
  if (format != BmpFormat::Rle8) plain = Indexed8Pixels(picture, indices);
  if (format != BmpFormat::Indexed8) rle = Rle8Pixels(picture, indices);
  // On a tie the plain rows are kept.
  const bool use_rle = format == BmpFormat::Rle8 || (format == BmpFormat::Smallest && rle.size() < plain.size());
  const std::vector<uint8_t>& pixels = use_rle ? rle : plain;
  std::vector<uint8_t> out;
  PutHeaders(out, picture, 8, use_rle ? kBiRle8 : kBiRgb, palette, pixels.size());
  out.insert(out.end(), pixels.begin(), pixels.end());
  return out;
}

}  // namespace

std::vector<uint8_t> EncodeBmp(const Bitmap& picture, BmpFormat format) {
  if (picture.Empty()) return {};
  if (format == BmpFormat::Rgb24) return EncodeRgb24(picture);
  std::vector<uint8_t> indexed = EncodeIndexed(picture, format);
  if (format != BmpFormat::Smallest) return indexed;
  // Only Smallest gets here, and empty means the colours did not fit a palette, so the picture is
  // stored as 24-bit.
  if (indexed.empty()) return EncodeRgb24(picture);
  return indexed;
}

}  // namespace plat
