#pragma once
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>

#include "platform/application.h"
#include "scenario/interpreter/interpreter.h"
#include "scenario/state.h"
#include "shell/reset.h"
#include "support/headless.h"
#include "support/script_fixture.h"

namespace k3test {

// Runs compiled fixture scripts through the real interpreter on the headless
// machine, recording the message boxes and the message bar.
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
    hooks.message_line.clear();
    backend().ClearPresents();
  }
  size_t presents() { return backend().presents().size(); }
  ScenarioHookRecorder hooks;
};

}  // namespace k3test
