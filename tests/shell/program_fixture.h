#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/fake_system_facts.h"
#include "platform/headless_backend.h"
#include "support/script_fixture.h"

namespace k3test {

// A whole run of the program on the headless backend, over a fixture game
// folder: a compiled script, a one-map map file, and the settings records as
// a finished first start leaves them (music format mp3) unless told otherwise.
// Input is scheduled at virtual times from the start; `Run` runs the program
// until it ends and gives its exit status.
class ProgramRun {
 public:
  // The yard map (map 3) and a record 2 that loads it.
  static constexpr const char* kNewGameScript = "@2\nL3>MAP03:A8;\n";

  explicit ProgramRun(std::string_view script = kNewGameScript, bool first_start = false);
  ~ProgramRun();

  void Click(uint32_t ms, int x, int y, plat::MouseButton button = plat::MouseButton::Left, uint32_t hold_ms = 1);
  void Key(uint32_t ms, int vk, uint32_t hold_ms = 1);  // released hold_ms later
  void Close(uint32_t ms);
  void Answer(int button_index) { backend_->QueueAnswer(button_index); }
  // Runs `fn` inside the game's pump once the clock reaches `ms`.
  void At(uint32_t ms, std::function<void()> fn) { backend_->ScheduleAction(ms, std::move(fn)); }
  void End(uint32_t ms);

  int Run();

  // The settings file as text, "" when there is none.
  std::string Ini() const;
  void WriteIni(const std::string& text) const;
  // A data-file record's text (after the run or before it).
  std::string Record(int n) const;
  void SetRecord(int n, const std::string& text) const;

  const std::string& dir() const { return script_.dir(); }
  const ScriptFixture& script() const { return script_; }
  FakeSystemFacts& facts() { return facts_.get(); }
  plat::HeadlessBackend& backend() { return *backend_; }
  // The frames the backend recorded, kept after the run.
  int presents() const { return presents_; }

 private:
  ScopedFakeFacts facts_;
  ScriptFixture script_;
  std::unique_ptr<plat::HeadlessBackend> owned_;
  plat::HeadlessBackend* backend_;
  int presents_ = 0;
};

// The name of this test program's single-instance guard.
std::string TestInstanceGuard();

}  // namespace k3test
