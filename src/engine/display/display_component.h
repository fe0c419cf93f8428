// The display component, unit dddd: the form's display set-up, window procedure and screen modes.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/display_form.h"
#include "platform/ddraw.h"

enum class TDDDDDispMode {
  dmWin640x480x8, dmWin800x600x8, dmWin1024x768x8,
  dmWin640x480x16, dmWin800x600x16, dmWin1024x768x16,
  dmWin640x480x24, dmWin800x600x24, dmWin1024x768x24,
  dmFull640x480x8, dmFull800x600x8, dmFull1024x768x8,
  dmFull640x480x16, dmFull800x600x16, dmFull1024x768x16,
  dmFull640x480x24, dmFull800x600x24, dmFull1024x768x24,
  dmWinVariable,  // a window of the form's client size at the desktop's depth
};
enum class TDDDDSurfaceMemoryType { smtDefault, smtCompatible, smtSystemMemory, smtVideoMemory, smtNonLocalVideoMemory };
enum class TDDDDBackBufferMemoryType { bmtDefault, bmtCompatible, bmtSystemMemory, bmtVideoMemory };

// One display surface, released with its wrapper.
class TDDDDGenSurface {
 public:
  explicit TDDDDGenSurface(std::shared_ptr<plat::dd::Surface> surface) : surface_(std::move(surface)) {}
  ~TDDDDGenSurface();
  TDDDDGenSurface(const TDDDDGenSurface&) = delete;
  TDDDDGenSurface& operator=(const TDDDDGenSurface&) = delete;

  // Restores the surface when it was lost; true when it had to.
  bool RestoreIfLost();
  plat::dd::SurfaceDesc Description() const;
  plat::dd::Surface& Surface() { return *surface_; }
  const std::shared_ptr<plat::dd::Surface>& Shared() const { return surface_; }

 private:
  std::shared_ptr<plat::dd::Surface> surface_;
};

// The display component of the main form: it owns the display objects for the
// form, takes over the form's create and paint events and its window procedure,
// switches the screen saver off while it lives, tests display modes, and logs
// every failing display call to "dddd.debug" before it ends the program.
class TDDDD {
 public:
  // Create: hooks the form's create and paint events, records the screen
  // saver's state and lists the display drivers.
  explicit TDDDD(TDDDDHost& form);
  // Destroy: the screen saver comes back as it was found, everything is
  // released and the form gets its events and window procedure back.
  ~TDDDD();
  TDDDD(const TDDDD&) = delete;
  TDDDD& operator=(const TDDDD&) = delete;

  // Applies the loaded properties (the screen saver goes off from here on).
  void Loaded();

  // Reading the mode at run time is logged (it was meant to be write-only) but allowed.
  TDDDDDispMode DisplayMode();
  // Takes the mode; after the first set-up the display is set up again for it.
  void SetDisplayMode(TDDDDDispMode mode);
  // The system's screen-saver setting becomes "not active" for on, "active" for off.
  void SetDisableScreenSaver(bool on);

  uint32_t BackColor = 0;
  bool AutoDisplayModeInitialize = true;
  bool DisableScreenSaver = true;
  bool VsyncAtWindowed = true;
  bool AllowRakugaki = false;  // true = no clipper, drawing may leave the window
  TDDDDSurfaceMemoryType SurfaceLocation = TDDDDSurfaceMemoryType::smtDefault;
  TDDDDBackBufferMemoryType BackBufferLocationAtWindowed = TDDDDBackBufferMemoryType::bmtDefault;

  std::function<void(bool need_change)> OnInit;
  std::function<void()> OnRestore;
  std::function<void()> OnChangeDisplayMode;
  std::function<void()> OnCleanUp;
  std::function<void()> OnEnterMenuLoop;
  std::function<void()> OnExitMenuLoop;
  std::function<void()> OnDestroy;
  std::function<void(bool full, int width, int height, int depth, int frequency, const std::string& driver)>
      OnBorderStyleCanChange;
  // Shows the warning for a window mode at the wrong desktop depth (CP932 text); installed by the shell.
  std::function<void(const std::string& text)> ShowWarningBox;

  // Sets the display up; kOk, or the result of the call that failed (which has
  // been logged and has ended the program). After a failure the component
  // makes no further display calls and answers that result again.
  plat::dd::Result Initialize(bool full, int width, int height, int depth, int frequency, const std::string& driver);
  // True when the display lists a mode matching every argument that is not 0
  // (the first 256 modes are looked at).
  bool IsDisplayModeSupported(int width, int height, int depth, int frequency);
  int GetDesktopDepth() const;
  void RestoreSurfaces();
  void ReleaseAll();

  // --- state ---
  bool IsSetUp() const { return set_up_; }
  bool Busy() const { return busy_; }
  bool Failed() const { return failure_ != plat::dd::kOk; }
  bool FullScreen() const { return full_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  int Depth() const { return depth_; }
  int Frequency() const { return frequency_; }
  // "description (name)" per driver.
  const std::vector<std::string>& DriverNames() const { return drivers_; }
  plat::dd::DirectDraw* DirectDrawObject() const { return dd_.get(); }
  TDDDDGenSurface* Primary() const { return primary_.get(); }
  TDDDDGenSurface* BackBuffer() const { return back_.get(); }
  plat::dd::Clipper* ClipperObject() const { return clipper_.get(); }
  plat::dd::Palette* PaletteObject() const { return palette_.get(); }
  const plat::dd::PaletteEntries& PaletteEntries() const { return entries_; }
  // The back buffer's channels above 8 bits: mask, shift (zero bits below the
  // mask) and loss (bits short of 8), red, green, blue.
  uint32_t ChannelMask(int channel) const { return masks_[channel]; }
  int ChannelShift(int channel) const { return shifts_[channel]; }
  int ChannelLoss(int channel) const { return losses_[channel]; }

 private:
  struct Mode {
    bool full = false;
    int width = 0;
    int height = 0;
    int depth = 0;
  };
  Mode RequestedMode() const;
  void FormCreateHook();
  void FormPaintHook();
  void FormWndProc(TDDDDMessage& message);
  void HookWindowProc();
  void ListDrivers();
  bool Check(plat::dd::Result result, const std::string& text);
  bool CreateObject(bool full, const std::string& driver);
  bool SetUpFullScreen(int width, int height, int depth, int frequency);
  bool SetUpWindow(int width, int height);
  bool CreateWindowBackBuffer(int width, int height);
  bool AttachClipper();
  bool SetUpPalette();
  bool ReadPixelFormat();
  void RefreshPalette();

  TDDDDHost& form_;
  std::function<void()> form_create_;
  std::function<void()> form_paint_;
  std::function<void(TDDDDMessage&)> previous_wndproc_;
  bool wndproc_hooked_ = false;
  plat::dd::WindowId window_ = 0;
  bool screensaver_at_creation_ = true;
  TDDDDDispMode mode_ = TDDDDDispMode::dmWinVariable;

  std::shared_ptr<plat::dd::DirectDraw> dd_;
  std::shared_ptr<plat::dd::Clipper> clipper_;
  std::shared_ptr<plat::dd::Palette> palette_;
  plat::dd::PaletteEntries entries_{};
  std::unique_ptr<TDDDDGenSurface> primary_;
  std::unique_ptr<TDDDDGenSurface> back_;
  std::vector<std::string> drivers_;

  int width_ = 0;
  int height_ = 0;
  int depth_ = 0;
  int frequency_ = 0;
  bool full_ = false;
  bool first_pending_ = true;
  bool set_up_ = false;
  bool busy_ = false;
  bool destroying_ = false;
  plat::dd::Result failure_ = plat::dd::kOk;
  uint32_t masks_[3] = {0, 0, 0};
  int shifts_[3] = {0, 0, 0};
  int losses_[3] = {0, 0, 0};
};
