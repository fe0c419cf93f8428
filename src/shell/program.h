#pragma once
#include <memory>
#include <string>

#include "platform/backend.h"

inline constexpr const char* kInstanceGuardName = "MyAppUniqueKorven3D";

struct ProgramOptions {
  // The single-instance guard's name (headless runs use their own, so they
  // never collide with a game being played).
  std::string instance_guard = kInstanceGuardName;
};

// The program entry: the single-instance guard (a second instance ends at
// once, silently, with status 0), the application's title and help file, the
// main form with its whole start-up and first event, then the message loop
// until the game ends, then the form's destruction. Returns the exit status;
// the backend stays installed (its recordings can be read afterwards).
int RunProgram(std::unique_ptr<plat::Backend> backend, const ProgramOptions& options = {});

// The application's help file, as start-up names it.
const std::string& ApplicationHelpFile();
