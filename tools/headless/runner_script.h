#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/events.h"

// The input script of the headless runner: one command a line, '#' comments,
// times in virtual milliseconds since the start of the run.
struct RunnerCommand {
  enum class Kind { Key, Click, Down, Up, Move, Joy, Focus, Close, Shot, Dump };
  Kind kind = Kind::Key;
  uint32_t at = 0;
  int vk = 0;
  bool down = false;  // key down, or focus on
  int x = 0;
  int y = 0;
  plat::MouseButton button = plat::MouseButton::Left;
  int joystick = 0;
  plat::JoystickState joy;
  std::string name;  // shot and dump
};

struct RunnerScript {
  std::vector<RunnerCommand> commands;
  std::vector<int> answers;  // message-box answers, in order
  std::optional<uint32_t> end;
};

// Parses a script; on error returns false with "line N: ..." in `error`.
bool ParseRunnerScript(const std::string& text, RunnerScript& out, std::string& error);
