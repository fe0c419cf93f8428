#pragma once
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/panels/panel_fixture.h"
#include "platform/application.h"
#include "scenario/interpreter/interpreter.h"
#include "scenario/state.h"
#include "shell/reset.h"
#include "support/headless.h"
#include "support/player.h"
#include "support/script_fixture.h"

namespace k3test {

// Runs compiled fixture scripts through the real interpreter on the headless
// machine, recording the message boxes.
class CommandTest : public HeadlessTest {
 protected:
  explicit CommandTest(uint32_t start_time = 100000) : HeadlessTest(start_time) {}
  void Run(int record) {
    Scenario.ScenarioRecord = record;
    RunScenario();
  }
  // Back to a fresh game between the cases of one test.
  void Fresh() {
    ResetGameState();
    plat::App().Reset();
    hooks.messages.clear();
    backend().ClearPresents();
  }
  size_t presents() { return backend().presents().size(); }
  ScenarioHookRecorder hooks;
};

// The same on the main form as start-up leaves it, for the commands that open
// the game's own dialogs and waits: a scripted player answers them.
class FormCommandTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    UseContinueCursorIdle();
    player_ = std::make_unique<ScriptedPlayer>(backend());
  }
  void TearDown() override {
    player_.reset();
    PanelTest::TearDown();
  }
  void Run(int record) {
    Scenario.ScenarioRecord = record;
    RunScenario();
  }
  // Back to the start of a test between the cases of one.
  void Fresh() {
    ResetGameState();
    if (plat::App().Terminated()) {  // the last case closed the game
      plat::App().Reset();
      form->AttachToLoop();
      UseContinueCursorIdle();
    }
    CreateGameBitmaps();
    PaintStripes(Gfx.PanelBackdrop, 0);
    PaintStripes(Gfx.BackBuffer, 97);
    ParkPanels();
    Panels.ButtonFacesReady = 1;
    hooks.messages.clear();
    player().Clear();
  }
  ScriptedPlayer& player() { return *player_; }
  ScenarioHookRecorder hooks;

 private:
  std::unique_ptr<ScriptedPlayer> player_;
};

}  // namespace k3test
