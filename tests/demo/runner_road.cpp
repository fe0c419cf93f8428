/*
 * Builds the script as plain text while a running clock, t_, supplies each line's time. Inputs
 * append a press and its release, then move the clock on by the wait given. Wait moves the clock
 * alone, and the dump, shot and note lines leave it where it is. Calls must therefore be chained
 * in playing order, with End last to close the text.
 */
#include "runner_road.h"

namespace k3test {
namespace {

constexpr uint32_t kHold = 40;  // a button press long enough to be seen down
constexpr uint32_t kStepWait = 1000;
constexpr uint32_t kPageWait = 4000;
constexpr int kEnter = 13;

std::string At(uint32_t t) { return "at " + std::to_string(t) + " "; }

}  // namespace

// The wait counts from the press, not the release. With the clock at 100, Key(13, 1400) writes the
// down at 100 and the up at 140, and the next input comes at 1500. A wait under kHold would put
// the next input before this release.
RunnerRoad& RunnerRoad::Key(int vk, uint32_t then_wait) {
  text_ += At(t_) + "key " + std::to_string(vk) + " down\n";
  text_ += At(t_ + kHold) + "key " + std::to_string(vk) + " up\n";
  t_ += then_wait;
  return *this;
}

RunnerRoad& RunnerRoad::Click(Point p, uint32_t then_wait) { return Press(p, "left", then_wait); }

RunnerRoad& RunnerRoad::RightClick(Point p, uint32_t then_wait) { return Press(p, "right", then_wait); }

RunnerRoad& RunnerRoad::Press(Point p, const char* button, uint32_t then_wait) {
  const std::string where = std::to_string(p.x) + " " + std::to_string(p.y) + " " + button + "\n";
  text_ += At(t_) + "down " + where;
  text_ += At(t_ + kHold) + "up " + where;
  t_ += then_wait;
  return *this;
}

RunnerRoad& RunnerRoad::KeySteps(int vk, int n) {
  for (int i = 0; i < n; ++i) Key(vk, kStepWait);
  return *this;
}

RunnerRoad& RunnerRoad::KeyPages(int n) {
  for (int i = 0; i < n; ++i) Key(kEnter, kPageWait);
  return *this;
}

RunnerRoad& RunnerRoad::Steps(Point toward, int n) {
  for (int i = 0; i < n; ++i) Click(toward, kStepWait);
  return *this;
}

RunnerRoad& RunnerRoad::Pages(int n) {
  for (int i = 0; i < n; ++i) Click(kLeader, kPageWait);
  return *this;
}

RunnerRoad& RunnerRoad::Wait(uint32_t ms) {
  t_ += ms;
  return *this;
}

// The clock stays put, so the dump shares its time with the next input but stands before it in the
// script.
RunnerRoad& RunnerRoad::Dump(const std::string& name) {
  text_ += At(t_) + "dump " + name + "\n";
  return *this;
}

RunnerRoad& RunnerRoad::Shot(const std::string& name) {
  text_ += At(t_) + "shot " + name + "\n";
  return *this;
}

RunnerRoad& RunnerRoad::Note(const std::string& comment) {
  text_ += "# " + comment + "\n";
  return *this;
}

// The text is left unchanged, so the road can still be added to afterwards.
std::string RunnerRoad::End() const { return text_ + "end " + std::to_string(t_ + 2000) + "\n"; }

}  // namespace k3test
