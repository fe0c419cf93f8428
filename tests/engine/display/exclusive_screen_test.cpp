/*
 * Enters and leaves exclusive full screen on a fake display and checks that the desktop, the
 * exclusive level and the object count all return to where they were. The DirectDraw object in use
 * is held in the global DisplayComponent, so its state is reset around each test.
 * ExclusiveLevelFree tests ownership from outside by trying to take the level with an object of
 * its own.
 */
#include "engine/display/exclusive_screen.h"

#include <gtest/gtest.h>

#include "engine/display/display_component_state.h"
#include "platform/debug_output.h"
#include "platform/fake_system_facts.h"

namespace {

namespace dd = plat::dd;

class ExclusiveScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetDisplayComponentState();
    // Debug text is swallowed, as no test here looks at it.
    plat::DebugOutputCapture = [](std::string_view) {};
  }
  void TearDown() override {
    ResetDisplayComponentState();
    plat::DebugOutputCapture = nullptr;
  }
  // Another program (or object) can take the exclusive level only when nobody holds it.
  static bool ExclusiveLevelFree() {
    std::shared_ptr<dd::DirectDraw> probe;
    dd::DirectDrawCreate("", probe);
    // Window 9 is not the 0x51 the tests enter with, so the attempt counts as another owner's.
    // Releasing the probe gives the level back, so the check does not disturb what follows.
    const bool free = probe->SetCooperativeLevel(9, dd::kLevelExclusive | dd::kLevelFullScreen) == dd::kOk;
    probe->Release();
    return free;
  }
  k3test::ScopedFakeFacts facts_;
  // Taken when the fixture is constructed, so objects that were alive before do not count as
  // leaks.
  const int live_ = dd::LiveObjects();
};

TEST_F(ExclusiveScreenTest, EnteringSwitchesTheDisplayAndLeavingGivesTheDesktopBack) {
  const auto result = EnterExclusiveFullScreen(0x51, 32);
  ASSERT_TRUE(result.ok()) << result.failed_call;
  EXPECT_EQ(dd::CurrentDisplayMode(), (plat::DisplayModeInfo{640, 480, 32, 60}));
  EXPECT_EQ(DisplayComponent.ExclusiveDirectDraw->CooperativeLevel(), dd::kLevelExclusive | dd::kLevelFullScreen);
  LeaveExclusiveFullScreen();
  EXPECT_FALSE(dd::DisplayModeChanged());
  EXPECT_TRUE(ExclusiveLevelFree());
  EXPECT_EQ(dd::LiveObjects(), live_);
}

TEST_F(ExclusiveScreenTest, AFailingCallIsReportedAndLeavesNothingBehind) {
  struct Case {
    const char* fault;
    int depth;
    const char* failed_call;
  };
  const Case cases[] = {
      {"DirectDrawCreate", 32, "DirectDrawCreate"},
      {"DirectDraw.SetCooperativeLevel", 32, "SetCooperativeLevel"},
      {"", 24, "SetDisplayMode"},  // the display has no 640x480 at 24 bits
  };
  // The cases run one after another on the same state, so anything a failure left behind would
  // also upset the next one. Depth 24 needs no injected fault, and it fails after the exclusive
  // level was taken, which then has to be given up again.
  for (const auto& c : cases) {
    if (*c.fault) dd::InjectFault({c.fault});
    const auto result = EnterExclusiveFullScreen(0x51, c.depth);
    EXPECT_FALSE(result.ok());
    EXPECT_EQ(result.failed_call, c.failed_call);
    EXPECT_EQ(DisplayComponent.ExclusiveDirectDraw, nullptr);
    EXPECT_FALSE(dd::DisplayModeChanged());
    EXPECT_TRUE(ExclusiveLevelFree()) << c.failed_call;
    EXPECT_EQ(dd::LiveObjects(), live_);
  }
}

}  // namespace
