#include "support/headless.h"

#include <memory>

#include "data/random.h"
#include "platform/application.h"
#include "platform/input_state.h"
#include "platform/resources.h"
#include "shell/install_ports.h"
#include "shell/reset.h"

namespace k3test {

HeadlessTest::HeadlessTest(uint32_t start_time) : start_time_(start_time) {
  // No test leans on the ports another one filled.
  ResetAllPorts();
}

void HeadlessTest::SetUp() {
  auto backend = std::make_unique<plat::HeadlessBackend>(start_time_);
  backend_ = backend.get();
  plat::SetBackend(std::move(backend));
  plat::App().Reset();
  plat::Input().Clear();
  plat::InstallBuiltInResources();
  ResetGameState();
  // Every test draws the same random numbers, whichever tests ran before it.
  SeedRandom(1);
}

void HeadlessTest::TearDown() {
  ResetAllPorts();
  plat::App().Reset();
  plat::TakeBackend();
  backend_ = nullptr;
}

void HeadlessTest::KeyAt(uint32_t ms, int vk, bool down) {
  plat::Event e;
  e.type = down ? plat::EventType::KeyDown : plat::EventType::KeyUp;
  e.vk = vk;
  backend_->ScheduleAfterStart(ms, e);
}

}  // namespace k3test
