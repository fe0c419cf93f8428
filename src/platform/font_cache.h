#pragma once
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/font.h"

namespace plat::font_detail {

// A rendered glyph: one byte per pixel (1 = ink), placed relative to the pen
// on the baseline.
struct Glyph {
  int left = 0;
  int top = 0;  // rows above the baseline
  int width = 0;
  int rows = 0;
  int advance = 0;
  std::vector<uint8_t> mask;
};

// A face at one size with the styles the face lacks made up.
struct FontInstance {
  int id = 0;
  FT_Face face = nullptr;  // null: nothing on the machine covers Japanese
  FT_Size size = nullptr;
  FontMetrics metrics;
  bool synthetic_bold = false;
  bool synthetic_italic = false;
  int underline_top = 0;  // rows below the baseline
  int underline_thickness = 1;
  std::string family;
  std::string file;
};

// One CP932 character as a number: the byte, or lead * 256 + trail.
inline uint16_t CharCode(std::string_view character) {
  if (character.empty()) return 0;
  if (character.size() == 1) return uint8_t(character[0]);
  return uint16_t(uint8_t(character[0]) << 8 | uint8_t(character[1]));
}

// Faces, sizes and rendered glyphs, kept for the life of the program. Our own
// cache: FreeType's cache manager reads uninitialised memory once fontconfig
// has been set up.
class FontCache {
 public:
  static FontCache& Get();
  ~FontCache();

  const FontInstance& Instance(const FontRequest& font_request);
  const Glyph& GlyphFor(const FontInstance& font, uint16_t code);

 private:
  struct InstanceKey {
    std::string name;
    int height;
    bool bold;
    bool italic;
    bool operator==(const InstanceKey&) const = default;
  };
  struct LoadedFace {
    std::string family;
    std::string file;
    int index = 0;
    FT_Face face = nullptr;
    bool has_bold = false;
    bool has_italic = false;
  };

  FontCache();
  const LoadedFace* FaceFor(const std::string& cp932_name, bool bold, bool italic);
  FT_Face OpenCovering(const std::string& file, int index);
  std::unique_ptr<FontInstance> MakeInstance(const InstanceKey& key);
  Glyph Render(const FontInstance& font, uint16_t code);

  FT_Library library_ = nullptr;
  std::vector<std::unique_ptr<LoadedFace>> faces_;
  std::vector<std::pair<InstanceKey, const LoadedFace*>> resolved_;
  std::vector<std::pair<InstanceKey, std::unique_ptr<FontInstance>>> instances_;
  size_t last_instance_ = 0;
  std::unordered_map<uint64_t, Glyph> glyphs_;
};

}  // namespace plat::font_detail
