#pragma once
#include "engine/display/display_component.h"
#include "engine/input/input_poll.h"
#include "platform/input_state.h"
#include "shell/main_form.h"

// What the display component sees of the main form: its window, its size and
// its create and paint events, which the component takes over.
class Form1DisplayHost : public TDDDDHost {
 public:
  // The window the display objects are bound to.
  static constexpr plat::dd::WindowId kWindow = 1;

  explicit Form1DisplayHost(TForm1& form) : form_(form) {
    OnCreate = [this] { form_.FormCreate(); };
    OnPaint = [this] { form_.FormPaint(); };
    // The end of the window procedure chain: the form's own handling.
    WindowProc = [](TDDDDMessage&) {};
  }
  plat::dd::WindowId Handle() const override { return kWindow; }
  bool IsActiveWindow() const override { return plat::WindowIsActive(); }
  int ClientWidth() const override { return form_.Canvas().Width(); }
  int ClientHeight() const override { return form_.Canvas().Height(); }
  void SetBounds(int left, int top, int width, int height) override { form_.MoveForm(left, top); }
  void ShowForm() override { form_.ShowForm(); }
  void HideForm() override { form_.HideForm(); }
  void BringToFront() override { BringGameToFront(); }
  void RedrawFrame() override {}

 private:
  TForm1& form_;
};

