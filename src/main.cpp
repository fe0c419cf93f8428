/*
 * Installs resources before creating the backend, then runs the program; exits 1 without a
 * backend.
 */
#include <cstdio>

#include "platform/resources.h"
#include "platform/sdl_backend.h"
#include "shell/program.h"

int main() {
  plat::InstallBuiltInResources();
  auto backend = plat::CreateSdlBackend();
  if (!backend) return 1;
  return RunProgram(std::move(backend));
}
