/*
 * Runs battle tests on the program's own TForm1 with its ports installed, and plays the user by
 * scheduling input on the test backend. SetUp builds the form, StageBattle then sets up a small
 * fight, and the input methods only queue their actions, which happen once the battle runs the
 * clock on. They are therefore called before the battle code that waits for them.
 */
#include "round_fixture.h"

#include "battle/grid.h"
#include "battle/state.h"
#include "data/session_state.h"
#include "data/state.h"
#include "engine/graphics/present.h"
#include "engine/panels/form_controls.h"
#include "engine/panels/panel_state.h"
#include "platform/application.h"
#include "shell/install_ports.h"
#include "support/player.h"

namespace k3battle {

void BattleRoundTest::SetUp() {
  BattleScreenTest::SetUp();
  form = std::make_unique<TForm1>();
  Form1 = form.get();
  plat::ctl::SetMainForm(form.get());
  form->AttachToLoop();
  form->OnPaint = PresentBackBuffer;
  form->InitControlTables();
  form->InstallIdleHandler();
  Panels.ButtonFacesReady = 1;
  InstallAllPorts();
  for (plat::ctl::Control* c : form->Children()) {
    if (!dynamic_cast<TZtTransparent*>(c)) continue;
    c->Hide();
    c->SetTop(-9999);
  }
}

void BattleRoundTest::TearDown() {
  plat::ctl::SetMainForm(nullptr);
  Form1 = nullptr;
  form.reset();
  BattleScreenTest::TearDown();
}

void BattleRoundTest::StageBattle(int members, int slot, int x, int y, int hp) {
  PaintGround();
  MakeParty(members);
  // StageBattle may run several times in one test, so the marks of the last staging go before the
  // units are entered.
  Battle.BattleGrid.fill(0);
  for (int s = 0; s < members; ++s) {
    TUnitSlot& unit = Game.Units[size_t(s)];
    unit.SlotName = "member";
    unit.SlotAttack = 5000;
    unit.SlotMove = 8;
    SetUnitCells(s, kCellUnit + s);
  }
  TUnitSlot& enemy = Game.Units[size_t(slot)];
  enemy.SlotKind = 359;
  enemy.SlotHP = enemy.SlotMaxHP = hp;
  enemy.SlotName = "enemy";
  enemy.SlotAttack = 10;
  Battle.EnemyType[size_t(slot)] = 1;
  SetSlotRect(slot, x, y, 40, 40);
  SetUnitCells(slot, kCellUnit + slot);
  if (members == 1) {  // a lone member stands in the middle row
    // The cells follow from the slot's rectangle, so the old ones are cleared before it moves;
    // (520, 240) is cell (13, 6).
    SetUnitCells(0, 0);
    SetSlotRect(0, 520, 240, 40, 40);
    SetUnitCells(0, kCellUnit);
  }
  Battle.RoundNumber = 1;
  Battle.FixedBattle = 0;
  Battle.RetreatFlag = 0;
  Battle.BattleOutcome = 0;
}

void BattleRoundTest::ClickAt(uint32_t ms, FormRef control) {
  backend().ScheduleAction(start_time_ + ms, [this, control] {
    if (const plat::ctl::Control* c = FindIn(*form, control)) k3test::ClickControl(backend(), *c);
  });
}

void BattleRoundTest::TapKey(int vk, uint32_t ms) {
  KeyAt(ms, vk, true);
  KeyAt(ms + 40, vk, false);
}

void BattleRoundTest::QuitAt(uint32_t ms) {
  plat::Event e;
  e.type = plat::EventType::Quit;
  backend().ScheduleAfterStart(ms, e);
}

void BattleRoundTest::CheckAt(uint32_t ms, std::function<void()> check) {
  backend().ScheduleAction(start_time_ + ms, std::move(check));
}

void BattleRoundTest::FightFrom(uint32_t from) {
  constexpr uint32_t kPeriod = 500;
  constexpr uint32_t kLongest = 120000;
  fighting_ = std::make_shared<bool>(true);
  // Each queued action holds this flag, so setting it to false silences all that remain. A later
  // FightFrom makes a new flag and leaves the older actions with theirs.
  std::shared_ptr<bool> token = fighting_;
  for (uint32_t t = from; t < from + kLongest; t += kPeriod) {
    CheckAt(t, [this, token] {
      if (!*token) return;
      for (FormRef button : {FormRef(fc::QD1), FormRef(fc::QH)}) {
        const plat::ctl::Control* c = FindIn(*form, button);
        // A button can be visible itself while its parent is hidden, so both are asked.
        if (c && c->Visible() && c->Parent() && c->Parent()->Visible()) k3test::ClickControl(backend(), *c);
      }
    });
  }
}

}  // namespace k3battle
