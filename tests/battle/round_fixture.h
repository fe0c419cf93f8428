#pragma once
// A battle on the real main form, with every port and handler the game
// installs: the panels are clicked where they stand, the keys go through the
// idle navigation. The party stands on the right, the enemies where a test
// puts them.
#include <functional>
#include <memory>

#include "battle/screen/screen_fixture.h"
#include "shell/main_form.h"

namespace k3battle {

class BattleRoundTest : public BattleScreenTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A fresh battle on the grid: the party of MakeParty standing on its cells,
  // strong enough to fell enemy `slot` (of `hp`, at (x, y)) with one blow.
  void StageBattle(int members, int slot, int x, int y, int hp);
  // A left click at the middle of a control, `ms` after the start.
  void ClickAt(uint32_t ms, FormRef control);
  void TapKey(int vk, uint32_t ms);
  void QuitAt(uint32_t ms);
  void CheckAt(uint32_t ms, std::function<void()> check);
  // From `from` ms on, every half second: 戦う on whichever panel is up, until
  // StopFighting.
  void FightFrom(uint32_t from);
  void StopFighting() { fighting_ = std::make_shared<bool>(false); }

  std::unique_ptr<TForm1> form;

 private:
  std::shared_ptr<bool> fighting_ = std::make_shared<bool>(false);
};

}  // namespace k3battle
