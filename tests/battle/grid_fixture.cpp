/*
 * Gives a battle test a main form with a parked cursor shape, and an idle handler that turns key
 * presses into steps of the target cursor until TearDown removes it.
 */
#include "battle/grid_fixture.h"

#include "battle/grid.h"
#include "battle/state.h"
#include "battle/targeting.h"
#include "engine/input/input_poll.h"
#include "engine/input/input_state.h"
#include "platform/application.h"

namespace k3battle {

void BattleGridTest::SetUp() {
  BattleScreenTest::SetUp();
  form = std::make_unique<plat::ctl::Form>("Form1");
  form->SetBounds(0, 0, 600, 467);
  cursor = std::make_unique<plat::ctl::Shape>("BDL");
  cursor->SetBounds(kNoTarget, kNoTarget, 40, 40);
  cursor->SetParent(form.get());
  form->Register(*cursor);
  plat::ctl::SetMainForm(form.get());
}

void BattleGridTest::TearDown() {
  // The handler and the main form are global, so both are cleared before the objects go.
  plat::App().on_idle = nullptr;
  plat::ctl::SetMainForm(nullptr);
  cursor.reset();
  form.reset();
  BattleScreenTest::TearDown();
}

// Stand(10, 12, 6) puts slot 10 in the 40 by 40 square at (480, 240).
void BattleGridTest::Stand(int slot, int c, int r, int cells) {
  SetSlotRect(slot, 40 * c, 40 * r, 40 * cells, 40 * cells);
  SetUnitCells(slot, kCellUnit + slot);
}

void BattleGridTest::SteerCursorWithKeys() {
  plat::App().on_idle = [](bool& done) {
    if (Battle.TargetCursorActive != 1) return;
    PollInput();
    const TInputBlock keys = Inputs.InputBlock;
    const bool pressed = keys.Confirm || keys.Cancel || keys.MoveDX || keys.MoveDY;
    if (pressed && SteerTargetCursor(keys)) {
      ClearInputState();
      done = false;
    }
  };
}

}  // namespace k3battle
