/*
 * Checks the builder that turns a text description of maps into the binary map file, and the
 * command-line tool around it. Most tests pass source text and a label table to BuildMapFile, then
 * decode a record of the image and look at single cells, or look at the first reported error. The
 * last one runs the built tool on files in a temporary folder, where labels come from a script.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/files.h"
#include "scenario/field/map_builder.h"
#include "scenario/field/map_file.h"

namespace {

// The image is a run of records of equal size with map n at n * kMapRecordBytes, so n must be
// below the number of records. The highest map number sets the length, and unused lower numbers
// still take up a record.
MapLayers MapOf(const MapBuild& build, int n) {
  return DecodeMapRecord(std::string_view(build.image).substr(size_t(n) * kMapRecordBytes, kMapRecordBytes));
}

// The layers are indexed column first, then row.
int TileOf(const MapLayers& layers, int x, int y) { return layers.tiles[size_t(x)][size_t(y)]; }
int EventOf(const MapLayers& layers, int x, int y) { return layers.events[size_t(x)][size_t(y)]; }

// Statements apply in order and a later one wins: the tile at (11, 22) replaces the fill's value,
// and event 0 clears the 7 at (6, 6). A pair C,R becomes C * 128 + R, so 5,3 is 643 and 4,2 is
// 514. The fill includes both of its corners, so (12, 22) keeps the default.
TEST(MapBuilderTest, LayoutKeysDefaultsTilesAndEventsLandOnTheirCells) {
  const MapBuild build = BuildMapFile(
      "# a room\n"
      "script story.k3s\n"
      "map 2\n"
      "sheet PART02\n"
      "default 0,1\n"
      "key # 0,3\n"
      "key T 13,4\n"
      "layout 3 4\n"
      "###\n"
      "# T\n"
      "end\n"
      "tile 69 59 -2\n"
      "fill 10 20 11 22 5,3\n"
      "tile 11 22 4,2\n"
      "event 4 5 1200\n"
      "event 5 5 {DOOR}\n"
      "event 6 6 7\n"
      "event 6 6 0\n",
      {{"DOOR", 345}});
  ASSERT_TRUE(build.ok()) << build.errors[0].line << ": " << build.errors[0].message;
  ASSERT_EQ(build.image.size(), 3u * kMapRecordBytes);  // maps 0 and 1 are empty
  EXPECT_EQ(build.sheets.at(2), "PART02");
  const MapLayers map = MapOf(build, 2);
  EXPECT_EQ(TileOf(map, 3, 4), 3);
  EXPECT_EQ(TileOf(map, 5, 4), 3);
  EXPECT_EQ(TileOf(map, 3, 5), 3);
  EXPECT_EQ(TileOf(map, 4, 5), 1);  // a blank keeps the default
  EXPECT_EQ(TileOf(map, 5, 5), 13 * 128 + 4);
  EXPECT_EQ(TileOf(map, 3, 6), 1);  // past the layout's last line
  EXPECT_EQ(TileOf(map, 69, 59), -2);
  EXPECT_EQ(TileOf(map, 10, 20), 643);
  EXPECT_EQ(TileOf(map, 11, 21), 643);
  EXPECT_EQ(TileOf(map, 11, 22), 514);
  EXPECT_EQ(TileOf(map, 12, 22), 1);
  EXPECT_EQ(EventOf(map, 4, 5), 1200);
  EXPECT_EQ(EventOf(map, 5, 5), 345);
  EXPECT_EQ(EventOf(map, 6, 6), 0);
  EXPECT_EQ(EventOf(map, 5, 4), 0);
  const MapLayers empty = MapOf(build, 0);
  EXPECT_EQ(TileOf(empty, 3, 4), 0);
  // Lines between layout and end are map rows, so the "script x" there must not be taken for the
  // statement.
  EXPECT_EQ(ScriptNamedBy("map 1\nlayout 0 0\nscript x\nend\nscript ../a.k3s\n"), "../a.k3s");
}

TEST(MapBuilderTest, MistakesAreReportedWithTheirLines) {
  struct Case {
    const char* source;
    int line;
    const char* message_part;
  };
  // The line is the one at fault, except that a layout without its end is reported where it opens.
  // The limits fit a signed 16-bit word: 255 * 128 + 127 = 32767 is the largest pair, so column
  // 256, row 128 and code 32768 are each one too many.
  const Case cases[] = {
      {"tile 1 1 0\n", 1, "before the first map"},
      {"map 1\nmap 1\n", 2, "given twice"},
      {"map 100\n", 1, "map number"},
      {"map 1\ntile 70 0 0\n", 2, "column"},
      {"map 1\ntile 0 60 0\n", 2, "row"},
      {"map 1\ntile 0 0 256,0\n", 2, "sheet column"},
      {"map 1\ntile 0 0 0,128\n", 2, "sheet row"},
      {"map 1\ntile 0 0 32768\n", 2, "tile code"},
      {"map 1\ntile 0 0\n", 2, "tile X Y TILE"},
      {"map 1\nevent 0 0 {NOPE}\n", 2, "unknown label"},
      {"map 1\nevent 0 0 {FAR}\n", 2, "past what a map word holds"},
      {"map 1\nevent 0 0 -1\n", 2, "event record"},
      {"map 1\nkey ab 0\n", 2, "one printable"},
      {"map 1\nlayout 0 0\nx\nend\n", 3, "no key for 'x'"},
      {"map 1\nkey x 0\nlayout 68 0\nxxx\nend\n", 4, "last column"},
      {"map 1\nkey x 0\nlayout 0 59\nx\nx\nend\n", 5, "last row"},
      {"map 1\nlayout 0 0\n", 2, "without \"end\""},
      {"map 1\nfill 5 5 4 4 0\n", 2, "second corner"},
      {"map 1\nsheet PART-1\n", 2, "letters and digits"},
      {"map 1\nwall 0 0\n", 2, "unknown statement"},
      {"# nothing\n", 1, "no map"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.source);
    // The label exists, but 40000 is above 32767, so the record number cannot be stored in the
    // map.
    const MapBuild build = BuildMapFile(c.source, {{"FAR", 40000}});
    ASSERT_FALSE(build.ok());
    EXPECT_EQ(build.errors[0].line, c.line);
    EXPECT_NE(build.errors[0].message.find(c.message_part), std::string::npos) << build.errors[0].message;
    // A failed build gives no partial image.
    EXPECT_TRUE(build.image.empty());
  }
}

// The tool reads the labels of the script the map source names, beside it.
TEST(MapBuilderTest, ACrLfSourceReadsAsItsLfTwin) {
  const std::string lf = "script ../a.k3s\nmap 0\nkey # 0,3\nlayout 0 0\n##\nend\nevent 1 2 {GATE}\n";
  std::string crlf;
  // If the carriage return were kept, the row "##" would end in a character without a key, and
  // "end" would not close the layout.
  for (const char c : lf) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  EXPECT_EQ(ScriptNamedBy(crlf), "../a.k3s");
  EXPECT_EQ(ScriptNamedBy("map 1\r\nlayout 0 0\r\nend\r\nscript b.k3s\r\n"), "b.k3s") << "the layout ends at its end";
  const ScriptLabels labels{{"GATE", 3500}};
  const MapBuild from_lf = BuildMapFile(lf, labels);
  const MapBuild from_crlf = BuildMapFile(crlf, labels);
  ASSERT_TRUE(from_lf.ok());
  ASSERT_TRUE(from_crlf.ok()) << from_crlf.errors[0].message;
  EXPECT_EQ(from_crlf.image, from_lf.image);
}

TEST(MapBuilderTest, TheToolResolvesLabelsThroughTheNamedScript) {
  namespace fs = std::filesystem;
  // The process id keeps test runs at the same time out of each other's folder, and the removal
  // clears what an earlier process with that id may have left.
  const fs::path dir = fs::temp_directory_path() / ("k3-map-tool-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "story");
  // Each stream is a temporary that closes at the end of its statement, so the files are complete
  // before the tool reads them. GATE follows @3500 directly and names that same record.
  std::ofstream(dir / "story" / "main.k3s") << "@2\nA8;\n@3500\n@GATE\nA8;\n";
  std::ofstream(dir / "maps.txt") << "script story/main.k3s\nmap 0\nevent 1 2 {GATE}\n";
  std::ofstream(dir / "bad.txt") << "map 0\nevent 1 2 {GATE}\n";
  const std::string tool = std::string(K3_BINARY_DIR) + "/korven3-tool map ";
  const std::string quiet = " 2>/dev/null";
  ASSERT_EQ(std::system((tool + (dir / "maps.txt").string() + " " + (dir / "OUT.MAP").string()).c_str()), 0);
  const auto image = plat::ReadWholeFile((dir / "OUT.MAP").string());
  ASSERT_TRUE(image && image->size() == size_t(kMapRecordBytes));
  EXPECT_EQ(DecodeMapRecord(*image).events[1][2], 3500);
  // Without a script statement the label stays unknown; the tool must then return an error and
  // leave no output file.
  EXPECT_NE(std::system((tool + (dir / "bad.txt").string() + " " + (dir / "BAD.MAP").string() + quiet).c_str()), 0);
  EXPECT_FALSE(fs::exists(dir / "BAD.MAP"));
  fs::remove_all(dir);
}

}  // namespace
