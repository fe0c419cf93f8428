/*
 * Tests the BMP and JPEG codecs in both directions. Pictures are encoded and decoded again, while
 * hand-built byte streams reach layouts the round trips do not cover, such as top-down rows, bit
 * masks and run-length deltas. Refused input must leave the target bitmap as it was, so those
 * tests decode into a copy of a known picture and compare afterwards. A successful decode replaces
 * size and pixels but keeps the target's canvas settings.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/image_decode.h"
#include "platform/image_encode.h"

namespace {

using plat::Bitmap;
using plat::BmpFormat;

// An odd-sized picture (rows need padding in every bit depth) in a few colours.
Bitmap Fixture(int w = 7, int h = 5) {
  Bitmap b(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) b.Row(y)[x] = uint32_t((x * 37 + y * 11) % 5) * 0x332211u + uint32_t(y == 0) * 0x10;
  return b;
}

// The ASSERTs leave only this helper, not the calling test, which carries on after a mismatch.
void ExpectSamePixels(const Bitmap& a, const Bitmap& b) {
  ASSERT_EQ(a.Width(), b.Width());
  ASSERT_EQ(a.Height(), b.Height());
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x) ASSERT_EQ(a.Row(y)[x], b.Row(y)[x]) << "at " << x << "," << y;
}

// Little-endian writers for hand-made bitmaps.
void Put16(std::vector<uint8_t>& v, uint32_t x) {
  v.push_back(uint8_t(x));
  v.push_back(uint8_t(x >> 8));
}
void Put32(std::vector<uint8_t>& v, uint32_t x) {
  Put16(v, x & 0xFFFF);
  Put16(v, x >> 16);
}

// A bitmap file with a 40-byte header; `extra` goes between header and pixels
// (palette or masks).
std::vector<uint8_t> HandMadeBmp(int w, int h, int bits, uint32_t compression, const std::vector<uint8_t>& extra,
                                 const std::vector<uint8_t>& pixels, uint32_t colors_used = 0) {
  std::vector<uint8_t> v = {'B', 'M'};
  const uint32_t offset = uint32_t(14 + 40 + extra.size());
  Put32(v, uint32_t(offset + pixels.size()));
  Put32(v, 0);
  Put32(v, offset);
  Put32(v, 40);
  Put32(v, uint32_t(w));
  // A negative height wraps to its two's complement bits, which is how the format marks top-down
  // rows.
  Put32(v, uint32_t(h));
  Put16(v, 1);
  Put16(v, uint32_t(bits));
  Put32(v, compression);
  Put32(v, uint32_t(pixels.size()));
  Put32(v, 0);
  Put32(v, 0);
  Put32(v, colors_used);
  Put32(v, 0);
  v.insert(v.end(), extra.begin(), extra.end());
  v.insert(v.end(), pixels.begin(), pixels.end());
  return v;
}

TEST(BmpCodec, EveryEncodingRoundTrips) {
  const Bitmap original = Fixture();
  for (BmpFormat format : {BmpFormat::Rgb24, BmpFormat::Indexed8, BmpFormat::Rle8, BmpFormat::Smallest}) {
    SCOPED_TRACE(int(format));
    const std::vector<uint8_t> bytes = plat::EncodeBmp(original, format);
    ASSERT_FALSE(bytes.empty());
    // Starts at another size than the picture, so the decoder has to resize it.
    Bitmap decoded(2, 2);
    decoded.canvas.FontHeight = 21;  // the target keeps its canvas
    std::string error;
    ASSERT_TRUE(plat::DecodeBmp(bytes, decoded, error)) << error;
    ExpectSamePixels(original, decoded);
    EXPECT_EQ(decoded.canvas.FontHeight, 21);
  }
}

TEST(BmpCodec, LongRunsAndManyColours) {
  Bitmap wide(600, 3);  // runs longer than one run-length byte can count
  // Each run of 300 must be split, as one count byte reaches only 255: for example 255 + 45.
  for (int x = 0; x < 600; ++x) wide.Row(1)[x] = x < 300 ? 0x123456u : 0x654321u;
  Bitmap decoded;
  std::string error;
  ASSERT_TRUE(plat::DecodeBmp(plat::EncodeBmp(wide, BmpFormat::Rle8), decoded, error)) << error;
  ExpectSamePixels(wide, decoded);

  Bitmap colourful(300, 2);  // more colours than a palette holds
  // The multiplier is odd, so its products stay distinct in 24 bits and the row holds 300 colours,
  // more than the 256 of a palette.
  for (int x = 0; x < 300; ++x) colourful.Row(0)[x] = (uint32_t(x) * 0x010203u) & 0xFFFFFFu;
  // An encoding that cannot hold the picture gives an empty result; the call below without a
  // format still finds one that can.
  EXPECT_TRUE(plat::EncodeBmp(colourful, BmpFormat::Indexed8).empty());
  ASSERT_TRUE(plat::DecodeBmp(plat::EncodeBmp(colourful), decoded, error)) << error;
  ExpectSamePixels(colourful, decoded);
}

TEST(BmpCodec, ReadsTopDownThirtyTwoBitAndSmallPalettes) {
  std::string error;
  Bitmap out;
  // 2x2, 32 bits, top-down (negative height): first stored row is the top one.
  std::vector<uint8_t> px32;
  for (uint32_t c : {0x00FF0000u, 0x0000FF00u, 0x000000FFu, 0x00102030u}) Put32(px32, c);
  ASSERT_TRUE(plat::DecodeBmp(HandMadeBmp(2, -2, 32, 0, {}, px32), out, error)) << error;
  EXPECT_EQ(out.Row(0)[0], 0xFF0000u);
  EXPECT_EQ(out.Row(0)[1], 0x00FF00u);
  EXPECT_EQ(out.Row(1)[1], 0x102030u);

  // 32 bits with bit fields in another order: red in the low byte.
  std::vector<uint8_t> masks;
  for (uint32_t m : {0x000000FFu, 0x0000FF00u, 0x00FF0000u}) Put32(masks, m);
  std::vector<uint8_t> one;
  // Through these masks red is 0x01, green 0x02 and blue 0x03, so the pixel comes out as 0x010203.
  Put32(one, 0x00030201u);
  ASSERT_TRUE(plat::DecodeBmp(HandMadeBmp(1, 1, 32, 3, masks, one), out, error)) << error;
  EXPECT_EQ(out.Row(0)[0], 0x010203u);

  // 3x1 at 4 bits with a two-colour palette: nibbles 1, 0, 1.
  std::vector<uint8_t> palette = {0x00, 0x00, 0x00, 0, 0x30, 0x20, 0x10, 0};
  ASSERT_TRUE(plat::DecodeBmp(HandMadeBmp(3, 1, 4, 0, palette, {0x10, 0x10, 0, 0}, 2), out, error)) << error;
  EXPECT_EQ(out.Row(0)[0], 0x102030u);
  EXPECT_EQ(out.Row(0)[1], 0u);
  EXPECT_EQ(out.Row(0)[2], 0x102030u);

  // 9x1 at 1 bit: bits 1000 0000 1.
  ASSERT_TRUE(plat::DecodeBmp(HandMadeBmp(9, 1, 1, 0, palette, {0x80, 0x80, 0, 0}, 2), out, error)) << error;
  EXPECT_EQ(out.Row(0)[0], 0x102030u);
  EXPECT_EQ(out.Row(0)[7], 0u);
  EXPECT_EQ(out.Row(0)[8], 0x102030u);
}

TEST(BmpCodec, RunLengthDeltaAndAbsoluteRuns) {
  std::vector<uint8_t> palette = {0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0, 0x00, 0x00, 0xFF, 0};
  // Bottom row: absolute run of 3 (2, 1, 2) and padding; then a delta of (1, 1)
  // to the top row's x 4, where one white pixel goes.
  std::vector<uint8_t> rle = {0, 3, 2, 1, 2, 0, 0, 2, 1, 1, 1, 1, 0, 1};
  Bitmap out;
  std::string error;
  ASSERT_TRUE(plat::DecodeBmp(HandMadeBmp(5, 2, 8, 1, palette, rle, 3), out, error)) << error;
  EXPECT_EQ(out.Row(1)[0], 0xFF0000u);
  EXPECT_EQ(out.Row(1)[1], 0xFFFFFFu);
  EXPECT_EQ(out.Row(1)[2], 0xFF0000u);
  // Pixels the delta jumps over were never written and read as 0.
  EXPECT_EQ(out.Row(1)[3], 0u);
  EXPECT_EQ(out.Row(0)[3], 0u);
  EXPECT_EQ(out.Row(0)[4], 0xFFFFFFu);
}

// Any cut-off file is refused, and the target keeps its picture.
TEST(BmpCodec, DamagedFilesAreRefusedAndLeaveTheTarget) {
  const Bitmap keep = Fixture(3, 2);
  for (BmpFormat format : {BmpFormat::Rgb24, BmpFormat::Indexed8, BmpFormat::Rle8}) {
    const std::vector<uint8_t> bytes = plat::EncodeBmp(Fixture(9, 4), format);
    // Tries each length from empty to one byte short, so even losing the last byte must be
    // noticed.
    for (size_t cut = 0; cut < bytes.size(); ++cut) {
      Bitmap out = keep;
      std::string error;
      std::vector<uint8_t> prefix(bytes.begin(), bytes.begin() + long(cut));
      ASSERT_FALSE(plat::DecodeBmp(prefix, out, error)) << "cut at " << cut;
      EXPECT_FALSE(error.empty());
      ExpectSamePixels(keep, out);
    }
  }
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  };
  // Four bytes of pixel data: enough for one padded 24-bit row of one pixel, far too few for the
  // huge picture or for a 200-entry palette of 800 bytes.
  std::vector<uint8_t> px(4, 0);
  const Case cases[] = {
      {"huge", HandMadeBmp(100000, 100000, 24, 0, {}, px)},
      {"zero width", HandMadeBmp(0, 1, 24, 0, {}, px)},
      {"16 bits", HandMadeBmp(1, 1, 16, 0, {}, px)},
      {"top-down run lengths", HandMadeBmp(1, -1, 8, 1, {0, 0, 0, 0}, {1, 0, 0, 1}, 1)},
      {"palette past the end", HandMadeBmp(1, 1, 8, 0, {}, px, 200)},
      {"not a bitmap", std::vector<uint8_t>(64, 'x')},
  };
  for (const Case& c : cases) {
    Bitmap out = keep;
    std::string error;
    EXPECT_FALSE(plat::DecodeBmp(c.bytes, out, error)) << c.what;
    ExpectSamePixels(keep, out);
  }
}

// Flat blocks survive the lossy round trip closely.
TEST(JpegCodec, RoundTripThroughLibjpeg) {
  Bitmap original(64, 48);
  const uint32_t colours[] = {0xC83214u, 0x14C832u, 0x3214C8u, 0xF0F0F0u, 0x808000u, 0x202020u};
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 64; ++x) original.Row(y)[x] = colours[(y / 16) * 2 + x / 32];
  const std::vector<uint8_t> bytes = plat::EncodeJpeg(original, 95);
  ASSERT_GT(bytes.size(), 2u);
  // FF D8 is the marker that starts a JPEG stream.
  EXPECT_EQ(bytes[0], 0xFF);
  EXPECT_EQ(bytes[1], 0xD8);
  Bitmap decoded;
  decoded.canvas.PenWidth = 3;
  std::string error;
  ASSERT_TRUE(plat::DecodeJpeg(bytes, decoded, error)) << error;
  EXPECT_EQ(decoded.canvas.PenWidth, 3);
  ASSERT_EQ(decoded.Width(), 64);
  ASSERT_EQ(decoded.Height(), 48);
  for (int by = 0; by < 3; ++by) {
    for (int bx = 0; bx < 2; ++bx) {
      // Samples near the middle of each block, away from edges where lossy coding smears most.
      const uint32_t want = colours[by * 2 + bx], got = decoded.Row(by * 16 + 8)[bx * 32 + 16];
      for (int shift : {0, 8, 16}) {
        EXPECT_NEAR(int((got >> shift) & 255), int((want >> shift) & 255), 6) << "block " << bx << "," << by;
      }
      EXPECT_EQ(got >> 24, 0u);
    }
  }
}

// A baseline grey JPEG whose every 8x8 block is flat mid-grey: one Huffman
// code of one bit for "no change" and one for "end of block", so each block
// costs two bits of `scan_bytes` zero bytes.
std::vector<uint8_t> FlatGreyJpeg(int w, int h, size_t scan_bytes) {
  std::vector<uint8_t> v = {0xFF, 0xD8, 0xFF, 0xDB, 0, 67, 0};
  v.insert(v.end(), 64, 1);
  v.insert(v.end(), {0xFF, 0xC0, 0, 11, 8, uint8_t(h >> 8), uint8_t(h), uint8_t(w >> 8), uint8_t(w), 1, 1, 0x11, 0});
  // 0x00 is the table for the DC step and 0x10 the one for the AC values. Each lists one code of
  // length 1 standing for symbol 0, so a zero bit decodes in both.
  for (const uint8_t table : {0x00, 0x10}) {
    v.insert(v.end(), {0xFF, 0xC4, 0, 20, table, 1});
    v.insert(v.end(), 15, 0);
    v.push_back(0);
  }
  v.insert(v.end(), {0xFF, 0xDA, 0, 8, 1, 1, 0x00, 0, 63, 0});
  v.insert(v.end(), scan_bytes, 0);
  v.insert(v.end(), {0xFF, 0xD9});
  return v;
}

// Two bits per 8x8 block, rounded up to bytes, plus one spare: 64x48 has 48 blocks, so 96 bits, 12
// bytes and a result of 13.
size_t FlatScanBytes(int w, int h) { return (size_t((w + 7) / 8) * size_t((h + 7) / 8) * 2 + 7) / 8 + 1; }

TEST(JpegCodec, AHeaderIsRefusedWhenItClaimsTooManyPixelsOrMoreThanTheData) {
  struct Case {
    std::string what;
    int w, h;
    size_t scan_bytes;
    bool decodes;
  };
  const Case cases[] = {
      {"a flat picture with all its data", 64, 48, FlatScanBytes(64, 48), true},
      {"more pixels than any picture of the game", 8192, 8193, FlatScanBytes(8192, 8193), false},
      {"a small file claiming a large picture", 4000, 4000, 60, false},
      {"a small file claiming a huge picture", 13000, 13000, 60, false},
  };
  for (const Case& c : cases) {
    Bitmap out = Fixture(3, 2);
    std::string error;
    ASSERT_EQ(plat::DecodeJpeg(FlatGreyJpeg(c.w, c.h, c.scan_bytes), out, error), c.decodes) << c.what << ": " << error;
    if (!c.decodes) {
      ExpectSamePixels(Fixture(3, 2), out);
      continue;
    }
    ASSERT_EQ(out.Width(), c.w);
    ASSERT_EQ(out.Height(), c.h);
    // The DC value never moves from 0, which the format's level shift turns into 128, or 0x80 per
    // channel. The last pixel shows that decoding reached the end.
    EXPECT_EQ(out.Row(c.h - 1)[c.w - 1] & 0xFFFFFF, 0x808080u) << c.what;
  }
}

TEST(JpegCodec, DamagedDataIsRefusedAndLeavesTheTarget) {
  const Bitmap keep = Fixture(3, 2);
  const std::vector<uint8_t> good = plat::EncodeJpeg(Fixture(40, 30), 80);
  // In order: nothing, a cut inside the headers, a cut halfway through, and no JPEG at all.
  // libjpeg by itself only warns about data that ends early and fills in the rest, so the halved
  // file needs the decoder to treat that as a failure.
  const std::vector<std::vector<uint8_t>> bad = {
      {},
      std::vector<uint8_t>(good.begin(), good.begin() + 20),
      std::vector<uint8_t>(good.begin(), good.begin() + long(good.size() / 2)),
      std::vector<uint8_t>(200, 0x55),
  };
  for (const auto& bytes : bad) {
    Bitmap out = keep;
    std::string error;
    EXPECT_FALSE(plat::DecodeJpeg(bytes, out, error)) << bytes.size();
    EXPECT_FALSE(error.empty());
    ExpectSamePixels(keep, out);
  }
}

}  // namespace
