#pragma once
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/session_state.h"
#include "data/state.h"
#include "engine/graphics/graphics_state.h"
#include "scenario/field/camera.h"
#include "scenario/field/field_state.h"
#include "scenario/field/field_step.h"
#include "scenario/field/map_load.h"
#include "support/headless.h"
#include "support/map_fixture.h"
#include "support/script_fixture.h"

namespace k3test {

// The field with a fixture map loaded and the party on it, the field holding
// the input, the walk wait at its start value.
class FieldStepTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    CreateGameBitmaps();
    Game.ScenarioVars[sv::WalkWait] = 80;
    Session.InputMode = TInputMode::Field;
  }

  // Compiles the script, builds the map source (as map 0) and loads it.
  void LoadMap(std::string_view map_source, std::string_view script_source = "@2\nA8;\n") {
    script_.reset();  // its folder goes first, so the game folder moves to the new one
    script_ = std::make_unique<ScriptFixture>(script_source);
    WriteMapFixture(*script_, std::string("map 0\n") + std::string(map_source));
    LoadFieldMap(0);
  }
  int Record(const std::string& label) const { return script_->Record(label); }

  // The party on the cells, leader first, every member facing `facing`, the
  // view around the leader and each sprite on its own cell.
  static void PlaceParty(const std::vector<std::pair<int, int>>& cells, int facing = kFaceDown) {
    Game.PartyLast = int16_t(cells.size() - 1);
    CenterView(cells[0].first, cells[0].second);
    for (size_t i = 0; i < cells.size(); ++i) {
      Field.MemberCellX[i] = cells[i].first;
      Field.MemberCellY[i] = cells[i].second;
      Field.MemberFacing[i] = facing;
      Field.MemberScreenX[i] = CellViewX(cells[i].first);
      Field.MemberScreenY[i] = CellViewY(cells[i].second);
    }
  }
  static std::pair<int, int> CellOf(int member) {
    return {Field.MemberCellX[size_t(member)], Field.MemberCellY[size_t(member)]};
  }
  // One step towards a neighbour, its direction flag held.
  static StepInput Toward(int dx, int dy) {
    StepInput step;
    step.MoveDX = dx;
    step.MoveDY = dy;
    step.Up = dy < 0;
    step.Down = dy > 0;
    step.Left = dx < 0;
    step.Right = dx > 0;
    return step;
  }
  size_t presents() { return backend().presents().size(); }

  std::unique_ptr<ScriptFixture> script_;
};

// An open map: every cell ground, no edge marker anywhere.
inline constexpr const char* kOpenMap = "default 0,0\n";

}  // namespace k3test
