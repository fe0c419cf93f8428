#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

// The map builder: a readable map source to the map file "KORVEN3D.MAP".
//
// Source: UTF-8 text, one statement a line. A line starting with "#" is a
// comment; empty lines are skipped. Cells are given as x y, column 0..69 and
// row 0..59. Statements of a map apply in order, a later one overwriting an
// earlier one.
//
//   script ../story/main.k3s   the script whose labels "{NAME}" events may
//                              name (the path relative to the map source)
//   map 4                      starts map 4 (0..99); the file holds maps 0 to
//                              the highest given, a map not given has tile 0
//                              and no events everywhere
//   sheet PART04               the tile sheet the script shows with this map;
//                              the map file does not store it, the source
//                              says it so its reader knows what the codes are
//   default 0,1                the tile of every cell no statement sets (0
//                              when not given)
//   key # 0,3                  a layout character and its tile; a key holds
//                              for the rest of the source, a later one
//                              replaces it
//   layout 10 5                the lines up to "end" are rows 5, 6, ...: the
//                              first character is column 10, the next 11...;
//                              a blank leaves its cell alone
//   tile 7 44 13,4             one cell's tile
//   fill 0 0 69 0 0,3          a rectangle's tiles, both corners included
//   event 7 45 1200            a cell's event: the record its script starts
//   event 8 45 {OPEN_DOOR}     at, as a number (0 clears it) or a label
//
// A tile is its sheet column and row ("13,4": column 0..255, row 0..127; the
// code is column * 128 + row) or a plain code -32768..32767. Rows 0 to 2 of
// each sheet column are walkable; (0,3), code 3, marks the edge the camera
// stops at; (5,3) and (4,2) show the background picture.
//
//   map 0
//   sheet PART01
//   default 0,0
//   key # 0,3
//   key T 13,4
//   layout 0 0
//   ###############
//   #      T      #
//   ###############
//   end
//   event 7 2 {DOOR}

struct MapDiagnostic {
  int line = 0;  // 1-based line of the source
  std::string message;
};

struct MapBuild {
  std::string image;                  // the map file
  std::map<int, std::string> sheets;  // map number -> its sheet picture
  std::vector<MapDiagnostic> errors;
  bool ok() const { return errors.empty(); }
};

using ScriptLabels = std::map<std::string, int>;  // label -> record number

// Builds the map file; `labels` are the script compiler's (CompiledScript::labels).
MapBuild BuildMapFile(std::string_view utf8_source, const ScriptLabels& labels = {});

// The path a source's "script" statement gives, as written; empty when none.
std::string ScriptNamedBy(std::string_view utf8_source);
