#pragma once
#include <memory>

#include "platform/backend.h"

// Runs the game on the given backend until it ends; returns the exit status.
int RunProgram(std::unique_ptr<plat::Backend> backend);
