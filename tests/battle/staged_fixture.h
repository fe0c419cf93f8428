#pragma once
// A battle screen that a test stages in code, and stages afresh for each
// case of a table: the state back to its start, the screen's bitmaps made
// again, and the random draws pinned anew.
#include <memory>

#include "battle/screen/screen_fixture.h"
#include "engine/graphics/graphics_state.h"
#include "pinned_draws.h"
#include "shell/reset.h"

namespace k3battle {

class StagedBattleTest : public BattleScreenTest {
 public:  // the tables of cases reach in too
  void SetUp() override {
    BattleScreenTest::SetUp();
    Stage();
  }
  virtual void Stage() = 0;
  void Fresh() {
    draws.reset();
    ResetGameState();
    CreateGameBitmaps();
    Stage();
    draws = std::make_unique<PinnedDraws>();
  }

  std::unique_ptr<PinnedDraws> draws = std::make_unique<PinnedDraws>();
};

}  // namespace k3battle
