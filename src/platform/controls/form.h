#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/bitmap.h"
#include "platform/controls/control.h"

namespace plat::ctl {

enum class CloseAction { None, Hide };

// A form: the game window's client area with its controls, or a dialog shown
// modally over it. The main form takes the message loop's events, routes the
// mouse to the control under the pointer (or the one that holds the capture),
// keeps the focus, and composes what the game drew onto it with its controls
// into the picture it presents.
//
// Keys go to OnKeyDown/OnKeyUp only: no control acts on a key by itself, and
// keys never press the default or cancel button. The game polls the keyboard.
class Form : public Control {
 public:
  explicit Form(std::string name);
  ~Form() override;

  bool IsWindowed() const override { return true; }

  // --- components by name ---
  void Register(Component& component);
  void Unregister(Component& component);
  Component* FindComponent(std::string_view name) const;
  template <typename T>
  T* Find(std::string_view name) const {
    return dynamic_cast<T*>(FindComponent(name));
  }

  // --- the picture ---
  // What the game draws straight onto the form (client size). The form owns
  // one unless it is given another to use (the graphics layer's form frame).
  Bitmap& Canvas() { return canvas_ ? *canvas_ : own_canvas_; }
  void UseCanvas(Bitmap* frame) { canvas_ = frame; }
  // The client area: the canvas's size.
  Rect ClientRect();
  // The screen as the player sees it: the canvas with every visible control
  // over it, dialogs included. Copying from "the form" reads this.
  const Bitmap& Composite();
  // Composes and hands the picture to the backend.
  void Present();
  // The game's own picture must be drawn again: OnPaint runs at the next paint.
  void InvalidateForm();
  // A control's look changed: compose and present at the next paint.
  void ControlsChanged();
  // The paint step of the message loop.
  void PaintStep();
  std::function<void()> OnPaint;

  // --- focus ---
  Control* ActiveControl() const { return active_; }
  // nullptr gives the focus to the form itself.
  bool FocusControl(Control* control);

  // --- input ---
  // Takes the message loop's events and the paint step (AttachToLoop), or
  // leaves them (DetachFromLoop).
  void AttachToLoop();
  void DetachFromLoop();
  void HandleEvent(const Event& event);
  // The deepest visible, enabled control at a point of the client area;
  // nullptr when only the form is there.
  Control* ControlAt(int x, int y);
  std::function<void(int vk, uint32_t shift)> OnKeyDown;
  std::function<void(int vk, uint32_t shift)> OnKeyUp;
  // Focus gained or lost, minimise, maximise, restore.
  std::function<void(const Event&)> OnWindowEvent;

  // --- closing ---
  // The close question: OnClose may set the action to None to keep the form.
  std::function<void(Form& sender, CloseAction& action)> OnClose;
  void Close();

  // --- modal use ---
  int ModalResult() const { return modal_result_; }
  void SetModalResult(int result) { modal_result_ = result; }
  // Shows this form centred over the main form (or over a black screen when
  // there is none) and runs the message loop until ModalResult is set or the
  // program ends; the idle step does not run meanwhile. Returns ModalResult
  // (0 when the program ended first).
  int ShowModal();
  // Runs once the modal form is up, before the loop (the place to set its focus).
  std::function<void()> OnShow;
  bool IsModal() const { return host_ != nullptr; }
  // The form shown modally over this one last (the box that is up), if any.
  Form* TopModal();

  // --- bookkeeping for controls ---
  void Forget(Control& control);  // a control goes away
  void StopsShowing(Control& control);

  // A modal form sits at its Left/Top on its host; others at the origin.
  Rect FormRectOf(const Control& control) const;

 protected:
  void BoundsChanged() override;

 private:
  void PaintTree(Control& control, const Rect& clip);
  void ComposeInto(Bitmap& out);
  Control* HitTest(Control& control, int x, int y);
  void RouteMouse(const Event& event);
  void CancelCapture();
  void BroadcastFocus(Control& root);
  void PushModal(Form& dialog);
  void PopModal(Form& dialog);

  Bitmap own_canvas_;
  Bitmap* canvas_ = nullptr;
  Bitmap composite_;
  std::map<std::string, Component*, std::less<>> names_;
  Control* active_ = nullptr;
  Control* capture_ = nullptr;
  uint32_t buttons_down_ = 0;
  bool controls_dirty_ = false;
  bool frame_invalid_ = false;
  int modal_result_ = 0;
  Form* host_ = nullptr;  // the form this one is shown over
  std::vector<Form*> modal_stack_;
};

// The application's main form (none before start-up creates it).
Form* MainForm();
void SetMainForm(Form* form);

}  // namespace plat::ctl
