#include "shell/program.h"

#include <vector>

#include "platform/application.h"
#include "shell/reset.h"

int RunProgram(std::unique_ptr<plat::Backend> backend) {
  plat::SetBackend(std::move(backend));
  ResetGameState();
  auto& app = plat::App();
  std::vector<uint32_t> frame(size_t(plat::kClientWidth) * plat::kClientHeight, 0);
  const plat::PixelView view{frame.data(), plat::kClientWidth, plat::kClientHeight, plat::kClientWidth};
  app.on_paint = [&] { plat::CurrentBackend().Present(view); };
  plat::CurrentBackend().Present(view);
  app.Run();
  plat::TakeBackend();
  return 0;
}
