#pragma once
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/headless_backend.h"

namespace k3test {

// Every test that runs game code gets a fresh headless machine, fresh state
// and every port unset: the ports are cleared before the test's own members
// are made (a recorder among them may fill some) and again when it ends.
class HeadlessTest : public ::testing::Test {
 protected:
  explicit HeadlessTest(uint32_t start_time = 100000);
  void SetUp() override;
  void TearDown() override;

  plat::HeadlessBackend& backend() { return *backend_; }
  uint32_t now() const { return backend_->Now(); }
  // Virtual milliseconds since the test started.
  int elapsed() const { return plat::MsDiff(backend_->Now(), start_time_); }
  // Schedules a key press or release `ms` after the start.
  void KeyAt(uint32_t ms, int vk, bool down);

  uint32_t start_time_;
  plat::HeadlessBackend* backend_ = nullptr;
};

}  // namespace k3test
