#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "scenario/compiler/script_compiler.h"
#include "scenario/interpreter/command_registry.h"

namespace k3test {

// The frame an event's end adds: the message bar shown again.
inline constexpr size_t kEventEndFrame = 1;

// A fixture script compiled into KORVEN3.DAT in a fresh temporary game folder:
// GameDir points there and the data file is open for the life of the object.
// The source is the script compiler's (labels, "@1234", comments); a source
// that does not compile throws with the compiler's messages.
//
//   k3test::ScriptFixture script("@2\nA8;\n");
//   Scenario.ScenarioRecord = 2;
//   RunScenario();
class ScriptFixture {
 public:
  explicit ScriptFixture(std::string_view utf8_source);
  ~ScriptFixture();
  ScriptFixture(const ScriptFixture&) = delete;
  ScriptFixture& operator=(const ScriptFixture&) = delete;

  const std::string& dir() const { return dir_; }
  std::string path(const std::string& name) const { return dir_ + "/" + name; }
  // The record number of a label of the source.
  int Record(const std::string& label) const;
  const CompiledScript& script() const { return script_; }

 private:
  std::string dir_;
  std::string old_game_dir_;
  CompiledScript script_;
};

// Runs a fixture handler in place of a command's own for the life of the object.
class FakeCommand {
 public:
  FakeCommand(std::string_view code, CommandHandler handler);
  // A fixture command that reads no argument and does nothing else.
  explicit FakeCommand(std::string_view code);
  ~FakeCommand();
  FakeCommand(const FakeCommand&) = delete;
  FakeCommand& operator=(const FakeCommand&) = delete;
  int calls() const { return *calls_; }

 private:
  std::string code_;
  CommandHandler old_;
  std::shared_ptr<int> calls_;
};

// Records the scenario engine's message boxes while it lives, and unsets the
// error box's port afterwards.
class ScenarioHookRecorder {
 public:
  ScenarioHookRecorder();
  ~ScenarioHookRecorder();
  ScenarioHookRecorder(const ScenarioHookRecorder&) = delete;
  ScenarioHookRecorder& operator=(const ScenarioHookRecorder&) = delete;

  std::vector<std::string> messages;  // CP932, as shown
};

}  // namespace k3test
