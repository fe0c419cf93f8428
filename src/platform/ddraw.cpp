/*
 * Models DirectDraw inside the process: object lifetimes, cooperative level, display mode and
 * surface descriptions, with no pixels behind them. The objects share one state, which holds the
 * current mode, who owns it, the planned failures and a log of calls. A method first passes
 * through Enter, which logs the call and may answer a planned failure or a dead object, and only
 * then checks its arguments. A caller creates a DirectDraw, sets its cooperative level and then
 * makes surfaces and palettes; destroying the DirectDraw destroys what it made and gives back the
 * display.
 */
#include "platform/ddraw.h"

#include <algorithm>
#include <optional>
#include <string_view>

namespace plat::dd {
namespace {

// A planned failure with the number of matching calls counted since it was added.
struct PendingFault {
  Fault fault;
  int seen = 0;
};

// The display as the objects see it, one per process.
struct DisplaySystemState {
  std::optional<DisplayModeInfo> changed_mode;  // none = the desktop's mode
  // Both owners serve for comparison alone and are never followed; a DirectDraw clears them when
  // it is destroyed.
  const DirectDraw* mode_owner = nullptr;
  const DirectDraw* exclusive_owner = nullptr;
  // Raised by Object's constructor and lowered once per object, when it is destroyed and not when
  // its memory goes.
  int live_objects = 0;
  std::vector<PendingFault> faults;
  std::vector<std::string> calls;
};

DisplaySystemState& System() {
  static DisplaySystemState state;
  return state;
}

// Logs a call and answers the failure planned for it, if any.
Result PlannedResult(std::string name) {
  auto& sys = System();
  sys.calls.push_back(name);
  // Every plan that matches counts the call, whichever of them fires.
  auto firing = sys.faults.end();
  for (auto it = sys.faults.begin(); it != sys.faults.end(); ++it) {
    // A plan with no call name matches every call.
    if (!it->fault.call.empty() && it->fault.call != name) continue;
    // Plans for occurrences 1 and 2 of the same call fire on its first and second call, since both
    // count from the start. If two come due on one call, the one added first answers.
    if (++it->seen == it->fault.occurrence && firing == sys.faults.end()) firing = it;
  }
  if (firing == sys.faults.end()) return kOk;
  // Copied out first, because the erase ends the life of the plan it is read from.
  const Result code = firing->fault.code;
  sys.faults.erase(firing);
  return code;
}

PixelFormat FormatForDepth(int depth) {
  PixelFormat f;
  f.bits = depth;
  switch (depth) {
    case 8: f.palette_indexed = true; break;
    // 15 bits split 5-5-5 and 16 bits 5-6-5; 8 bits use a palette and set no masks here. Any other
    // depth gets 8-8-8.
    case 15: f.red_mask = 0x7C00; f.green_mask = 0x03E0; f.blue_mask = 0x001F; break;
    case 16: f.red_mask = 0xF800; f.green_mask = 0x07E0; f.blue_mask = 0x001F; break;
    default: f.red_mask = 0xFF0000; f.green_mask = 0x00FF00; f.blue_mask = 0x0000FF; break;
  }
  return f;
}

DisplayModeInfo DesktopMode() {
  const auto& facts = Facts();
  auto screen = facts.Screen();
  return {screen.width, screen.height, facts.DesktopDepth(), facts.DesktopFrequency()};
}

bool ModeListed(int width, int height, int depth, int frequency) {
  for (const auto& m : Facts().DisplayModes()) {
    // A frequency of 0 accepts the mode at any rate.
    if (m.width == width && m.height == height && m.depth == depth && (frequency == 0 || m.frequency == frequency)) {
      return true;
    }
  }
  return false;
}

const std::vector<DriverInfo>& Drivers() {
  static const std::vector<DriverInfo> drivers{{"Primary Display Driver", "display", true}};
  return drivers;
}

}  // namespace

// --- Object ---

Object::Object(const char* kind) : kind_(kind) { ++System().live_objects; }

Object::~Object() {
  if (alive_) --System().live_objects;  // only when a derived class forgot to destroy
}

// Logs the call as kind, dot, method, such as "Surface.Restore", which is the name a planned
// failure must give. The plan is consulted before the alive check, so calls on a destroyed object
// are logged and counted too, but there kErrInvalidObject wins over the planned code.
Result Object::Enter(const char* method) const {
  Result planned = PlannedResult(std::string(kind_) + "." + method);
  if (!alive_) return kErrInvalidObject;
  return planned;
}

Result Object::AddRef() {
  if (Result r = Enter("AddRef")) return r;
  ++refs_;
  return kOk;
}

Result Object::Release() {
  if (Result r = Enter("Release")) return r;
  // The last reference ends the modelled object, not the C++ one: a holder of the shared pointer
  // can still call it and gets kErrInvalidObject.
  if (--refs_ == 0) Destroy();
  return kOk;
}

void Object::Destroy() {
  if (!alive_) return;
  // Cleared before OnDestroy, so a second call coming back through an owner or a flipping chain
  // returns at once. Destroy does not ask how many references are left.
  alive_ = false;
  refs_ = 0;
  --System().live_objects;
  OnDestroy();
}

// --- Clipper ---

Clipper::Clipper() : Object("Clipper") {}
Clipper::~Clipper() { Destroy(); }

Result Clipper::SetHWnd(WindowId window) {
  if (Result r = Enter("SetHWnd")) return r;
  if (window == 0) return kErrInvalidParams;
  window_ = window;
  return kOk;
}

// --- Palette ---

Palette::Palette(const PaletteEntries& entries) : Object("Palette"), entries_(entries) {}
Palette::~Palette() { Destroy(); }

Result Palette::SetEntries(int first, std::span<const PaletteEntry> entries) {
  if (Result r = Enter("SetEntries")) return r;
  // The negative test must come first, because adding the unsigned size would turn a negative
  // start into a huge number. A range that ends exactly at the table's end is accepted, and a
  // refused one changes nothing.
  if (first < 0 || first + entries.size() > entries_.size()) return kErrInvalidParams;
  std::copy(entries.begin(), entries.end(), entries_.begin() + first);
  return kOk;
}

Result Palette::GetEntries(PaletteEntries& out) const {
  if (Result r = Enter("GetEntries")) return r;
  out = entries_;
  return kOk;
}

// --- Surface ---

Surface::Surface(std::weak_ptr<DirectDraw> owner, const SurfaceDesc& desc)
    : Object("Surface"), owner_(std::move(owner)), desc_(desc) {}
// Destroy is called here and not left to the base destructor, where this class's OnDestroy could
// no longer be reached. After an earlier Destroy it does nothing.
Surface::~Surface() { Destroy(); }

Result Surface::GetSurfaceDesc(SurfaceDesc& out) const {
  if (Result r = Enter("GetSurfaceDesc")) return r;
  out = desc_;
  return kOk;
}

// A live surface counts as lost only when a failure is planned for this call; no state records a
// loss.
Result Surface::IsLost() const { return Enter("IsLost"); }
Result Surface::Restore() { return Enter("Restore"); }

Result Surface::SetClipper(const std::shared_ptr<Clipper>& clipper) {
  if (Result r = Enter("SetClipper")) return r;
  if (clipper && !clipper->Alive()) return kErrInvalidObject;
  // The new reference is taken before the old one is dropped, so setting the same clipper again
  // cannot bring its count to zero. A null clipper just detaches the old one. These inner calls
  // are logged and counted for planned failures like any other.
  if (clipper) clipper->AddRef();
  if (clipper_ && clipper_->Alive()) clipper_->Release();
  clipper_ = clipper;
  return kOk;
}

Result Surface::SetPalette(const std::shared_ptr<Palette>& palette) {
  if (Result r = Enter("SetPalette")) return r;
  if (palette && !palette->Alive()) return kErrInvalidObject;
  // Only palette-indexed surfaces take a palette, and that follows from the display depth when the
  // surface was created. Null is accepted for any format, to detach.
  if (palette && !desc_.format.palette_indexed) return kErrInvalidPixelFormat;
  if (palette) palette->AddRef();
  if (palette_ && palette_->Alive()) palette_->Release();
  palette_ = palette;
  return kOk;
}

Result Surface::GetAttachedSurface(uint32_t caps, std::shared_ptr<Surface>& out) {
  if (Result r = Enter("GetAttachedSurface")) return r;
  if (!(caps & kCapsBackBuffer) || !back_ || !back_->Alive()) return kErrNotFound;
  // The caller gets a reference of its own to give back with Release. On failure `out` is left as
  // it was.
  back_->AddRef();
  out = back_;
  return kOk;
}

Result Surface::QueryInterface(int version) const {
  if (Result r = Enter("QueryInterface")) return r;
  // Only answers whether the version exists; no object is handed out and no reference added.
  return version >= 1 && version <= 7 ? kOk : kErrNoInterface;
}

void Surface::OnDestroy() {
  // Attachments hold a reference each; a flipping chain goes as one.
  if (clipper_ && clipper_->Alive()) clipper_->Release();
  if (palette_ && palette_->Alive()) palette_->Release();
  clipper_.reset();
  palette_.reset();
  // The back buffer goes with its front whatever references callers still hold on it.
  if (back_) back_->Destroy();
  back_.reset();
  if (desc_.caps & kCapsPrimarySurface) {
    // Lets the owner create another primary surface. If the owner itself is already going away the
    // lock fails, and there is no flag left to clear.
    if (auto owner = owner_.lock()) owner->primary_alive_ = false;
  }
}

// --- DirectDraw ---

DirectDraw::DirectDraw() : Object("DirectDraw") {}
DirectDraw::~DirectDraw() { Destroy(); }

Result DirectDraw::QueryInterface(int version) const {
  if (Result r = Enter("QueryInterface")) return r;
  return version == 1 || version == 2 || version == 4 || version == 7 ? kOk : kErrNoInterface;
}

Result DirectDraw::GetCaps(DriverCaps& driver, DriverCaps& emulation) const {
  if (Result r = Enter("GetCaps")) return r;
  // Blits, stretching and colour keys in hardware; 8 MB of video memory.
  driver = {0x00000040u | 0x00000200u | 0x00000400u, 0x00080000u, 0x00000044u, 8u << 20};
  emulation = {0x00000040u | 0x00000200u, 0, 0x00000044u, 0};
  return kOk;
}

Result DirectDraw::SetCooperativeLevel(WindowId window, uint32_t flags) {
  if (Result r = Enter("SetCooperativeLevel")) return r;
  auto& sys = System();
  const bool exclusive = flags & kLevelExclusive;
  const bool full = flags & kLevelFullScreen;
  // Exclusive and full screen are accepted together or not at all.
  if (exclusive != full) return kErrInvalidParams;
  if (!exclusive && !(flags & kLevelNormal)) return kErrInvalidParams;
  if (exclusive) {
    if (window == 0) return kErrInvalidParams;
    // One object at a time holds exclusive mode; asking again as the holder is allowed.
    if (sys.exclusive_owner && sys.exclusive_owner != this) return kErrExclusiveModeAlreadySet;
    sys.exclusive_owner = this;
  } else if (sys.exclusive_owner == this) {
    // Going back to the normal level gives up exclusive mode but leaves a changed display mode in
    // place until it is restored or this object is destroyed.
    sys.exclusive_owner = nullptr;
  }
  level_ = flags;
  level_window_ = window;
  return kOk;
}

Result DirectDraw::SetDisplayMode(int width, int height, int depth, int frequency) {
  if (Result r = Enter("SetDisplayMode")) return r;
  auto& sys = System();
  if (sys.exclusive_owner != this) return kErrNoExclusiveMode;
  if (!ModeListed(width, height, depth, frequency)) return kErrInvalidMode;
  int freq = frequency;
  // With no rate asked for, the first listed match supplies it: a mode listed at 60 and then 75 is
  // recorded as 60. ModeListed has already made sure that there is a match.
  if (freq == 0) {
    for (const auto& m : Facts().DisplayModes()) {
      if (m.width == width && m.height == height && m.depth == depth) {
        freq = m.frequency;
        break;
      }
    }
  }
  sys.changed_mode = DisplayModeInfo{width, height, depth, freq};
  sys.mode_owner = this;
  return kOk;
}

Result DirectDraw::RestoreDisplayMode() {
  if (Result r = Enter("RestoreDisplayMode")) return r;
  auto& sys = System();
  // Only the object that set the mode can undo it; for any other the call succeeds and changes
  // nothing.
  if (sys.mode_owner == this) {
    sys.changed_mode.reset();
    sys.mode_owner = nullptr;
  }
  return kOk;
}

Result DirectDraw::EnumDisplayModes(const std::function<bool(const DisplayModeInfo&)>& each) const {
  if (Result r = Enter("EnumDisplayModes")) return r;
  for (const auto& m : Facts().DisplayModes()) {
    // The callback ends the listing by returning false, which still counts as success.
    if (!each(m)) break;
  }
  return kOk;
}

Result DirectDraw::CreateSurface(const SurfaceDesc& desc, std::shared_ptr<Surface>& out) {
  if (Result r = Enter("CreateSurface")) return r;
  if (level_ == 0) return kErrNoCooperativeLevelSet;
  SurfaceDesc made = desc;
  const DisplayModeInfo mode = CurrentDisplayMode();
  // The caller's format is replaced by the one of the current display depth.
  made.format = FormatForDepth(mode.depth);
  if (desc.caps & kCapsPrimarySurface) {
    if (primary_alive_) return kErrPrimarySurfaceAlreadyExists;
    const bool chain = desc.caps & kCapsFlip;
    if (chain && (System().exclusive_owner != this || desc.back_buffer_count < 1)) return kErrNoExclusiveMode;
    // A primary surface covers the screen, so the requested size is ignored.
    made.width = mode.width;
    made.height = mode.height;
    auto primary = std::make_shared<Surface>(weak_from_this(), made);
    if (chain) {
      SurfaceDesc back = made;
      // The back buffer copies the front's size and format, and of its caps just the choice of
      // memory.
      back.caps = kCapsBackBuffer | kCapsFlip | kCapsComplex | (made.caps & (kCapsVideoMemory | kCapsSystemMemory));
      primary->back_ = std::make_shared<Surface>(weak_from_this(), back);
      // children_ holds weak pointers: the list lets this object destroy what it made without
      // keeping it in memory. The back buffer itself is kept by its front.
      children_.push_back(primary->back_);
    }
    primary_alive_ = true;
    children_.push_back(primary);
    out = std::move(primary);
    return kOk;
  }
  // Surfaces other than the primary have no size to fall back on, so both sides must be positive.
  if (desc.width <= 0 || desc.height <= 0) return kErrInvalidParams;
  auto surface = std::make_shared<Surface>(weak_from_this(), made);
  children_.push_back(surface);
  out = std::move(surface);
  return kOk;
}

Result DirectDraw::CreateClipper(std::shared_ptr<Clipper>& out) {
  if (Result r = Enter("CreateClipper")) return r;
  // Needs no cooperative level, unlike surfaces and palettes.
  auto clipper = std::make_shared<Clipper>();
  children_.push_back(clipper);
  out = std::move(clipper);
  return kOk;
}

Result DirectDraw::CreatePalette(const PaletteEntries& entries, std::shared_ptr<Palette>& out) {
  if (Result r = Enter("CreatePalette")) return r;
  if (level_ == 0) return kErrNoCooperativeLevelSet;
  auto palette = std::make_shared<Palette>(entries);
  children_.push_back(palette);
  out = std::move(palette);
  return kOk;
}

Result DirectDraw::FlipToGDISurface() { return Enter("FlipToGDISurface"); }

void DirectDraw::OnDestroy() {
  // Everything the object made goes with it.
  for (auto& weak : children_) {
    // Children are destroyed even if callers still hold references; their later calls answer
    // kErrInvalidObject. The locked pointer keeps each one in memory while this runs.
    if (auto child = weak.lock()) child->Destroy();
  }
  children_.clear();
  auto& sys = System();
  // The owner pointers must not outlive this object, or a new one at the same address would pass
  // for the owner. A mode it had set falls back to the desktop's.
  if (sys.exclusive_owner == this) sys.exclusive_owner = nullptr;
  if (sys.mode_owner == this) {
    sys.changed_mode.reset();
    sys.mode_owner = nullptr;
  }
}

// --- free functions ---

Result DirectDrawEnumerate(const std::function<bool(const DriverInfo&)>& each) {
  // Free functions are logged under their bare name, with no kind in front.
  if (Result r = PlannedResult("DirectDrawEnumerate")) return r;
  for (const auto& d : Drivers()) {
    if (!each(d)) break;
  }
  return kOk;
}

Result DirectDrawCreate(const std::string& driver_name, std::shared_ptr<DirectDraw>& out) {
  if (Result r = PlannedResult("DirectDrawCreate")) return r;
  // An empty name picks the default driver; any other must match a listed name exactly.
  if (!driver_name.empty()) {
    const auto& drivers = Drivers();
    bool known = std::any_of(drivers.begin(), drivers.end(), [&](const DriverInfo& d) { return d.name == driver_name; });
    if (!known) return kErrInvalidDriver;
  }
  // Must be made as a shared pointer, since CreateSurface hands weak_from_this() to its surfaces.
  out = std::make_shared<DirectDraw>();
  return kOk;
}

DisplayModeInfo CurrentDisplayMode() {
  const auto& sys = System();
  return sys.changed_mode ? *sys.changed_mode : DesktopMode();
}

// True after any successful mode change until it is undone, even if the mode set equals the
// desktop's.
bool DisplayModeChanged() { return System().changed_mode.has_value(); }
int LiveObjects() { return System().live_objects; }

// Counting starts at zero here, so earlier calls do not count and occurrence 1 means the next
// matching call.
void InjectFault(const Fault& fault) { System().faults.push_back({fault, 0}); }
const std::vector<std::string>& CallLog() { return System().calls; }

// Leaves live_objects alone, because objects still alive will lower it when they are destroyed.
// Such an object keeps its cooperative level but is no longer the exclusive owner, so
// SetDisplayMode refuses it until it asks for exclusive mode again.
void ResetDirectDrawSystem() {
  auto& sys = System();
  sys.faults.clear();
  sys.calls.clear();
  sys.changed_mode.reset();
  sys.mode_owner = nullptr;
  sys.exclusive_owner = nullptr;
}

}  // namespace plat::dd
