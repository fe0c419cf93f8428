// The display component's log (unit dddd).
#include "engine/display/display_log.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "engine/display/display_component_state.h"
#include "engine/ports.h"
#include "platform/debug_output.h"
#include "platform/game_dir.h"

void DdddLog(const std::string& message) {
  // Counting before the write gives the first message number 1, which truncates the file; later
  // ones append. The stream closes on return, so the line is written out before DdddCheck goes on
  // to end the program.
  const int number = ++DisplayComponent.LogLines;
  char head[32];
  std::snprintf(head, sizeof head, "debug#%.5d ... ", number);
  const auto mode = std::ios::binary | (number == 1 ? std::ios::trunc : std::ios::app);
  std::ofstream out(plat::GamePath("dddd.debug"), mode);
  out << head << message << "\r\n";
}

void DdddEndProgram() {
  if (ShellPort.EndProgram) {
    ShellPort.EndProgram();
    return;
  }
  plat::OutputDebugText("a display call failed; the program ends (see dddd.debug)\n");
  std::exit(EXIT_FAILURE);  // exit handlers still put the screen saver back
}

bool DdddCheck(plat::dd::Result result, const std::string& text) {
  if (result == plat::dd::kOk) return true;
  char code[40];
  std::snprintf(code, sizeof code, "(Error Code(%x))", unsigned(result));
  DdddLog(text + code);
  // An installed EndProgram may return, so callers still get false and have to stop their set-up
  // there.
  DdddEndProgram();
  return false;
}
