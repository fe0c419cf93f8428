/*
 * Answers questions about the machine, from display modes to available libraries. Screen size,
 * depth, frequency and modes come from SDL while its video subsystem is up, and from fixed values
 * otherwise. Callers reach the one installed object through Facts, which makes the real one on
 * first use. SetFacts and ResetFacts destroy the installed object, so a reference obtained earlier
 * must not be used after them.
 */
#include "platform/system_facts.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <utility>

namespace plat {
namespace {

// Without a display (headless runs, tests) the machine looks like a plain
// true-colour desktop.
constexpr ScreenSize kHeadlessScreen{1920, 1080};
constexpr int kHeadlessDepth = 32;
constexpr int kHeadlessFrequency = 60;
// Full screen is a scaled 640x480 logical picture, so that mode is always there.
constexpr int kLogicalFullWidth = 640;
constexpr int kLogicalFullHeight = 480;

bool VideoUp() { return SDL_WasInit(SDL_INIT_VIDEO) != 0; }

// XRGB8888 is what the old API called 32 bits; SDL calls it 24.
int DepthOf(Uint32 format) {
  if (SDL_BYTESPERPIXEL(format) == 4) return 32;
  // Formats not stored in four bytes give their own bit count, so RGB565 gives 16.
  return int(SDL_BITSPERPIXEL(format));
}

std::vector<DisplayModeInfo> HeadlessModes() {
  std::vector<DisplayModeInfo> modes;
  const std::pair<int, int> sizes[] = {{640, 480}, {800, 600}, {1024, 768}, {1280, 720}, {1280, 1024}, {1920, 1080}};
  for (auto [w, h] : sizes) {
    for (int depth : {16, 32}) modes.push_back({w, h, depth, kHeadlessFrequency});
  }
  return modes;
}

std::vector<DisplayModeInfo> SdlModes() {
  std::vector<DisplayModeInfo> modes;
  int n = SDL_GetNumDisplayModes(0);
  for (int i = 0; i < n; ++i) {
    SDL_DisplayMode m;
    if (SDL_GetDisplayMode(0, i, &m) != 0) continue;
    DisplayModeInfo info{m.w, m.h, DepthOf(m.format), m.refresh_rate};
    // Formats that differ only in channel layout can become equal after DepthOf; one of each is
    // kept, in SDL's order.
    if (std::find(modes.begin(), modes.end(), info) == modes.end()) modes.push_back(info);
  }
  return modes;
}

std::string Lower(std::string s) {
  // The cast matters where char is signed: bytes above 127 would reach tolower as negative values,
  // which is undefined.
  for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// The libraries the game looks into stand for services this platform layer
// provides itself (the display objects, input through SDL).
class StandInLibrary : public LoadedLibrary {
 public:
  explicit StandInLibrary(std::set<std::string> functions) : functions_(std::move(functions)) {}
  // Function names must match exactly, case included, unlike the library names in LoadLibrary.
  bool HasFunction(const std::string& name) const override { return functions_.count(name) != 0; }

 private:
  std::set<std::string> functions_;
};

class RealSystemFacts : public SystemFacts {
 public:
  std::optional<OsVersionInfo> OsVersion() const override { return OsVersionInfo{}; }

  std::vector<DisplayModeInfo> DisplayModes() const override {
    auto modes = VideoUp() ? SdlModes() : HeadlessModes();
    DisplayModeInfo logical{kLogicalFullWidth, kLogicalFullHeight, DesktopDepth(), DesktopFrequency()};
    // All four values must match. Headless, 640x480 at 32 bits and 60 Hz is already listed, so
    // nothing is added.
    if (std::find(modes.begin(), modes.end(), logical) == modes.end()) modes.push_back(logical);
    return modes;
  }

  int DesktopDepth() const override {
    SDL_DisplayMode m;
    // The mode is read only after SDL has filled it; a failed query falls back to the headless
    // value.
    if (VideoUp() && SDL_GetDesktopDisplayMode(0, &m) == 0) return DepthOf(m.format);
    return kHeadlessDepth;
  }

  int DesktopFrequency() const override {
    SDL_DisplayMode m;
    if (VideoUp() && SDL_GetDesktopDisplayMode(0, &m) == 0) return m.refresh_rate;
    return kHeadlessFrequency;
  }

  bool PaletteDesktop() const override { return false; }

  ScreenSize Screen() const override {
    SDL_DisplayMode m;
    if (VideoUp() && SDL_GetDesktopDisplayMode(0, &m) == 0) return {m.w, m.h};
    return kHeadlessScreen;
  }

  std::unique_ptr<LoadedLibrary> LoadLibrary(const std::string& name) const override {
    const std::string lower = Lower(name);
    if (lower == "ddraw.dll") {
      return std::make_unique<StandInLibrary>(
          std::set<std::string>{"DirectDrawCreate", "DirectDrawEnumerateA", "DirectDrawCreateClipper"});
    }
    if (lower == "dinput.dll") return std::make_unique<StandInLibrary>(std::set<std::string>{"DirectInputCreateA"});
    // Null stands for a library that could not be loaded.
    return nullptr;
  }
};

std::unique_ptr<SystemFacts>& Installed() {
  // A static inside the function is ready whenever it is first called, even during the start-up of
  // other static objects.
  static std::unique_ptr<SystemFacts> facts;
  return facts;
}

}  // namespace

std::unique_ptr<SystemFacts> CreateRealSystemFacts() { return std::make_unique<RealSystemFacts>(); }

const SystemFacts& Facts() {
  auto& facts = Installed();
  if (!facts) facts = CreateRealSystemFacts();
  return *facts;
}

// Passing null works like ResetFacts: the next Facts call makes a real object.
void SetFacts(std::unique_ptr<SystemFacts> facts) { Installed() = std::move(facts); }
void ResetFacts() { Installed().reset(); }

}  // namespace plat
