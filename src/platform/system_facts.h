#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace plat {

// The system version as the old version query reported it.
inline constexpr int kPlatformWin9x = 1;
inline constexpr int kPlatformNT = 2;
struct OsVersionInfo {
  int platform_id = kPlatformNT;
  int major = 5;
  int minor = 1;
  int build = 2600;
};

struct DisplayModeInfo {
  int width = 0;
  int height = 0;
  int depth = 0;      // bits per pixel
  int frequency = 0;  // refresh rate in Hz, 0 = unknown
  bool operator==(const DisplayModeInfo&) const = default;
};

struct ScreenSize {
  int width = 0;
  int height = 0;
};

// A system library opened for a look-up; closing it releases it.
class LoadedLibrary {
 public:
  virtual ~LoadedLibrary() = default;
  virtual bool HasFunction(const std::string& name) const = 0;
};

// What the game asks of the machine it runs on. Tests install their own.
class SystemFacts {
 public:
  virtual ~SystemFacts() = default;
  // None when the version cannot be read.
  virtual std::optional<OsVersionInfo> OsVersion() const = 0;
  // The display modes the display can be switched to, in the order the system lists them.
  virtual std::vector<DisplayModeInfo> DisplayModes() const = 0;
  virtual int DesktopDepth() const = 0;
  virtual int DesktopFrequency() const = 0;
  // True on a desktop of 256 palette colours.
  virtual bool PaletteDesktop() const = 0;
  virtual ScreenSize Screen() const = 0;
  // Null when the library does not load.
  virtual std::unique_ptr<LoadedLibrary> LoadLibrary(const std::string& name) const = 0;
};

// The facts of this machine: from SDL where video is up, fixed desktop
// defaults without a display; always an NT-family system.
std::unique_ptr<SystemFacts> CreateRealSystemFacts();

// The facts in use: the installed ones, else the real ones.
const SystemFacts& Facts();
void SetFacts(std::unique_ptr<SystemFacts> facts);
// Back to the real facts.
void ResetFacts();

}  // namespace plat
