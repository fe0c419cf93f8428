// The display component, unit dddd.
#include "engine/display/display_component.h"

#include <bit>
#include <cstdio>

#include "data/text.h"
#include "engine/display/display_log.h"
#include "platform/screensaver.h"
#include "platform/system_facts.h"

using plat::dd::Result;
namespace dd = plat::dd;

namespace {

// The side of the small back buffer that FormCreateHook uses for its first set-up, before the
// wanted mode is known to be usable.
constexpr int kWindowBackBufferSize = 128;
constexpr int kModesExamined = 256;

struct ModeRow {
  bool full;
  int width;
  int height;
  int depth;
};

// In the order of TDDDDDispMode; the last one is the variable window.
constexpr ModeRow kModes[] = {
    {false, 640, 480, 8},  {false, 800, 600, 8},  {false, 1024, 768, 8},  {false, 640, 480, 16},
    {false, 800, 600, 16}, {false, 1024, 768, 16}, {false, 640, 480, 24}, {false, 800, 600, 24},
    {false, 1024, 768, 24}, {true, 640, 480, 8},   {true, 800, 600, 8},   {true, 1024, 768, 8},
    {true, 640, 480, 16},  {true, 800, 600, 16},  {true, 1024, 768, 16},  {true, 640, 480, 24},
    {true, 800, 600, 24},  {true, 1024, 768, 24},
};

bool IsFixedWindowMode(TDDDDDispMode mode) {
  // The variable window has no row in kModes, so it must be ruled out before the table is indexed.
  return mode != TDDDDDispMode::dmWinVariable && !kModes[int(mode)].full;
}

// The system's twenty static colours, which a window on a palette desktop keeps
// in entries 0-9 and 246-255.
constexpr uint32_t kStaticColours[20] = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0, 0xC0DCC0, 0xA6CAF0,
    0xFFFBF0, 0xA0A0A4, 0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
};

dd::PaletteEntry EntryOf(uint32_t rgb) {
  // The colour is 0xRRGGBB: 0xA6CAF0 gives 166, 202, 240.
  return {uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb), 0};
}

std::string Formatted(const char* utf8_format, int a, int b = 0, int c = 0) {
  char buf[256];
  // printf ignores arguments the format does not name, so a text with one number can leave b and c
  // at 0. Text longer than the buffer is cut.
  std::snprintf(buf, sizeof buf, utf8_format, a, b, c);
  return ToGameText(buf);
}

// Trace lines (driver list, set-up steps, memory placement, restores) are for
// a debugger; the log file only gets failures and warnings.
void Trace(const std::string&) {}

// The red mask 0xF800 gives 11 here and 3 from BitsShortOf8, so an 8-bit value v fits that field
// as (v >> 3) << 11. A mask wider than 8 bits has a loss of 0.
int ZeroBitsBelow(uint32_t mask) { return mask == 0 ? 32 : std::countr_zero(mask); }
int BitsShortOf8(uint32_t mask) { return std::max(0, 8 - std::popcount(mask)); }

}  // namespace

// --- TDDDDGenSurface ---

TDDDDGenSurface::~TDDDDGenSurface() {
  if (surface_ && surface_->Alive()) surface_->Release();
}

bool TDDDDGenSurface::RestoreIfLost() {
  // kOk means the surface is still there. DirectDraw's Restore brings back the memory but not the
  // picture, so a surface restored here must be drawn again.
  if (surface_->IsLost() == dd::kOk) return false;
  surface_->Restore();
  Trace("restored a lost surface");
  return true;
}

dd::SurfaceDesc TDDDDGenSurface::Description() const {
  dd::SurfaceDesc desc;
  surface_->GetSurfaceDesc(desc);
  return desc;
}

// --- creation and destruction ---

TDDDD::TDDDD(TDDDDHost& form) : form_(form) {
  // The form's own handlers are kept so that the hooks can call them and the destructor can put
  // them back. The hooks capture this component, and it holds a reference to the form, so the form
  // must outlive it.
  form_create_ = form_.OnCreate;
  form_paint_ = form_.OnPaint;
  form_.OnCreate = [this] { FormCreateHook(); };
  form_.OnPaint = [this] { FormPaintHook(); };
  screensaver_at_creation_ = plat::ScreenSaverActive();
  ListDrivers();
  for (auto& e : entries_) e.flags = dd::kPaletteNoCollapse;
}

TDDDD::~TDDDD() {
  // Set before ReleaseAll, which then leaves out OnCleanUp. OnDestroy takes its place and still
  // finds the display objects alive.
  destroying_ = true;
  drivers_.clear();
  plat::SetScreenSaverActive(screensaver_at_creation_);
  if (OnDestroy) OnDestroy();
  ReleaseAll();
  // Without a hook there is no saved procedure, and restoring would wipe the form's own.
  if (wndproc_hooked_) form_.WindowProc = previous_wndproc_;
  // The form must never call into a component that is gone.
  form_.OnCreate = form_create_;
  form_.OnPaint = form_paint_;
}

void TDDDD::Loaded() {
  // Acts only when the property is on; otherwise the system's setting is left alone.
  if (DisableScreenSaver) SetDisableScreenSaver(true);
}

void TDDDD::SetDisableScreenSaver(bool on) {
  DisableScreenSaver = on;
  plat::SetScreenSaverActive(!on);
}

void TDDDD::ListDrivers() {
  dd::DirectDrawEnumerate([this](const dd::DriverInfo& d) {
    // CreateObject builds the same "description (name)" text to find a driver again, so the two
    // forms must stay alike.
    drivers_.push_back(d.description + " (" + d.name + ")");
    Trace("driver " + drivers_.back());
    return true;
  });
}

TDDDDDispMode TDDDD::DisplayMode() {
  DdddLog("ScreenModeプロパティは読み込み禁止です"_sj);
  return mode_;
}

TDDDD::Mode TDDDD::RequestedMode() const {
  // The variable window takes its size from the form's client area at the time of the call.
  if (mode_ == TDDDDDispMode::dmWinVariable) return {false, form_.ClientWidth(), form_.ClientHeight(), GetDesktopDepth()};
  const ModeRow& row = kModes[int(mode_)];
  return {row.full, row.width, row.height, row.depth};
}

void TDDDD::SetDisplayMode(TDDDDDispMode mode) {
  mode_ = mode;
  // Before set-up is complete the mode is only remembered, for FormCreateHook to pick up;
  // afterwards a change rebuilds everything at once.
  if (!set_up_) return;
  const Mode m = RequestedMode();
  Initialize(m.full, m.width, m.height, m.depth, 0, "");
}

int TDDDD::GetDesktopDepth() const { return plat::Facts().DesktopDepth(); }

bool TDDDD::Check(Result result, const std::string& text) {
  if (DdddCheck(result, text)) return true;
  // The code is kept because Initialize returns it to its caller.
  failure_ = result;
  return false;
}

// --- the form's hooks ---

void TDDDD::FormCreateHook() {
  // Start-up runs from here: a small windowed set-up, the wanted full-screen mode if it is
  // supported, the form's own handler, OnInit, and last the message hook. The handle comes first
  // because the cooperative level and the clipper are bound to it.
  window_ = form_.Handle();
  const Mode wanted = RequestedMode();
  // A window cannot change the desktop's colour depth, so a fixed window mode of 8 bits on a
  // 16-bit desktop ends the program here with a warning.
  if (AutoDisplayModeInitialize && IsFixedWindowMode(mode_) && wanted.depth != GetDesktopDepth()) {
    form_.HideForm();
    if (ShowWarningBox) ShowWarningBox(Formatted("画面モードが不適切です 色数を%dビットにして起動し直してください", wanted.depth));
    DdddEndProgram();
    return;
  }
  // set_up_ is still false during both start-up calls of Initialize, so neither OnCleanUp nor
  // OnChangeDisplayMode fires.
  if (Initialize(false, kWindowBackBufferSize, kWindowBackBufferSize, GetDesktopDepth(), 0, "") != dd::kOk) return;
  // If the form is created again, the first-time steps below are not repeated and OnInit does not
  // run twice.
  if (!first_pending_) return;
  first_pending_ = false;
  // Stays true for window modes, for unsupported modes and with automatic set-up off, telling
  // OnInit that the wanted mode is not in place yet.
  bool need_change = true;
  if (AutoDisplayModeInitialize && wanted.full && IsDisplayModeSupported(wanted.width, wanted.height, wanted.depth, 0)) {
    if (Initialize(true, wanted.width, wanted.height, wanted.depth, 0, "") != dd::kOk) return;
    need_change = false;
  }
  if (form_create_) form_create_();
  if (OnInit) OnInit(need_change);
  set_up_ = true;
  HookWindowProc();
}

void TDDDD::FormPaintHook() {
  if (!form_.IsActiveWindow()) return;
  if (form_paint_) form_paint_();
  // A paint can arrive while Initialize has released the old surfaces and not finished the new
  // ones; there is nothing to restore then.
  if (busy_) return;
  // Surfaces and palette come back before OnRestore, so its handler can draw on them.
  RestoreSurfaces();
  if (depth_ == 8) RefreshPalette();
  if (OnRestore) OnRestore();
}

void TDDDD::HookWindowProc() {
  // Hooking twice would save the hook as its own predecessor, and every message would then recurse
  // without end.
  if (wndproc_hooked_) return;
  previous_wndproc_ = form_.WindowProc;
  form_.WindowProc = [this](TDDDDMessage& m) { FormWndProc(m); };
  wndproc_hooked_ = true;
}

void TDDDD::FormWndProc(TDDDDMessage& m) {
  const plat::ScreenSize screen = plat::Facts().Screen();
  switch (m.kind) {
    case TDDDDMessage::Kind::Moving:
      // In full screen the window is pinned to the top left corner.
      if (full_ && (m.x != 0 || m.y != 0)) m.x = m.y = 0;
      break;
    case TDDDDMessage::Kind::Maximize:
      if (full_) {
        m.maximize = false;
        form_.SetBounds(0, 0, screen.width, screen.height);
      }
      break;
    case TDDDDMessage::Kind::SizeLimits:
      if (full_) {
        m.width = screen.width;
        m.height = screen.height;
      }
      break;
    case TDDDDMessage::Kind::EnterMenuLoop:
      if (full_) form_.SetBounds(0, 0, screen.width, screen.height);
      // Menus are drawn by GDI, so in a flip chain its surface must be the visible one. dd_ is
      // empty after a failed set-up or release.
      if (dd_) dd_->FlipToGDISurface();
      form_.RedrawFrame();
      if (OnEnterMenuLoop) OnEnterMenuLoop();
      break;
    case TDDDDMessage::Kind::ExitMenuLoop:
      if (OnExitMenuLoop) OnExitMenuLoop();
      break;
    case TDDDDMessage::Kind::PaletteQuery:
      if (depth_ == 8) RefreshPalette();
      break;
    case TDDDDMessage::Kind::Other:
      break;
  }
  // The earlier procedure runs last and sees the message with the changes made above.
  if (previous_wndproc_) previous_wndproc_(m);
}

// --- set-up ---

Result TDDDD::Initialize(bool full, int width, int height, int depth, int frequency, const std::string& driver) {
  // Rebuilds the display in a fixed order: release the old objects, let the owner adjust the form,
  // create the driver object, then surfaces, palette and pixel format. After an earlier failure
  // nothing is tried again and the same code is returned.
  if (Failed()) return failure_;
  Trace("set-up begins");
  if (full) form_.ShowForm();
  busy_ = true;
  ReleaseAll();
  if (OnBorderStyleCanChange) OnBorderStyleCanChange(full, width, height, depth, frequency, driver);
  // Changing the border style can make the system recreate the window, so the handle is read again
  // before anything is bound to it.
  if (set_up_ && form_.Handle() != window_) window_ = form_.Handle();

  const bool made = CreateObject(full, driver) &&
                    (full ? SetUpFullScreen(width, height, depth, frequency) : SetUpWindow(width, height));
  if (!made) {
    busy_ = false;
    return failure_;
  }
  width_ = width;
  height_ = height;
  // A window runs at the desktop's depth whatever was asked for. SetUpPalette reads depth_, so it
  // must be set before that call.
  depth_ = full ? depth : GetDesktopDepth();
  frequency_ = frequency;
  full_ = full;
  if (!SetUpPalette()) {
    busy_ = false;
    return failure_;
  }
  // Cleared before the event, so that a paint caused by its handler is served normally.
  busy_ = false;
  if (set_up_ && OnChangeDisplayMode) OnChangeDisplayMode();
  // An 8-bit mode works through the palette and has no colour masks to read.
  if (depth_ > 8 && !ReadPixelFormat()) return failure_;
  return dd::kOk;
}

bool TDDDD::CreateObject(bool full, const std::string& driver) {
  std::string name;  // "" = the default driver
  if (full && !driver.empty()) {
    bool listed = false;
    dd::DirectDrawEnumerate([&](const dd::DriverInfo& d) {
      if (d.description + " (" + d.name + ")" != driver) return true;
      listed = true;
      name = d.is_default ? "" : d.name;
      // Returning false ends the enumeration at the match. An unlisted driver is only logged, and
      // set-up goes on with the default one.
      return false;
    });
    if (!listed) DdddLog("指定されたドライバが見つかりません 既定のドライバを使います"_sj);
  }
  if (!Check(dd::DirectDrawCreate(name, dd_), "DirectDrawオブジェクトが作成できません"_sj)) return false;
  if (!Check(dd_->QueryInterface(2), "DirectDrawオブジェクトとDirectDraw2オブジェクトの連結に失敗しました"_sj)) {
    return false;
  }
  dd::DriverCaps caps, emulation;
  if (!Check(dd_->GetCaps(caps, emulation), "DirectDrawの能力が取得できません"_sj)) return false;
  char line[64];
  std::snprintf(line, sizeof line, "Caps: %.8x %.8x", caps.caps, caps.caps2);
  Trace(line);
  return true;
}

bool TDDDD::SetUpFullScreen(int width, int height, int depth, int frequency) {
  form_.SetBounds(0, 0, width, height);
  const uint32_t level = dd::kLevelExclusive | dd::kLevelFullScreen | dd::kLevelAllowModeX | dd::kLevelAllowReboot;
  if (!Check(dd_->SetCooperativeLevel(window_, level), "協調レベルの設定に失敗しました"_sj)) return false;
  // DirectDraw changes the mode only for a window that already holds the exclusive level.
  if (!Check(dd_->SetDisplayMode(width, height, depth, frequency),
             Formatted("画面モード%dx%dx%dの初期化に失敗しました", width, height, depth))) {
    return false;
  }
  dd::SurfaceDesc desc;
  desc.caps = dd::kCapsPrimarySurface | dd::kCapsFlip | dd::kCapsComplex;
  desc.back_buffer_count = 1;
  std::shared_ptr<dd::Surface> primary, back;
  if (!Check(dd_->CreateSurface(desc, primary), "プライマリ・サーフェスの作成に失敗しました"_sj)) return false;
  primary_ = std::make_unique<TDDDDGenSurface>(primary);
  // The back buffer was created together with the primary as one flip chain, so it is fetched, not
  // created.
  if (!Check(primary->GetAttachedSurface(dd::kCapsBackBuffer, back), "バックバッファの作成に失敗しました"_sj)) {
    return false;
  }
  back_ = std::make_unique<TDDDDGenSurface>(back);
  const plat::ScreenSize screen = plat::Facts().Screen();
  // The form is placed again because the screen's size may have changed with the mode.
  form_.SetBounds(0, 0, screen.width, screen.height);
  form_.BringToFront();
  return true;
}

bool TDDDD::SetUpWindow(int width, int height) {
  if (!Check(dd_->SetCooperativeLevel(window_, dd::kLevelNormal), "協調レベルの設定に失敗しました"_sj)) return false;
  dd::SurfaceDesc desc;
  desc.caps = dd::kCapsPrimarySurface;
  std::shared_ptr<dd::Surface> primary;
  if (!Check(dd_->CreateSurface(desc, primary), "プライマリ・サーフェスの作成に失敗しました"_sj)) return false;
  primary_ = std::make_unique<TDDDDGenSurface>(primary);
  if (!CreateWindowBackBuffer(width, height)) return false;
  // With AllowRakugaki no clipper is attached, so blits to the primary are not confined to the
  // window's visible area.
  return AllowRakugaki || AttachClipper();
}

bool TDDDD::CreateWindowBackBuffer(int width, int height) {
  dd::SurfaceDesc desc;
  desc.width = width;
  desc.height = height;
  std::shared_ptr<dd::Surface> back;
  const bool video = BackBufferLocationAtWindowed == TDDDDBackBufferMemoryType::bmtDefault ||
                     BackBufferLocationAtWindowed == TDDDDBackBufferMemoryType::bmtVideoMemory;
  if (video) {
    desc.caps = dd::kCapsOffscreenPlain | dd::kCapsVideoMemory;
    // This attempt bypasses Check on purpose: a lack of video memory is no failure, and recording
    // it would make later set-ups give up. System memory is tried next.
    if (dd_->CreateSurface(desc, back) == dd::kOk) {
      Trace("back buffer in video memory");
      back_ = std::make_unique<TDDDDGenSurface>(back);
      return true;
    }
  }
  desc.caps = dd::kCapsOffscreenPlain | dd::kCapsSystemMemory;
  if (!Check(dd_->CreateSurface(desc, back), "バックバッファの作成に失敗しました"_sj)) return false;
  Trace("back buffer in system memory");
  back_ = std::make_unique<TDDDDGenSurface>(back);
  return true;
}

bool TDDDD::AttachClipper() {
  if (!Check(dd_->CreateClipper(clipper_), "Clipperオブジェクトの作成に失敗しました"_sj)) return false;
  if (!Check(clipper_->SetHWnd(window_), "Clipperのフォームへの割り当てに失敗しました"_sj)) return false;
  return Check(primary_->Surface().SetClipper(clipper_), "Clipperのプライマリサーフェスへの割り当てに失敗しました"_sj);
}

bool TDDDD::SetUpPalette() {
  for (auto& e : entries_) e.flags = dd::kPaletteNoCollapse;
  if (depth_ != 8) return true;
  if (!Check(dd_->CreatePalette(entries_, palette_), "DirectDrawPaletteの作成に失敗しました"_sj)) return false;
  // Both surfaces share one palette object, so a later SetEntries serves them together.
  if (!Check(primary_->Surface().SetPalette(palette_), "パレットが更新できませんでした"_sj)) return false;
  return Check(back_->Surface().SetPalette(palette_), "パレットが更新できませんでした"_sj);
}

bool TDDDD::ReadPixelFormat() {
  dd::SurfaceDesc desc;
  if (!Check(back_->Surface().GetSurfaceDesc(desc), "ピクセルフォーマットが取得できません"_sj)) return false;
  const uint32_t masks[3] = {desc.format.red_mask, desc.format.green_mask, desc.format.blue_mask};
  for (int i = 0; i < 3; ++i) {
    masks_[i] = masks[i];
    shifts_[i] = ZeroBitsBelow(masks[i]);
    losses_[i] = BitsShortOf8(masks[i]);
  }
  char line[96];
  std::snprintf(line, sizeof line, "PixelFormat: RMask=%.8x GMask=%.8x BMask=%.8x", masks_[0], masks_[1], masks_[2]);
  Trace(line);
  return true;
}

void TDDDD::RefreshPalette() {
  if (!palette_) return;
  // The static colours go into a copy, so entries_ keeps the game's own colours for full screen.
  dd::PaletteEntries entries = entries_;
  if (!full_) {
    // A window shares the screen's palette: the system keeps its static colours.
    for (int i = 0; i < 10; ++i) entries[size_t(i)] = EntryOf(kStaticColours[i]);
    // The second ten colours fill the top of the palette: i = 0 puts colour 10 in entry 246, i = 9
    // puts colour 19 in entry 255.
    for (int i = 0; i < 10; ++i) entries[size_t(246 + i)] = EntryOf(kStaticColours[10 + i]);
  }
  Check(palette_->SetEntries(0, entries), "パレットが更新できませんでした"_sj);
}

// --- queries, restore and release ---

bool TDDDD::IsDisplayModeSupported(int width, int height, int depth, int frequency) {
  // Without a current display object a temporary one answers the question and is released again
  // below.
  std::shared_ptr<dd::DirectDraw> object = dd_;
  const bool temporary = !object;
  if (temporary && dd::DirectDrawCreate("", object) != dd::kOk) return false;
  int examined = 0;
  bool found = false;
  object->EnumDisplayModes([&](const plat::DisplayModeInfo& m) {
    // Gives up after 256 modes; found is then still false from the last one examined.
    if (examined++ >= kModesExamined) return false;
    // A zero matches any value, so frequency 0 accepts whatever rate the mode has.
    found = (width == 0 || m.width == width) && (height == 0 || m.height == height) &&
            (depth == 0 || m.depth == depth) && (frequency == 0 || m.frequency == frequency);
    return !found;
  });
  if (temporary) object->Release();
  return found;
}

void TDDDD::RestoreSurfaces() {
  if (primary_) primary_->RestoreIfLost();
  // In full screen the back buffer belongs to the primary's flip chain and is restored along with
  // it.
  if (back_ && !full_) back_->RestoreIfLost();
}

void TDDDD::ReleaseAll() {
  // Without a display object there is nothing to release, so the call is harmless before the first
  // set-up and when repeated.
  if (!dd_) return;
  // The owner drops its own surfaces first, while the object that made them still exists.
  if (set_up_ && !destroying_ && OnCleanUp) OnCleanUp();
  if (palette_ && palette_->Alive()) palette_->Release();
  palette_.reset();
  if (clipper_ && clipper_->Alive()) clipper_->Release();
  clipper_.reset();
  back_.reset();
  primary_.reset();
  // full_ still describes the mode being left, since Initialize stores the new value only after
  // this call.
  if (full_) dd_->RestoreDisplayMode();
  // dd_ is emptied before the release, so no later call can reach the object being released.
  std::shared_ptr<dd::DirectDraw> object = std::move(dd_);
  dd_.reset();
  Check(object->Release(), "DirectDrawオブジェクトの解放に失敗しました"_sj);
}
