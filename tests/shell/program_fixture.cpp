/*
 * Runs the whole program on a headless backend against a fixture script, with clicks, keys and
 * close requests queued at set times. The input is scheduled before Run, which hands the backend
 * over to RunProgram and blocks until the program ends. Afterwards the ini file and the data
 * records can be read back to see what the program left behind.
 */
#include "data/session_state.h"
#include "program_fixture.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/timing/timing_state.h"
#include "platform/backend.h"
#include "platform/files.h"
#include "platform/resources.h"
#include "scenario/record_store.h"
#include "shell/program.h"
#include "support/map_fixture.h"

namespace k3test {

namespace {

// Six rows of eight cells, matching the layout line; the ring of # leaves an inner area of 6 by 4.
constexpr const char* kYard =
    "map 3\n"
    "sheet PART03\n"
    "default 1,0\n"
    "key # 0,3\n"
    "key , 2,1\n"
    "layout 8 6\n"
    "########\n"
    "#,,,,,,#\n"
    "#,,,,,,#\n"
    "#,,,,,,#\n"
    "#,,,,,,#\n"
    "########\n"
    "end\n";

// Records are read with the program's own reader, which answers nothing while quitting.
template <typename F>
auto WithDataFile(F&& fn) {
  // A finished run can leave the quit flag set, so it is cleared for the access and then put back.
  // The file is closed only if it was opened here, and fn must return a value.
  const int quitting = Session.QuitRequested;
  Session.QuitRequested = 0;
  const bool was_open = DataFileOpen();
  if (!was_open) OpenDataFile();
  auto result = fn();
  if (!was_open) CloseDataFile();
  Session.QuitRequested = quitting;
  return result;
}

}  // namespace

// The process id keeps test processes running side by side from taking each other for a second
// instance.
std::string TestInstanceGuard() { return "Korven3ShellTest" + std::to_string(::getpid()); }

ProgramRun::ProgramRun(std::string_view script, bool first_start)
    : script_(script), owned_(std::make_unique<plat::HeadlessBackend>(0)), backend_(owned_.get()) {
  plat::InstallBuiltInResources();
  WriteMapFixture(script_, kYard);
  // The music folders are there (empty: a piece that does not open stays silent).
  for (const char* folder : {"mp3", "MidiGS", "MidiXG", "MidiGM"}) std::filesystem::create_directory(script_.path(folder));
  if (!first_start) WriteDataRecord(1546, "4");
  CloseDataFile();
}

ProgramRun::~ProgramRun() {
  // The backend is removed only if it is this run's own; one installed by somebody else stays.
  if (plat::HasBackend() && &plat::CurrentBackend() == backend_) plat::TakeBackend();
}

void ProgramRun::Click(uint32_t ms, int x, int y, plat::MouseButton button, uint32_t hold_ms) {
  plat::Event e;
  e.time = ms;
  e.x = x;
  e.y = y;
  e.button = button;
  e.type = plat::EventType::MouseDown;
  backend_->Schedule(e);
  e.time = ms + hold_ms;
  e.type = plat::EventType::MouseUp;
  backend_->Schedule(e);
}

void ProgramRun::Key(uint32_t ms, int vk, uint32_t hold_ms) {
  plat::Event e;
  e.time = ms;
  e.vk = vk;
  e.type = plat::EventType::KeyDown;
  backend_->Schedule(e);
  e.time = ms + hold_ms;
  e.type = plat::EventType::KeyUp;
  backend_->Schedule(e);
}

void ProgramRun::Close(uint32_t ms) {
  plat::Event e;
  e.time = ms;
  e.type = plat::EventType::CloseRequest;
  backend_->Schedule(e);
}

void ProgramRun::End(uint32_t ms) {
  plat::Event e;
  e.time = ms;
  e.type = plat::EventType::Quit;
  backend_->Schedule(e);
}

int ProgramRun::Run() {
  ProgramOptions options;
  options.instance_guard = TestInstanceGuard();
  // Ownership moves away here, so an object can run once. From now on backend_ may dangle and is
  // only compared until it proves to be the installed one.
  const int status = RunProgram(std::move(owned_), options);
  // A program that never started dropped its backend unused.
  const bool used = plat::HasBackend() && &plat::CurrentBackend() == backend_;
  presents_ = used ? int(backend_->presents().size()) : 0;
  return status;
}

std::string ProgramRun::Ini() const {
  // A missing file reads as an empty string, just like an empty one.
  return plat::ReadWholeFile(script_.path("Korven3.Ini")).value_or("");
}

void ProgramRun::WriteIni(const std::string& text) const { std::ofstream(script_.path("Korven3.Ini")) << text; }

std::string ProgramRun::Record(int n) const {
  return WithDataFile([&] { return GetScenarioLine(n); });
}

void ProgramRun::SetRecord(int n, const std::string& text) const {
  WithDataFile([&] {
    WriteDataRecord(n, text);
    // The dummy value is there because WithDataFile stores and returns the result of what it
    // calls.
    return 0;
  });
}

}  // namespace k3test
