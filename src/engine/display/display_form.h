// The display component's view of its form (unit dddd).
#pragma once
#include <functional>

#include "platform/ddraw.h"

// A message on its way through the form's window procedure. The procedures
// along the chain may change it before it reaches the form's own handling.
struct TDDDDMessage {
  enum class Kind {
    Other,
    Moving,         // the form is about to move to (x, y)
    Maximize,       // the system asks to maximise; maximize = false shows the form normally instead
    SizeLimits,     // the largest size the form may take: width x height
    EnterMenuLoop,  // a menu opens
    ExitMenuLoop,
    PaletteQuery,   // the form may realise its palette
  };
  Kind kind = Kind::Other;
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool maximize = true;
  int code = 0;  // Other: the message number, passed on untouched
};

// What the display component needs of the form it sits on. The main form
// derives from it (or adapts itself to it) and routes its create and paint
// events and every window message through the members below, which the
// component takes over while it lives.
class TDDDDHost {
 public:
  virtual ~TDDDDHost() = default;

  // The form's events and window procedure.
  std::function<void()> OnCreate;
  std::function<void()> OnPaint;
  std::function<void(TDDDDMessage&)> WindowProc;

  virtual plat::dd::WindowId Handle() const = 0;
  virtual bool IsActiveWindow() const = 0;
  virtual int ClientWidth() const = 0;
  virtual int ClientHeight() const = 0;
  virtual void SetBounds(int left, int top, int width, int height) = 0;
  virtual void ShowForm() = 0;
  virtual void HideForm() = 0;
  virtual void BringToFront() = 0;
  // Redraws the menu bar and the frame.
  virtual void RedrawFrame() = 0;
};
