#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/controls/font.h"
#include "platform/controls/geometry.h"
#include "platform/events.h"

namespace plat::ctl {

class Control;
class Form;
class Surface;

using NotifyEvent = std::function<void(Control& sender)>;
// Button, shift state (plat::ShiftBits) and the point in the sender's coordinates.
using MouseEvent = std::function<void(Control& sender, MouseButton button, uint32_t shift, int x, int y)>;
using MouseMoveEvent = std::function<void(Control& sender, uint32_t shift, int x, int y)>;

// Anything with a name on a form: controls and timers. The form finds its
// components by name.
class Component {
 public:
  explicit Component(std::string name) : name_(std::move(name)) {}
  virtual ~Component();
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  const std::string& Name() const { return name_; }
  int Tag() const { return tag_; }
  void SetTag(int tag) { tag_ = tag; }

 private:
  friend class Form;
  std::string name_;
  int tag_ = 0;
  Form* registry_ = nullptr;  // the form that finds it by name
};

// A control: a rectangle inside its parent, drawn over the form's picture.
// Windowed controls (buttons, lists, panels...) lie above the graphic ones
// (labels, shapes, images) of the same parent, each group in creation order.
class Control : public Component {
 public:
  explicit Control(std::string name);
  ~Control() override;

  // --- the tree ---
  Control* Parent() const { return parent_; }
  // Joins the new parent on top of its siblings.
  void SetParent(Control* parent);
  const std::vector<Control*>& Children() const { return children_; }
  Form* OwnerForm();
  bool Contains(const Control* other) const;  // itself or a descendant
  void BringToFront();
  void SendToBack();

  // --- geometry, in the parent's coordinates ---
  int Left() const { return bounds_.left; }
  int Top() const { return bounds_.top; }
  int Width() const { return bounds_.width; }
  int Height() const { return bounds_.height; }
  void SetLeft(int v) { SetBounds(v, Top(), Width(), Height()); }
  void SetTop(int v) { SetBounds(Left(), v, Width(), Height()); }
  void SetWidth(int v) { SetBounds(Left(), Top(), v, Height()); }
  void SetHeight(int v) { SetBounds(Left(), Top(), Width(), v); }
  virtual void SetBounds(int left, int top, int width, int height);
  Rect Bounds() const { return bounds_; }
  // The control's rectangle in form coordinates.
  Rect FormRect() const;
  // Where the children's coordinates start, in the control's own coordinates
  // (a dialog's client area lies below its title bar).
  virtual int ClientOriginX() const { return 0; }
  virtual int ClientOriginY() const { return 0; }

  // --- state ---
  bool Visible() const { return visible_; }
  void SetVisible(bool visible);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  // Visible itself and every parent up to the form.
  bool Showing() const;
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool EnabledChain() const;
  // CP932 text; '&' marks the accelerator of buttons and labels.
  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& caption);
  const ctl::Font& Font() const { return font_; }
  void SetFont(const ctl::Font& font);
  uint32_t Color() const { return color_; }  // a colour reference
  void SetColor(uint32_t color);
  bool TabStop() const { return tab_stop_; }
  void SetTabStop(bool on) { tab_stop_ = on; }

  // --- events ---
  NotifyEvent OnClick;
  NotifyEvent OnEnter;
  NotifyEvent OnExit;
  MouseEvent OnMouseDown;
  MouseEvent OnMouseUp;
  MouseMoveEvent OnMouseMove;

  // Runs the click handler, whatever the control's visibility or state.
  virtual void Click();

  // --- focus ---
  // Windowed controls that take the keyboard focus by kind (buttons, lists...).
  virtual bool IsWindowed() const { return false; }
  virtual bool TakesFocus() const { return false; }
  // Focusable now: of a focus-taking kind, showing, enabled all the way up and
  // on the visible part of the form (a parked panel's controls are not).
  bool CanFocus();
  bool Focused();
  // Moves the focus here: the old control's exit, then this one's enter.
  // False, and nothing changes, when the control cannot take the focus.
  bool SetFocus();

  // --- drawing ---
  // Paints the control with the surface's origin at its top-left corner.
  virtual void Paint(Surface& surface) {}
  // The look changed: the form composes its picture again at the next paint.
  void Invalidate();

  // --- mouse, called by the form; coordinates are the control's own ---
  virtual void MouseDown(MouseButton button, uint32_t shift, int x, int y);
  virtual void MouseMove(uint32_t shift, int x, int y);
  // `inside` tells whether the pointer is still over the control.
  virtual void MouseUp(MouseButton button, uint32_t shift, int x, int y, bool inside);
  // Told by the form when the focus moved anywhere on it.
  virtual void FocusChanged(Control* focused) {}
  // The mouse was taken away mid-press (a box came up, the window lost the
  // focus): a held press ends without its release.
  virtual void CancelMode() { pressed_here_ = false; }

 protected:
  virtual void VisibleChanged() {}
  virtual void BoundsChanged() {}
  // True once per left press that began on this control and was not taken
  // away: only such a press, released over the control, is a click.
  bool TakeLeftPress(MouseButton button);

 private:
  void Detach();

  Control* parent_ = nullptr;
  std::vector<Control*> children_;
  Rect bounds_;
  bool visible_ = true;
  bool enabled_ = true;
  bool tab_stop_ = true;
  bool pressed_here_ = false;
  std::string caption_;
  ctl::Font font_;
  uint32_t color_ = kButtonFaceColor;
};

}  // namespace plat::ctl
