#include <gtest/gtest.h>

#include "battle/ports.h"
#include "effects/effect.h"
#include "engine/graphics/graphics_state.h"
#include "platform/raster.h"
#include "scenario/battle_ports.h"
#include "support/headless.h"

namespace {

using BattlePortsTest = k3test::HeadlessTest;

// Once installed, the battle's scenes go through the effect dispatcher: the
// screen comes back as it was and is shown.
TEST_F(BattlePortsTest, TheBattlePlaysItsEffectsThroughTheDispatcher) {
  CreateGameBitmaps();
  plat::FillPixels(Gfx.BackBuffer, 0, 0, kScreenWidth, kScreenHeight, 0x00112233);
  battle_ports::PlayEffect(int(Effect::NoScene53));
  EXPECT_TRUE(backend().presents().empty());  // nothing plays before the install

  InstallBattlePorts();
  battle_ports::PlayEffect(int(Effect::NoScene53));
  EXPECT_EQ(backend().presents().size(), 1u);
  EXPECT_EQ(Gfx.WorkBitmap.Width(), 20);
  EXPECT_EQ(Gfx.BackBuffer.Row(439)[599], 0x00112233u);
}

}  // namespace
