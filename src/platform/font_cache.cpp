/*
 * Turns a font request and a character code into a cached monochrome glyph through FreeType. A
 * request first resolves to a face file that covers Japanese, then to an instance holding one size
 * of that face, and glyphs are rendered from the instance on first use. Several instances can
 * share one FT_Face, so an instance's own FT_Size must be activated before any sizing or loading.
 * When no face is found the instance still carries metrics, so text keeps its width and merely
 * draws nothing.
 */
#include "platform/font_cache.h"

#include FT_OUTLINE_H
#include FT_SIZES_H

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/encoding.h"
#include "platform/font_lookup.h"

namespace plat::font_detail {
namespace {

constexpr int kDefaultEm = 12;
// Caps both readings of a height, cell and em alike, so a request for 2000 pixels is laid out as
// 512.
constexpr int kLargestEm = 512;

// A face must hold these to stand in for a Japanese face: substitutes that
// fontconfig offers without them would draw empty boxes.
constexpr FT_ULong kCoverageProbes[] = {0x3042, 0x30A2, 0x6F22, 0xFF10, 0x0041};

// The gap between the ranges holds the single-byte half-width katakana (0xA1 to 0xDF), which must
// not swallow the byte after them.
bool IsLead(uint8_t b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

// The code point of one CP932 character; 0 when it has none.
FT_ULong CodePoint(uint16_t code) {
  if (code < 0x20) return 0;
  if (code < 0x100 && IsLead(uint8_t(code))) return 0;  // a lead byte cut from its trail byte
  // The old Japanese faces draw the single byte 0x5C as a yen sign.
  if (code == 0x5C) return 0xA5;
  // The bytes go back in text order for the converter: 0x82A0 becomes 82 A0, whose UTF-8 form E3
  // 81 82 is decoded below to 0x3042.
  std::string bytes;
  if (code >= 0x100) bytes.push_back(char(code >> 8));
  bytes.push_back(char(code & 0xFF));
  const std::string utf8 = Cp932ToUtf8(bytes);
  // A lone question mark is taken as the converter's sign for an unmappable character, unless the
  // input was a question mark itself.
  if (utf8 == "?" && code != '?') return 0;
  const auto* u = reinterpret_cast<const unsigned char*>(utf8.data());
  if (utf8.size() == 1) return u[0];
  if (utf8.size() == 2) return FT_ULong(u[0] & 0x1F) << 6 | (u[1] & 0x3F);
  if (utf8.size() == 3) return FT_ULong(u[0] & 0x0F) << 12 | FT_ULong(u[1] & 0x3F) << 6 | (u[2] & 0x3F);
  return 0;
}

int RoundDiv(long long num, long long den) { return int(std::llround(double(num) / double(den))); }

// Heights as the old text service read them: positive the cell (ascent plus
// descent), negative the character height itself.
FontMetrics MetricsFor(FT_Face face, int height) {
  // FreeType gives the descender as a negative number below the baseline, hence the sign change.
  // Without a face, or with unusable values, a 1000-unit em split 880 to 120 stands in, which also
  // keeps the divisors below above zero.
  long long asc = face ? face->ascender : 880;
  long long desc = face ? -face->descender : 120;
  long long upem = face ? face->units_per_EM : 1000;
  if (asc <= 0 || asc + desc <= 0 || upem <= 0) asc = 880, desc = 120, upem = 1000;
  const long long cell_units = asc + desc;
  FontMetrics m;
  if (height > 0) {
    const int cell = std::min(height, kLargestEm);
    // With ascent 800, descent 400 and 1000 units per em, a cell of 24 gives em 20, ascent 16 and
    // descent 8.
    m.em = std::clamp(RoundDiv(cell * upem, cell_units), 1, kLargestEm);
    m.ascent = RoundDiv(cell * asc, cell_units);
    // The descent is the remainder rather than a second rounding, so ascent plus descent is
    // exactly the cell height.
    m.descent = cell - m.ascent;
  } else {
    m.em = height < 0 ? std::min(-height, kLargestEm) : kDefaultEm;
    const int cell = std::max(1, RoundDiv(m.em * cell_units, upem));
    m.ascent = RoundDiv(m.em * asc, upem);
    m.descent = cell - m.ascent;
  }
  return m;
}

// Rows one glyph bitmap into a byte mask (monochrome bitmaps hold eight
// pixels a byte, leftmost in the top bit).
void CopyMonoBitmap(const FT_Bitmap& bitmap, Glyph& glyph) {
  glyph.width = int(bitmap.width);
  glyph.rows = int(bitmap.rows);
  glyph.mask.assign(size_t(glyph.width) * size_t(glyph.rows), 0);
  const int pitch = bitmap.pitch;
  for (int r = 0; r < glyph.rows; ++r) {
    // A negative pitch is read as rows stored bottom up, so the top row comes from the far end of
    // the buffer.
    const unsigned char* src =
        pitch >= 0 ? bitmap.buffer + size_t(r) * pitch : bitmap.buffer + size_t(glyph.rows - 1 - r) * size_t(-pitch);
    uint8_t* dst = glyph.mask.data() + size_t(r) * glyph.width;
    // Column 10, for example, is bit 5 of byte 1.
    for (int c = 0; c < glyph.width; ++c) dst[c] = (src[c >> 3] >> (7 - (c & 7))) & 1;
  }
}

// A face without a bold design is made bold the old way: the glyph is struck
// twice, one pixel apart. Emboldening the outline instead leaves some stems
// thin at these sizes, and the overstrike keeps every stroke of the mask even.
void Overstrike(Glyph& glyph) {
  if (glyph.width == 0 || glyph.rows == 0) return;
  // The second strike needs one more column: a row 1 0 1 becomes 1 1 1 1. The left bearing stays,
  // so the ink grows to the right; Render widens the advance to match.
  const int width = glyph.width + 1;
  std::vector<uint8_t> wider(size_t(width) * size_t(glyph.rows), 0);
  for (int r = 0; r < glyph.rows; ++r) {
    const uint8_t* src = glyph.mask.data() + size_t(r) * glyph.width;
    uint8_t* dst = wider.data() + size_t(r) * width;
    for (int c = 0; c < glyph.width; ++c) {
      dst[c] |= src[c];
      dst[c + 1] |= src[c];
    }
  }
  glyph.mask = std::move(wider);
  glyph.width = width;
}

}  // namespace

FontCache& FontCache::Get() {
  static FontCache cache;
  return cache;
}

FontCache::FontCache() {
  // With a null library OpenCovering refuses every file, so each instance ends up without a face.
  if (FT_Init_FreeType(&library_) != 0) {
    library_ = nullptr;
    std::fprintf(stderr, "text: FreeType cannot start; text stays invisible\n");
  }
}

FontCache::~FontCache() {
  // FreeType objects go from the inside out: closing a face also frees the FT_Size objects made on
  // it, which is why instances don't release theirs, and the library must outlive its faces.
  glyphs_.clear();
  instances_.clear();
  for (auto& face : faces_) {
    if (face->face) FT_Done_Face(face->face);
  }
  if (library_) FT_Done_FreeType(library_);
}

// Returns a face that the caller must close, or null when the file does not open, is not scalable
// or lacks one of the probes. Glyph index 0 means the character is missing.
FT_Face FontCache::OpenCovering(const std::string& file, int index) {
  if (!library_) return nullptr;
  FT_Face face = nullptr;
  if (FT_New_Face(library_, file.c_str(), index, &face) != 0) return nullptr;
  const bool covers = FT_IS_SCALABLE(face) && std::all_of(std::begin(kCoverageProbes), std::end(kCoverageProbes),
                                                          [&](FT_ULong cp) { return FT_Get_Char_Index(face, cp) != 0; });
  if (!covers) {
    FT_Done_Face(face);
    return nullptr;
  }
  return face;
}

const FontCache::LoadedFace* FontCache::FaceFor(const std::string& cp932_name, bool bold, bool italic) {
  // Height is fixed at 0 in this key because the choice of face does not depend on size; all sizes
  // of a name and style share one entry.
  const InstanceKey key{cp932_name, 0, bold, italic};
  for (const auto& [k, face] : resolved_) {
    if (k == key) return face;
  }
  const std::string utf8_name = cp932_name.empty() ? std::string("ＭＳ ゴシック") : Cp932ToUtf8(cp932_name);
  const LoadedFace* chosen = nullptr;
  for (const FaceCandidate& c : FaceCandidates(utf8_name, bold, italic)) {
    // Different names often lead to the same file, so an open face is reused by file and index.
    // The returned pointers survive growth of faces_ because the vector holds unique_ptrs.
    auto same = std::find_if(faces_.begin(), faces_.end(),
                             [&](const auto& f) { return f->file == c.file && f->index == c.index; });
    if (same != faces_.end()) {
      chosen = same->get();
      break;
    }
    FT_Face face = OpenCovering(c.file, c.index);
    if (!face) continue;
    // The face's own style bits say whether it is a bold or slanted design.
    const bool bold_design = (face->style_flags & FT_STYLE_FLAG_BOLD) != 0;
    const bool italic_design = (face->style_flags & FT_STYLE_FLAG_ITALIC) != 0;
    faces_.push_back(
        std::make_unique<LoadedFace>(LoadedFace{c.family, c.file, c.index, face, bold_design, italic_design}));
    chosen = faces_.back().get();
    break;
  }
  if (!chosen) std::fprintf(stderr, "text: no face covers Japanese for \"%s\"; its text stays invisible\n", utf8_name.c_str());
  // A failed search is stored as null too, so the lookup and its message are not repeated for this
  // name and style.
  resolved_.emplace_back(key, chosen);
  return chosen;
}

std::unique_ptr<FontInstance> FontCache::MakeInstance(const InstanceKey& key) {
  auto font = std::make_unique<FontInstance>();
  // The id is the slot this instance is about to take, so it must be read before Instance appends
  // the entry. Glyph keys rely on ids being unique.
  font->id = int(instances_.size());
  const LoadedFace* face = FaceFor(key.name, key.bold, key.italic);
  font->metrics = MetricsFor(face ? face->face : nullptr, key.height);
  if (!face || FT_New_Size(face->face, &font->size) != 0) return font;
  font->face = face->face;
  font->family = face->family;
  font->file = face->file;
  font->synthetic_bold = key.bold && !face->has_bold;
  font->synthetic_italic = key.italic && !face->has_italic;
  // FT_Set_Pixel_Sizes changes whichever size is active on the face, so without this step it would
  // resize another instance's glyphs.
  FT_Activate_Size(font->size);
  FT_Set_Pixel_Sizes(font->face, 0, FT_UInt(font->metrics.em));
  const double scale = double(font->metrics.em) / font->face->units_per_EM;
  font->underline_thickness = std::max(1, int(std::lround(font->face->underline_thickness * scale)));
  // FreeType's underline position is the middle of the line and negative below the baseline;
  // flipping it and taking off half the thickness gives the top row.
  font->underline_top =
      std::max(1, int(std::lround(-font->face->underline_position * scale)) - font->underline_thickness / 2);
  // Keeps the line inside the cell: with descent 2 and thickness 1 it starts at row 1 at the
  // latest. Where the descent has no room for it, it starts at row 0.
  font->underline_top = std::min(font->underline_top, std::max(0, font->metrics.descent - font->underline_thickness));
  return font;
}

const FontInstance& FontCache::Instance(const FontRequest& font_request) {
  // Underline is left out of the key, since it changes neither the glyphs nor the metrics.
  const InstanceKey key{font_request.name, font_request.height, font_request.bold, font_request.italic};
  // Text tends to stay in one font, so the last hit is tried before the linear search. The index
  // starts at 0, hence the bounds check while the list is empty.
  if (last_instance_ < instances_.size() && instances_[last_instance_].first == key) {
    return *instances_[last_instance_].second;
  }
  for (size_t i = 0; i < instances_.size(); ++i) {
    if (instances_[i].first == key) {
      last_instance_ = i;
      return *instances_[i].second;
    }
  }
  instances_.emplace_back(key, MakeInstance(key));
  last_instance_ = instances_.size() - 1;
  return *instances_.back().second;
}

const Glyph& FontCache::GlyphFor(const FontInstance& font, uint16_t code) {
  // The code fills the low 16 bits and the id sits above it: id 3 with code 0x82A0 gives 0x382A0.
  // References into the map stay valid when it grows, and blank glyphs are cached like the others.
  const uint64_t key = uint64_t(font.id) << 16 | code;
  auto it = glyphs_.find(key);
  if (it != glyphs_.end()) return it->second;
  return glyphs_.emplace(key, Render(font, code)).first->second;
}

Glyph FontCache::Render(const FontInstance& font, uint16_t code) {
  Glyph glyph;
  // Without a glyph the fixed-pitch rule still holds, so columns stay aligned.
  const bool lone_lead = code < 0x100 && IsLead(uint8_t(code));
  // An odd em rounds the half width up: em 13 gives 7 for a single byte and 13 for a double one.
  glyph.advance = lone_lead ? 0 : (code >= 0x100 ? font.metrics.em : (font.metrics.em + 1) / 2);
  if (!lone_lead && font.synthetic_bold) glyph.advance += 1;
  const FT_ULong cp = CodePoint(code);
  if (!font.face || cp == 0) return glyph;
  const FT_UInt index = FT_Get_Char_Index(font.face, cp);
  if (index == 0) return glyph;
  // Another instance may have used this face since, leaving its own size active.
  FT_Activate_Size(font.size);
  // Embedded bitmaps are skipped so that the styles can be made from the outline, and hinting is
  // aimed at one-bit output.
  if (FT_Load_Glyph(font.face, index, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_MONO) != 0) return glyph;
  FT_GlyphSlot slot = font.face->glyph;
  // The advance is in 64ths of a pixel; adding 32 rounds it, so 400 (6.25 pixels) becomes 6.
  glyph.advance = int((slot->advance.x + 32) >> 6) + (font.synthetic_bold ? 1 : 0);
  if (slot->format == FT_GLYPH_FORMAT_OUTLINE) {
    if (font.synthetic_italic) {
      // Must come before rendering, as it moves outline points: 0x3800 is 0.21875 in 16.16 form,
      // so a point 16 pixels up shifts 3.5 to the right.
      FT_Matrix shear{0x10000, 0x3800, 0, 0x10000};  // about 12 degrees
      FT_Outline_Transform(&slot->outline, &shear);
    }
  }
  if (FT_Render_Glyph(slot, FT_RENDER_MODE_MONO) != 0) return glyph;
  glyph.left = slot->bitmap_left;
  glyph.top = slot->bitmap_top;
  // The slot belongs to the face and is overwritten by the next load, so the pixels are copied
  // out.
  CopyMonoBitmap(slot->bitmap, glyph);
  if (font.synthetic_bold) Overstrike(glyph);
  return glyph;
}

}  // namespace plat::font_detail
