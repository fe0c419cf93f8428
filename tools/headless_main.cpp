// korven3-headless --game DIR --script FILE --out DIR [--frames FILE]
// Runs the real game on the headless backend, fed by an input script, and
// writes screenshots and state dumps at the script's times.
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>

#include "headless/runner_script.h"
#include "headless/state_dump.h"
#include "platform/game_dir.h"
#include "platform/headless_backend.h"
#include "platform/png_file.h"
#include "platform/resources.h"
#include "shell/program.h"

namespace {

constexpr uint32_t kClickHoldMs = 40;

constexpr const char* kUsage =
    "usage: korven3-headless --game DIR --script FILE --out DIR [--frames FILE]\n"
    "\n"
    "Runs the game in DIR with no window, on a virtual clock, fed by the script;\n"
    "shots and dumps are written to DIR given with --out (made when missing).\n"
    "Exit status 0 when the run reached its end or the game ended by itself;\n"
    "2 for bad options or script, 4 when a shot or dump could not be written,\n"
    "3 when the game hung, another non-zero status when it failed.\n"
    "With --frames, every presented frame is written to FILE at the end of the\n"
    "run, one a line: its virtual time and the 16 hex digits of its pixels' hash.\n"
    "\n"
    "Script lines ('#' starts a comment; times in virtual ms from the start):\n"
    "  at T key VK down|up        a key by its virtual-key code (13 Enter, 27 Esc,\n"
    "                             37..40 the arrows, 98/100/102/104 the numpad)\n"
    "  at T click X Y left|right  a player's click at form (X, Y): the button goes\n"
    "                             down at T, is held 40 ms (one click-walk timer\n"
    "                             period, while the game handles it) and comes up\n"
    "  at T down X Y left|right   the button alone down ...\n"
    "  at T up X Y left|right     ... or up\n"
    "  at T move X Y              the pointer moves\n"
    "  at T joy N X Y BUTTONS     joystick N (1, 2): axes 0..65535 (32512 centred),\n"
    "                             bit n of BUTTONS is button n+1\n"
    "  at T focus on|off          the window gains or loses the focus\n"
    "  at T close                 the window's close box\n"
    "  at T shot NAME             the screen as NAME.png\n"
    "  at T dump NAME             the game state as NAME.json\n"
    "  answer N                   the next message box is answered by its button N\n"
    "  end T                      the run ends at T\n";

struct Options {
  std::string game;
  std::string script;
  std::string out;
  std::string frames;  // optional
};

bool ParseOptions(int argc, char** argv, Options& o) {
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string flag = argv[i];
    if (flag == "--game") o.game = argv[i + 1];
    else if (flag == "--script") o.script = argv[i + 1];
    else if (flag == "--out") o.out = argv[i + 1];
    else if (flag == "--frames") o.frames = argv[i + 1];
    else return false;
  }
  return !o.game.empty() && !o.script.empty() && !o.out.empty() && argc % 2 == 1;
}

bool ReadFile(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  out = s.str();
  return true;
}

bool WriteFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
  return bool(out);
}

// Screenshots and dumps that could not be written: the run then fails, since
// whoever reads the output would read a stale or missing file.
int FailedWrites = 0;

void ReportFailedWrite(const std::string& path) {
  std::fprintf(stderr, "korven3-headless: cannot write %s\n", path.c_str());
  ++FailedWrites;
}

// The presented frames of the run, for --frames.
std::vector<plat::HeadlessBackend::PresentRecord> Frames;

void Shot(plat::HeadlessBackend& b, const std::string& path) {
  std::vector<uint32_t> black;
  plat::PixelView view{b.last_frame().data(), b.last_frame_width(), b.last_frame_height(), b.last_frame_width()};
  if (view.width == 0) {
    black.assign(size_t(plat::kClientWidth) * plat::kClientHeight, 0);
    view = {black.data(), plat::kClientWidth, plat::kClientHeight, plat::kClientWidth};
  }
  if (!plat::SavePng(path, view)) ReportFailedWrite(path);
}

void ScheduleCommand(plat::HeadlessBackend& b, const RunnerCommand& c, const std::string& out_dir) {
  const uint32_t t = b.StartTime() + c.at;
  plat::Event e;
  e.time = t;
  e.x = c.x;
  e.y = c.y;
  e.button = c.button;
  using K = RunnerCommand::Kind;
  switch (c.kind) {
    case K::Key:
      e.type = c.down ? plat::EventType::KeyDown : plat::EventType::KeyUp;
      e.vk = c.vk;
      b.Schedule(e);
      break;
    case K::Click:
      // A player's click: held for one period of the click-walk timer, so the
      // game handles the press while the button is still down.
      e.type = plat::EventType::MouseDown;
      b.Schedule(e);
      e.type = plat::EventType::MouseUp;
      e.time = t + kClickHoldMs;
      b.Schedule(e);
      break;
    case K::Down:
    case K::Up:
      e.type = c.kind == K::Down ? plat::EventType::MouseDown : plat::EventType::MouseUp;
      b.Schedule(e);
      break;
    case K::Move:
      e.type = plat::EventType::MouseMove;
      b.Schedule(e);
      break;
    case K::Joy:
      b.ScheduleJoystick(t, c.joystick, c.joy);
      break;
    case K::Focus:
      b.ScheduleFocus(t, c.down);
      break;
    case K::Close:
      e.type = plat::EventType::CloseRequest;
      b.Schedule(e);
      break;
    case K::Shot: {
      std::string path = out_dir + "/" + c.name + ".png";
      b.ScheduleAction(t, [&b, path] { Shot(b, path); });
      break;
    }
    case K::Dump: {
      std::string path = out_dir + "/" + c.name + ".json";
      const uint32_t ms = c.at;
      b.ScheduleAction(t, [path, ms] {
        if (!WriteFile(path, DumpGameState(ms))) ReportFailedWrite(path);
      });
      break;
    }
  }
}

// The headless backend with the hang watch: a game that neither presents nor
// waits for 30 s of real time is hung. The program frees its backend when the
// game ends, so the watch stops before the backend goes.
class WatchedBackend : public plat::HeadlessBackend {
 public:
  WatchedBackend() : plat::HeadlessBackend(0) {}
  ~WatchedBackend() override {
    stop_ = true;
    if (watch_.joinable()) watch_.join();
  }

  // Every present is kept in `Frames` too, which outlives the backend.
  void Present(const plat::PixelView& frame) override {
    plat::HeadlessBackend::Present(frame);
    Frames.push_back(presents().back());
  }

  void StartHangWatch() {
    watch_ = std::thread([this] {
      uint64_t last = heartbeat();
      auto since = std::chrono::steady_clock::now();
      while (!stop_) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        const uint64_t now = heartbeat();
        if (now != last) {
          last = now;
          since = std::chrono::steady_clock::now();
        } else if (std::chrono::steady_clock::now() - since > std::chrono::seconds(30)) {
          std::fprintf(stderr, "korven3-headless: the game hung (no present and no wait for 30 s)\n");
          std::fflush(stderr);
          std::_Exit(3);
        }
      }
    });
  }

 private:
  std::atomic<bool> stop_{false};
  std::thread watch_;
};

// The frames of --frames: one a line, the virtual time since the start and the hash.
void WriteFrames(const std::string& path, uint32_t start) {
  std::string text;
  char line[40];
  for (const plat::HeadlessBackend::PresentRecord& p : Frames) {
    std::snprintf(line, sizeof line, "%u %016llx\n", unsigned(p.time - start), static_cast<unsigned long long>(p.hash));
    text += line;
  }
  if (!WriteFile(path, text)) ReportFailedWrite(path);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::string(argv[1]) == "--help") {
    std::fputs(kUsage, stdout);
    return 0;
  }
  Options o;
  if (!ParseOptions(argc, argv, o)) {
    std::fprintf(stderr, "%s", kUsage);
    return 2;
  }
  std::string text;
  if (!ReadFile(o.script, text)) {
    std::fprintf(stderr, "korven3-headless: cannot read %s\n", o.script.c_str());
    return 2;
  }
  RunnerScript script;
  std::string error;
  if (!ParseRunnerScript(text, script, error)) {
    std::fprintf(stderr, "korven3-headless: %s: %s\n", o.script.c_str(), error.c_str());
    return 2;
  }
  std::error_code made;
  std::filesystem::create_directories(o.out, made);
  if (made) {
    std::fprintf(stderr, "korven3-headless: cannot make %s: %s\n", o.out.c_str(), made.message().c_str());
    return 2;
  }
  plat::SetGameDir(o.game);
  plat::InstallBuiltInResources();
  auto backend = std::make_unique<WatchedBackend>();
  WatchedBackend& b = *backend;
  for (const auto& c : script.commands) ScheduleCommand(b, c, o.out);
  for (int a : script.answers) b.QueueAnswer(a);
  if (script.end) {
    plat::Event quit;
    quit.type = plat::EventType::Quit;
    quit.time = b.StartTime() + *script.end;
    b.Schedule(quit);
  }
  b.StartHangWatch();
  // A run has its own single-instance guard, one per game folder, so that it
  // neither stops nor is stopped by a game being played.
  ProgramOptions options;
  options.instance_guard = std::string(kInstanceGuardName) + "-headless-" +
                           std::to_string(std::hash<std::string>{}(plat::GameDir()));
  const uint32_t start = b.StartTime();
  const int status = RunProgram(std::move(backend), options);
  if (!o.frames.empty()) WriteFrames(o.frames, start);
  if (status == 0 && FailedWrites > 0) {
    std::fprintf(stderr, "korven3-headless: %d output file(s) not written\n", FailedWrites);
    return 4;
  }
  return status;
}
