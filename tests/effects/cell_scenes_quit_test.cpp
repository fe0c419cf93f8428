#include <gtest/gtest.h>

#include "data/session_state.h"
#include "effects/effect.h"
#include "effects/cell_scene_fixture.h"
#include "platform/application.h"

namespace {

class CellScenesQuitTest : public k3test::CellSceneTest {};

// Closing the game in the middle of a scene ends it there: nothing more is
// shown, no virtual time passes, and the screen is not restored.
TEST_F(CellScenesQuitTest, AQuitDuringTheSceneReturnsAtOnce) {
  for (Effect effect : {Effect::Freezer, Effect::FixedBeamAttack, Effect::LifeBooster, Effect::MutualKill,
                        Effect::Overdrive, Effect::Explosion, Effect::Shock, Effect::EnergyGather, Effect::GrenadeBomb,
                        Effect::BlackHole, Effect::BlackCurse, Effect::RedRingSparkles, Effect::GreatWaterfall,
                        Effect::IaiSlash, Effect::EarthShake, Effect::AbnormalExplosion, Effect::Crush,
                        Effect::StardustRay, Effect::MindBlast, Effect::AllMustPerish}) {
    SCOPED_TRACE(int(effect));
    Session.QuitRequested = 0;  // the game of the last case closed
    plat::App().Reset();
    Battle.HitFlags[12] = 1;
    Game.Action.TargetSide = 10;
    AtCell(7, 5);
    recorder_->quit_after = 2;
    Play(effect);
    ASSERT_EQ(frames().size(), 2u);
    EXPECT_EQ(elapsed(), frames()[1].time);
  }
}

}  // namespace
