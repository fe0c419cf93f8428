#include <benchmark/benchmark.h>

#include <memory>

#include "engine/timing/frame_clock.h"
#include "platform/application.h"
#include "platform/headless_backend.h"

// The game pumps thousands of times a second inside its waits; with nothing
// pending a pump must cost next to nothing.
static void BM_PumpNothingPending(benchmark::State& state) {
  plat::SetBackend(std::make_unique<plat::HeadlessBackend>(0));
  plat::App().Reset();
  plat::Timer music_watchdog;
  music_watchdog.SetInterval(3000);
  music_watchdog.SetEnabled(true);
  for (auto _ : state) PumpMessages();
  plat::TakeBackend();
}
BENCHMARK(BM_PumpNothingPending);
