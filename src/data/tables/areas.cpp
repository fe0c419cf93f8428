/*
 * Turns an area number into the current area record, using a constant table plus the visit flags
 * in the game state. The links are worked out at load time, so a record loaded before a place was
 * visited keeps the old set until LoadArea runs again. Names come from a converted copy of the
 * table column, built on first use.
 */
#include "data/tables/areas.h"

#include <array>
#include <string>
#include <string_view>

#include "data/state.h"
#include "data/tables/table_text.h"

namespace {

struct AreaLink {
  int Area = 0;  // 0 none
  bool NeedsVisit = false;  // open only while VisitedPlaces[Area] is 1
};

constexpr AreaLink None() { return {}; }
constexpr AreaLink Open(int area) { return {area, false}; }
constexpr AreaLink IfVisited(int area) { return {area, true}; }

struct AreaRow {
  std::string_view Name;
  int X = 0;
  int Y = 0;
  int Record = 0;
  std::array<AreaLink, 4> Links{};  // up, down, left, right
};

// Name, dot on the world-map picture, data-file record, links up, down, left, right.
constexpr std::array<AreaRow, kAreaCount> kAreas = {{
    {"海岸地帯", 122, 160, 137, {None(), Open(2), None(), Open(2)}},
    {"アーシュロス城", 156, 182, 139, {Open(1), IfVisited(3), Open(1), IfVisited(4)}},
    {"暗黒神殿", 130, 220, 224, {Open(2), None(), None(), Open(2)}},
    {"カナーン", 200, 170, 331, {IfVisited(9), IfVisited(5), Open(2), IfVisited(9)}},
    {"デモンズ・ホール", 210, 205, 425, {Open(4), IfVisited(6), None(), IfVisited(6)}},
    {"霧の森", 235, 235, 1229, {Open(5), IfVisited(7), Open(5), None()}},
    {"空軍基地", 230, 270, 1273, {Open(6), None(), None(), IfVisited(8)}},
    {"帝国城", 385, 260, 1370, {Open(9), None(), Open(7), None()}},
    {"イデア(深海)", 300, 130, 1364, {None(), Open(4), Open(4), Open(8)}},
}};

const std::array<std::string, kAreaCount>& Names() {
  static const auto names = ConvertColumn(kAreas, [](const AreaRow& r) { return r.Name; });
  return names;
}

// The flag must be exactly 1. Plain links, including the empty one with area 0, return before the
// lookup.
bool IsOpen(const AreaLink& link) {
  if (!link.NeedsVisit) return true;
  return Game.VisitedPlaces[size_t(link.Area)] == 1;
}

}  // namespace

void LoadArea(int area) {
  TAreaRecord& rec = Game.CurrentArea;
  // Cleared before the range check, so a bad number leaves no links and a link that is closed
  // below stays 0. With only place 1 visited, area 2 gets {1, 0, 1, 0}.
  rec.AreaLinks.fill(0);
  if (area < 1 || area > kAreaCount) return;
  const size_t i = size_t(area - 1);
  const AreaRow& row = kAreas[i];
  rec.Name = Names()[i];
  rec.X = row.X;
  rec.Y = row.Y;
  rec.AreaScenarioPos = row.Record;
  for (size_t d = 0; d < rec.AreaLinks.size(); ++d)
    if (IsOpen(row.Links[d])) rec.AreaLinks[d] = row.Links[d].Area;
}
