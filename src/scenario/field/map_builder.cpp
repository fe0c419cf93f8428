/*
 * Compiles map source text into the masked map file image in one pass. Build hands each line to
 * Statement, or to LayoutLine while a layout is open, and their handlers write tiles and events
 * into the map current_ points at. A wrong statement adds an error with its line number and the
 * pass goes on, so one run can report several; WriteImage runs only when there are none. Default
 * tiles are filled in at that last stage, and keys_ is shared by all maps.
 */
#include "scenario/field/map_builder.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>

#include "scenario/field/map_file.h"

namespace {

constexpr int kMaxMaps = 100;  // the map command names a map with two digits
// EncodeMapRecord narrows to 16 bits unchecked, so values are held to these limits while parsing.
constexpr int kWordMin = -32768;
constexpr int kWordMax = 32767;

std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    const size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

// The source's lines without their ends: LF or CR LF, as editors on either side write them.
std::vector<std::string_view> SourceLines(std::string_view source) {
  std::vector<std::string_view> lines;
  while (!source.empty()) {
    // Without a final newline find gives npos, cut here to the size; a newline at the very end
    // adds no empty last line.
    const size_t end = std::min(source.find('\n'), source.size());
    std::string_view line = source.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    source.remove_prefix(std::min(end + 1, source.size()));
  }
  return lines;
}

// The whole text must be one decimal number: "12a", "+5", an empty text and a value too large for
// int all give nothing.
std::optional<int> Integer(std::string_view text) {
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

// tile_given tells a cell set to tile 0 from one never set, so the default statement may stand
// anywhere among the map's statements.
struct MapUnderConstruction {
  int first_line = 0;
  std::string sheet;
  int default_tile = 0;
  MapLayers layers;
  MapLayer<bool> tile_given{};
};

class MapSourceBuilder {
 public:
  explicit MapSourceBuilder(const ScriptLabels& labels) : labels_(labels) {}

  MapBuild Build(std::string_view source) {
    int line_number = 0;
    for (const std::string_view line : SourceLines(source)) {
      ++line_number;
      // Tested first, because a layout row may begin with "#" or look like a statement.
      if (layout_) {
        LayoutLine(line_number, line);
      } else {
        Statement(line_number, line);
      }
    }
    if (layout_) Error(layout_start_, "layout without \"end\"");
    // Kept quiet after other errors, since a rejected map statement can itself leave maps_ empty.
    if (maps_.empty() && out_.errors.empty()) Error(line_number, "no map in the source");
    if (out_.ok()) WriteImage();
    return std::move(out_);
  }

 private:
  void Error(int line, std::string message) { out_.errors.push_back({line, std::move(message)}); }

  void Statement(int line, std::string_view text) {
    const auto words = Words(text);
    if (words.empty() || words[0].front() == '#') return;
    const std::string_view verb = words[0];
    const std::vector<std::string_view> args(words.begin() + 1, words.end());
    if (verb == "script") {  // read by ScriptNamedBy
      ArgCount(line, args, 1, "script FILE");
      return;
    }
    if (verb == "map") return StartMap(line, args);
    if (!current_) return Error(line, std::string(verb).append(" before the first map statement"));
    if (verb == "sheet") return Sheet(line, args);
    if (verb == "default") return Default(line, args);
    if (verb == "key") return Key(line, args);
    if (verb == "layout") return StartLayout(line, args);
    if (verb == "tile") return Tile(line, args);
    if (verb == "fill") return Fill(line, args);
    if (verb == "event") return Event(line, args);
    Error(line, "unknown statement: " + std::string(verb));
  }

  bool ArgCount(int line, const std::vector<std::string_view>& args, size_t count, const char* form) {
    if (args.size() == count) return true;
    Error(line, std::string("expected ") + form);
    return false;
  }

  std::optional<int> Column(int line, std::string_view text) { return InRange(line, text, 0, kMapColumns - 1, "column"); }
  std::optional<int> Row(int line, std::string_view text) { return InRange(line, text, 0, kMapRows - 1, "row"); }

  // Reports the failure itself, so callers only test for nullopt. Those with several values parse
  // them all before testing, which lets one line report several errors.
  std::optional<int> InRange(int line, std::string_view text, int low, int high, const char* what) {
    const auto value = Integer(text);
    if (!value || *value < low || *value > high) {
      Error(line, std::string(what) + " must be " + std::to_string(low) + ".." + std::to_string(high) + ": " +
                      std::string(text));
      return std::nullopt;
    }
    return value;
  }

  // "13,4" gives 13 * 128 + 4 = 1668, and the largest pair "255,127" gives 32767, the top of a map
  // word. A second comma stays in the row text and is refused there.
  std::optional<int> TileCode(int line, std::string_view text) {
    const size_t comma = text.find(',');
    if (comma == std::string_view::npos) return InRange(line, text, kWordMin, kWordMax, "a tile code");
    const auto column = InRange(line, text.substr(0, comma), 0, 255, "a sheet column");
    const auto row = InRange(line, text.substr(comma + 1), 0, 127, "a sheet row");
    if (!column || !row) return std::nullopt;
    return *column * 128 + *row;
  }

  void StartMap(int line, const std::vector<std::string_view>& args) {
    if (!ArgCount(line, args, 1, "map NUMBER")) return;
    const auto number = InRange(line, args[0], 0, kMaxMaps - 1, "a map number");
    if (!number) return;
    if (maps_.count(*number)) {
      Error(line, "map " + std::to_string(*number) + " given twice (first at line " +
                      std::to_string(maps_[*number].first_line) + ")");
      // With no current map, the statements that follow cannot alter the first definition.
      current_ = nullptr;
      return;
    }
    // std::map does not move its nodes, so this pointer stays valid as more maps are added.
    current_ = &maps_[*number];
    current_->first_line = line;
  }

  void Sheet(int line, const std::vector<std::string_view>& args) {
    if (!ArgCount(line, args, 1, "sheet PICTURE")) return;
    for (char c : args[0]) {
      if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) {
        return Error(line, "a picture name is letters and digits: " + std::string(args[0]));
      }
    }
    current_->sheet = std::string(args[0]);
  }

  void Default(int line, const std::vector<std::string_view>& args) {
    if (!ArgCount(line, args, 1, "default TILE")) return;
    if (const auto tile = TileCode(line, args[0])) current_->default_tile = *tile;
  }

  void Key(int line, const std::vector<std::string_view>& args) {
    if (!ArgCount(line, args, 2, "key CHARACTER TILE")) return;
    // A space cannot be a key because a layout reads it as a cell to leave alone; a UTF-8
    // character beyond ASCII takes several bytes and fails the size test.
    if (args[0].size() != 1 || uint8_t(args[0][0]) < 0x21 || uint8_t(args[0][0]) > 0x7E) {
      return Error(line, "a key is one printable ASCII character: " + std::string(args[0]));
    }
    if (const auto tile = TileCode(line, args[1])) keys_[uint8_t(args[0][0])] = *tile;
  }

  void StartLayout(int line, const std::vector<std::string_view>& args) {
    layout_start_ = line;
    layout_ = true;  // the lines up to "end" are the layout's, even when this one is wrong
    layout_ok_ = false;
    if (!ArgCount(line, args, 2, "layout X Y")) return;
    const auto x = Column(line, args[0]);
    const auto y = Row(line, args[1]);
    if (!x || !y) return;
    layout_x_ = *x;
    layout_y_ = *y;
    layout_ok_ = true;
  }

  void LayoutLine(int line, std::string_view text) {
    // Blanks around "end" are allowed, so a row holding just those three characters together
    // cannot be drawn.
    if (Words(text).size() == 1 && Words(text)[0] == "end") {
      layout_ = false;
      return;
    }
    // Each line takes a row, even an empty one. A layout starting at row 58 fills rows 58 and 59;
    // the next line has y = 60, is reported, and clears layout_ok_ so that the lines after it are
    // swallowed without more errors.
    const int y = layout_y_++;
    if (!layout_ok_) return;
    if (y >= kMapRows) {
      layout_ok_ = false;
      return Error(line, "layout runs past the map's last row");
    }
    for (size_t i = 0; i < text.size(); ++i) {
      const uint8_t c = uint8_t(text[i]);
      // Skipped before the column test, so trailing blanks past the last column do no harm. A tab
      // is not a blank here and can have no key.
      if (c == ' ') continue;
      const int x = layout_x_ + int(i);
      if (x >= kMapColumns) return Error(line, "layout runs past the map's last column");
      if (!keys_[c]) return Error(line, std::string("no key for '") + char(c) + "' (column " + std::to_string(x) + ")");
      SetTile(x, y, *keys_[c]);
    }
  }

  void Tile(int line, const std::vector<std::string_view>& args) {
    if (!ArgCount(line, args, 3, "tile X Y TILE")) return;
    const auto x = Column(line, args[0]);
    const auto y = Row(line, args[1]);
    const auto tile = TileCode(line, args[2]);
    if (x && y && tile) SetTile(*x, *y, *tile);
  }

  void Fill(int line, const std::vector<std::string_view>& args) {
    if (!ArgCount(line, args, 5, "fill X1 Y1 X2 Y2 TILE")) return;
    const auto x1 = Column(line, args[0]);
    const auto y1 = Row(line, args[1]);
    const auto x2 = Column(line, args[2]);
    const auto y2 = Row(line, args[3]);
    const auto tile = TileCode(line, args[4]);
    if (!x1 || !y1 || !x2 || !y2 || !tile) return;
    if (*x2 < *x1 || *y2 < *y1) return Error(line, "fill's second corner lies before its first");
    for (int x = *x1; x <= *x2; ++x) {
      for (int y = *y1; y <= *y2; ++y) SetTile(x, y, *tile);
    }
  }

  void Event(int line, const std::vector<std::string_view>& args) {
    if (!ArgCount(line, args, 3, "event X Y RECORD|{LABEL}")) return;
    const auto x = Column(line, args[0]);
    const auto y = Row(line, args[1]);
    const auto record = EventRecord(line, args[2]);
    if (x && y && record) current_->layers.events[size_t(*x)][size_t(*y)] = *record;
  }

  std::optional<int> EventRecord(int line, std::string_view text) {
    // Braces with nothing between them hold no label name, so "{}" goes to the number check and is
    // refused there.
    if (text.size() < 3 || text.front() != '{' || text.back() != '}') {
      return InRange(line, text, 0, kWordMax, "an event record");
    }
    const std::string name(text.substr(1, text.size() - 2));
    const auto found = labels_.find(name);
    if (found == labels_.end()) {
      Error(line, "unknown label: " + name);
      return std::nullopt;
    }
    // Record 0 would mean no event, so a label must give at least 1, while a plain number may be
    // 0.
    if (found->second < 1 || found->second > kWordMax) {
      Error(line, "label " + name + " is record " + std::to_string(found->second) + ", past what a map word holds");
      return std::nullopt;
    }
    return found->second;
  }

  void SetTile(int x, int y, int tile) {
    current_->layers.tiles[size_t(x)][size_t(y)] = tile;
    current_->tile_given[size_t(x)][size_t(y)] = true;
  }

  // Needs a non-empty maps_ for rbegin, which the error check in Build ensures. Records are found
  // by position alone, so gaps must be filled: with only map 4 given, five records make 5 * 16802
  // = 84010 bytes.
  void WriteImage() {
    const int count = maps_.rbegin()->first + 1;
    out_.image.reserve(size_t(count) * kMapRecordBytes);
    for (int n = 0; n < count; ++n) {
      auto found = maps_.find(n);
      if (found == maps_.end()) {
        out_.image += EncodeMapRecord(MapLayers{});
        continue;
      }
      MapUnderConstruction& map = found->second;
      for (int x = 0; x < kMapColumns; ++x) {
        for (int y = 0; y < kMapRows; ++y) {
          if (!map.tile_given[size_t(x)][size_t(y)]) map.layers.tiles[size_t(x)][size_t(y)] = map.default_tile;
        }
      }
      out_.image += EncodeMapRecord(map.layers);
      if (!map.sheet.empty()) out_.sheets[n] = map.sheet;
    }
  }

  const ScriptLabels& labels_;
  MapBuild out_;
  std::map<int, MapUnderConstruction> maps_;
  MapUnderConstruction* current_ = nullptr;
  // Indexed by byte value, hence the uint8_t casts at each use: a negative char would index
  // outside the array.
  std::array<std::optional<int>, 256> keys_{};
  bool layout_ = false;
  bool layout_ok_ = false;
  int layout_start_ = 0;
  int layout_x_ = 0;
  int layout_y_ = 0;
};

}  // namespace

MapBuild BuildMapFile(std::string_view utf8_source, const ScriptLabels& labels) {
  return MapSourceBuilder(labels).Build(utf8_source);
}

// Follows layouts too, so that a row beginning with the word "script" is not taken for the
// statement. The first one with exactly one argument wins; a malformed one is passed over
// silently, since Build reports it.
std::string ScriptNamedBy(std::string_view utf8_source) {
  bool in_layout = false;
  for (const std::string_view line : SourceLines(utf8_source)) {
    const auto words = Words(line);
    if (words.empty()) continue;
    if (in_layout) {
      in_layout = !(words.size() == 1 && words[0] == "end");
    } else if (words[0] == "layout") {
      in_layout = true;
    } else if (words[0] == "script" && words.size() == 2) {
      return std::string(words[1]);
    }
  }
  return {};
}
