#include <cstdio>

#include "platform/sdl_backend.h"
#include "shell/program.h"

int main() {
  auto backend = plat::CreateSdlBackend();
  if (!backend) return 1;
  return RunProgram(std::move(backend));
}
