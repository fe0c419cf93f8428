#include "shell/program.h"

#include "engine/graphics/graphics_state.h"
#include "engine/graphics/present.h"
#include "platform/application.h"
#include "shell/reset.h"

int RunProgram(std::unique_ptr<plat::Backend> backend) {
  plat::SetBackend(std::move(backend));
  ResetGameState();
  CreateGameBitmaps();
  auto& app = plat::App();
  app.on_paint = [] { PresentFormFrame(); };
  PresentBackBuffer();
  app.Run();
  ResetGraphicsState();
  plat::TakeBackend();
  return 0;
}
