#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/system_facts.h"

// Display objects in the manner of the old DirectDraw interface: an object per
// driver, a cooperative level, display modes, surfaces, clippers and palettes,
// each call answering with a result code. Nothing here draws (the game draws
// into its own bitmaps and presents through the backend); the objects keep
// their state and lifecycle, reference counts included, so the code that drives
// them behaves as it did. Surfaces are never lost here.
namespace plat::dd {

using Result = uint32_t;
inline constexpr Result kOk = 0;
inline constexpr Result kErrGeneric = 0x80004005u;
inline constexpr Result kErrUnsupported = 0x80004001u;
inline constexpr Result kErrNoInterface = 0x80004002u;
inline constexpr Result kErrInvalidParams = 0x80070057u;
constexpr Result DisplayError(uint32_t code) { return 0x88760000u | code; }
inline constexpr Result kErrInvalidMode = DisplayError(120);
inline constexpr Result kErrInvalidObject = DisplayError(130);
inline constexpr Result kErrInvalidPixelFormat = DisplayError(145);
inline constexpr Result kErrNoCooperativeLevelSet = DisplayError(212);
inline constexpr Result kErrNoExclusiveMode = DisplayError(225);
inline constexpr Result kErrNotFound = DisplayError(255);
inline constexpr Result kErrInvalidDriver = DisplayError(561);
inline constexpr Result kErrPrimarySurfaceAlreadyExists = DisplayError(564);
inline constexpr Result kErrExclusiveModeAlreadySet = DisplayError(581);

// Cooperative-level flags.
inline constexpr uint32_t kLevelFullScreen = 0x1;
inline constexpr uint32_t kLevelAllowReboot = 0x2;
inline constexpr uint32_t kLevelNormal = 0x8;
inline constexpr uint32_t kLevelExclusive = 0x10;
inline constexpr uint32_t kLevelAllowModeX = 0x40;

// Surface capability bits.
inline constexpr uint32_t kCapsBackBuffer = 0x4;
inline constexpr uint32_t kCapsComplex = 0x8;
inline constexpr uint32_t kCapsFlip = 0x10;
inline constexpr uint32_t kCapsOffscreenPlain = 0x40;
inline constexpr uint32_t kCapsPrimarySurface = 0x200;
inline constexpr uint32_t kCapsSystemMemory = 0x800;
inline constexpr uint32_t kCapsVideoMemory = 0x4000;

// Palette entry flag: the entry is never merged with the system's colours.
inline constexpr uint8_t kPaletteNoCollapse = 0x04;

// The window a cooperative level or clipper is bound to; 0 = none.
using WindowId = uintptr_t;

struct PixelFormat {
  int bits = 32;
  bool palette_indexed = false;
  uint32_t red_mask = 0;
  uint32_t green_mask = 0;
  uint32_t blue_mask = 0;
};

struct SurfaceDesc {
  uint32_t caps = 0;
  int width = 0;  // ignored for the primary surface, which takes the display's size
  int height = 0;
  int back_buffer_count = 0;
  PixelFormat format;
};

struct DriverCaps {
  uint32_t caps = 0;
  uint32_t caps2 = 0;
  uint32_t palette_caps = 0;
  uint32_t video_memory_total = 0;
};

struct DriverInfo {
  std::string description;
  std::string name;
  bool is_default = false;
};

struct PaletteEntry {
  uint8_t red = 0;
  uint8_t green = 0;
  uint8_t blue = 0;
  uint8_t flags = 0;
  bool operator==(const PaletteEntry&) const = default;
};
using PaletteEntries = std::array<PaletteEntry, 256>;

class DirectDraw;

// What every object shares: a reference count, and a call on a gone object answers kErrInvalidObject.
class Object {
 public:
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  Result AddRef();
  // Drops one reference; the object is gone when none is left.
  Result Release();
  bool Alive() const { return alive_; }
  int References() const { return refs_; }

 protected:
  friend class DirectDraw;  // an object takes everything it made with it
  explicit Object(const char* kind);
  // Starts a call: logs it and answers a gone object or an injected failure.
  Result Enter(const char* method) const;
  // Idempotent; every derived destructor calls it so OnDestroy runs at its own level.
  void Destroy();
  virtual void OnDestroy() {}

 private:
  const char* kind_;
  int refs_ = 1;
  bool alive_ = true;
};

class Clipper : public Object {
 public:
  Clipper();
  ~Clipper() override;
  Result SetHWnd(WindowId window);
  WindowId Window() const { return window_; }

 private:
  WindowId window_ = 0;
};

class Palette : public Object {
 public:
  explicit Palette(const PaletteEntries& entries);
  ~Palette() override;
  Result SetEntries(int first, std::span<const PaletteEntry> entries);
  Result GetEntries(PaletteEntries& out) const;

 private:
  PaletteEntries entries_{};
};

class Surface : public Object {
 public:
  Surface(std::weak_ptr<DirectDraw> owner, const SurfaceDesc& desc);
  ~Surface() override;
  Result GetSurfaceDesc(SurfaceDesc& out) const;
  // Surfaces are never lost here: both answer success.
  Result IsLost() const;
  Result Restore();
  // A null clipper or palette detaches the one attached.
  Result SetClipper(const std::shared_ptr<Clipper>& clipper);
  Result SetPalette(const std::shared_ptr<Palette>& palette);
  // The back buffer of a flipping chain (kCapsBackBuffer); adds a reference.
  Result GetAttachedSurface(uint32_t caps, std::shared_ptr<Surface>& out);
  // Surface interfaces 1 to 7 are offered.
  Result QueryInterface(int version) const;

  const std::shared_ptr<Clipper>& AttachedClipper() const { return clipper_; }
  const std::shared_ptr<Palette>& AttachedPalette() const { return palette_; }

 private:
  friend class DirectDraw;
  void OnDestroy() override;
  std::weak_ptr<DirectDraw> owner_;
  SurfaceDesc desc_;
  std::shared_ptr<Clipper> clipper_;
  std::shared_ptr<Palette> palette_;
  std::shared_ptr<Surface> back_;
};

class DirectDraw : public Object, public std::enable_shared_from_this<DirectDraw> {
 public:
  DirectDraw();
  ~DirectDraw() override;
  // DirectDraw interfaces 1, 2, 4 and 7 are offered.
  Result QueryInterface(int version) const;
  Result GetCaps(DriverCaps& driver, DriverCaps& emulation) const;
  Result SetCooperativeLevel(WindowId window, uint32_t flags);
  Result SetDisplayMode(int width, int height, int depth, int frequency = 0);
  Result RestoreDisplayMode();
  // Calls `each` per mode until it answers false.
  Result EnumDisplayModes(const std::function<bool(const DisplayModeInfo&)>& each) const;
  Result CreateSurface(const SurfaceDesc& desc, std::shared_ptr<Surface>& out);
  Result CreateClipper(std::shared_ptr<Clipper>& out);
  Result CreatePalette(const PaletteEntries& entries, std::shared_ptr<Palette>& out);
  Result FlipToGDISurface();

  uint32_t CooperativeLevel() const { return level_; }
  WindowId LevelWindow() const { return level_window_; }
  bool HasPrimary() const { return primary_alive_; }

 private:
  friend class Surface;
  void OnDestroy() override;
  uint32_t level_ = 0;
  WindowId level_window_ = 0;
  bool primary_alive_ = false;
  std::vector<std::weak_ptr<Object>> children_;
};

// The drivers the system offers; the first is the default display driver.
Result DirectDrawEnumerate(const std::function<bool(const DriverInfo&)>& each);
// An object for the named driver ("" = the default).
Result DirectDrawCreate(const std::string& driver_name, std::shared_ptr<DirectDraw>& out);

// The display's mode now: the desktop's unless an exclusive object changed it.
DisplayModeInfo CurrentDisplayMode();
bool DisplayModeChanged();
// Objects (of every kind) not yet gone.
int LiveObjects();

// --- for tests ---
// The `occurrence`-th call named `call` ("" = any call) from now on fails with `code`.
// Names are "DirectDrawCreate", "DirectDrawEnumerate" and "Kind.Method", such as
// "DirectDraw.SetCooperativeLevel", "Surface.SetClipper", "Clipper.SetHWnd".
struct Fault {
  std::string call;
  int occurrence = 1;
  Result code = kErrGeneric;
};
void InjectFault(const Fault& fault);
// Every call made since the last reset, by name.
const std::vector<std::string>& CallLog();
// Clears faults and the call log; the display goes back to the desktop mode.
void ResetDirectDrawSystem();

}  // namespace plat::dd
