/*
 * Gives a test a throwaway game folder holding its compiled script, and lets it swap command
 * handlers or catch error boxes. Each object changes global state in its constructor and resets it
 * in its destructor, so lifetime decides how long a change holds.
 */
#include "support/script_fixture.h"

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <stdexcept>

#include "platform/backend.h"
#include "platform/files.h"
#include "platform/game_dir.h"
#include "engine/ports.h"
#include "scenario/record_store.h"

namespace k3test {

ScriptFixture::ScriptFixture(std::string_view utf8_source) : old_game_dir_(plat::GameDir()) {
  script_ = CompileScript(utf8_source);
  if (!script_.ok()) {
    std::string all = "fixture script does not compile:";
    for (const auto& e : script_.errors) all += "\n  line " + std::to_string(e.line) + ": " + e.message;
    throw std::runtime_error(all);
  }
  // mkdtemp overwrites the six X characters in place, so this string afterwards holds the real
  // folder name.
  std::string templ = (std::filesystem::temp_directory_path() / "k3-script-XXXXXX").string();
  if (!mkdtemp(templ.data())) throw std::runtime_error("cannot make a temporary game folder");
  dir_ = templ;
  plat::ReplaceFileAtomically(path(kDataFileName), BuildDataFileImage(script_));
  plat::SetGameDir(dir_);
  if (!OpenDataFile()) throw std::runtime_error("cannot open the fixture's data file");
}

ScriptFixture::~ScriptFixture() {
  // The data file is closed before its folder is deleted; the error code overload keeps a failed
  // removal from throwing out of the destructor.
  CloseDataFile();
  plat::SetGameDir(old_game_dir_);
  std::error_code ignored;
  std::filesystem::remove_all(dir_, ignored);
}

int ScriptFixture::Record(const std::string& label) const {
  auto it = script_.labels.find(label);
  if (it == script_.labels.end()) throw std::runtime_error("no label " + label + " in the fixture");
  return it->second;
}

FakeCommand::FakeCommand(std::string_view code, CommandHandler handler)
    : code_(code), calls_(std::make_shared<int>(0)) {
  // The handler captures the shared counter, not this object.
  auto calls = calls_;
  old_ = ReplaceCommandHandler(code, [calls, handler = std::move(handler)](ScriptArgs& args) {
    ++*calls;
    return handler(args);
  });
}

FakeCommand::FakeCommand(std::string_view code)
    : FakeCommand(code, [](ScriptArgs&) { return CommandResult::Continue; }) {}

// Puts back the handler found at construction, so fakes for the same code must end in reverse
// order.
FakeCommand::~FakeCommand() { ReplaceCommandHandler(code_, std::move(old_)); }

ScenarioHookRecorder::ScenarioHookRecorder() {
  ShellPort.ErrorBox = [this](const std::string& text) { messages.push_back(text); };
}

ScenarioHookRecorder::~ScenarioHookRecorder() {
  ShellPort.ErrorBox = nullptr;
}

}  // namespace k3test
