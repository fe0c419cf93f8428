#pragma once
// A battle grid with the main form's cursor shape, parked: enough of the form
// for area targeting and the actions that aim with it.
#include <memory>

#include "battle/screen/screen_fixture.h"
#include "platform/controls/controls.h"

namespace k3battle {

class BattleGridTest : public BattleScreenTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A unit of `slot` on the grid at cell (c, r), `cells` wide and high.
  void Stand(int slot, int c, int r, int cells = 1);
  // The keys steer the target cursor while it is shown, as the idle
  // navigation feeds them. Only a key keeps the handler going, so that the
  // virtual clock runs on to the next key.
  void SteerCursorWithKeys();

  std::unique_ptr<plat::ctl::Form> form;
  std::unique_ptr<plat::ctl::Shape> cursor;
};

}  // namespace k3battle
