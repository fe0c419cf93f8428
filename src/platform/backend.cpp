/*
 * Holds the one owned backend in a single slot; after TakeBackend the slot is empty and
 * CurrentBackend throws until SetBackend fills it again.
 */
#include "platform/backend.h"

#include <stdexcept>

namespace plat {
namespace {
std::unique_ptr<Backend>& Slot() {
  static std::unique_ptr<Backend> backend;
  return backend;
}
}  // namespace

Backend& CurrentBackend() {
  auto& backend = Slot();
  if (!backend) throw std::logic_error("no platform backend has been set up");
  return *backend;
}

bool HasBackend() { return Slot() != nullptr; }

void SetBackend(std::unique_ptr<Backend> backend) { Slot() = std::move(backend); }

std::unique_ptr<Backend> TakeBackend() { return std::move(Slot()); }

}  // namespace plat
