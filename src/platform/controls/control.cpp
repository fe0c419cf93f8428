/*
 * Keeps the tree of controls and the state they share: bounds, visibility, enabling, look and
 * mouse handlers. Parent and child hold raw pointers to each other, so linking and unlinking must
 * change both sides. The form is found by walking up the parents, and setters report changes to it
 * through Invalidate. Hiding, disabling, reparenting or destroying a control also notifies the
 * form it is on.
 */
#include "platform/controls/control.h"

#include <algorithm>

#include "platform/controls/form.h"
#include "platform/encoding.h"

namespace plat::ctl {

const std::string& Font::DefaultFaceName() {
  static const std::string name = Utf8ToCp932("ＭＳ Ｐゴシック");
  return name;
}

Control::Control(std::string name) : Component(std::move(name)) {}

// The form is told first, while the parent chain still leads to it. Children are unlinked, not
// deleted.
Control::~Control() {
  if (Form* form = OwnerForm(); form && form != this) form->Forget(*this);
  for (Control* child : children_) child->parent_ = nullptr;
  children_.clear();
  Detach();
}

void Control::Detach() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent_ = nullptr;
}

// Forget must come before Detach, after which the old form could no longer be found. The control
// joins its new parent at the end of the list, the same place BringToFront gives it.
void Control::SetParent(Control* parent) {
  if (parent == parent_ || parent == this) return;
  if (Form* form = OwnerForm(); form && form != this) form->Forget(*this);
  Detach();
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  Invalidate();
}

// The walk starts at the control itself, so a form is its own owner; hence the `form != this`
// checks elsewhere.
Form* Control::OwnerForm() {
  for (Control* c = this; c; c = c->parent_) {
    if (auto* form = dynamic_cast<Form*>(c)) return form;
  }
  return nullptr;
}

bool Control::Contains(const Control* other) const {
  for (const Control* c = other; c; c = c->parent_) {
    if (c == this) return true;
  }
  return false;
}

void Control::BringToFront() {
  if (!parent_) return;
  auto& s = parent_->children_;
  s.erase(std::remove(s.begin(), s.end(), this), s.end());
  s.push_back(this);
  Invalidate();
}

void Control::SendToBack() {
  if (!parent_) return;
  auto& s = parent_->children_;
  s.erase(std::remove(s.begin(), s.end(), this), s.end());
  s.insert(s.begin(), this);
  Invalidate();
}

void Control::SetBounds(int left, int top, int width, int height) {
  // Negative sizes become 0 before the comparison, so they count as no change on a control already
  // that small.
  const Rect r{left, top, std::max(0, width), std::max(0, height)};
  if (r == bounds_) return;
  bounds_ = r;
  BoundsChanged();
  Invalidate();
}

Rect Control::FormRect() const {
  for (const Control* c = this; c; c = c->parent_) {
    if (auto* form = dynamic_cast<const Form*>(c)) return form->FormRectOf(*this);
  }
  // Not on a form: its own rectangle in its parents' frame.
  Rect r = bounds_;
  // A child at left 5 in a parent at left 10 with client origin 2 ends up at 17.
  for (const Control* p = parent_; p; p = p->parent_) r = r.Moved(p->Left() + p->ClientOriginX(), p->Top() + p->ClientOriginY());
  return r;
}

void Control::SetVisible(bool visible) {
  if (visible == visible_) return;
  visible_ = visible;
  // The flag is already down here, so Showing returns false for this control and its children
  // while the form reacts.
  if (!visible_) {
    if (Form* form = OwnerForm(); form && form != this) form->StopsShowing(*this);
  }
  VisibleChanged();
  Invalidate();
}

bool Control::Showing() const {
  for (const Control* c = this; c; c = c->parent_) {
    if (!c->visible_) return false;
  }
  return true;
}

void Control::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  if (!enabled_) {
    if (Form* form = OwnerForm(); form && form != this) form->StopsShowing(*this);
  }
  Invalidate();
}

bool Control::EnabledChain() const {
  for (const Control* c = this; c; c = c->parent_) {
    if (!c->enabled_) return false;
  }
  return true;
}

void Control::SetCaption(const std::string& caption) {
  if (caption == caption_) return;
  caption_ = caption;
  Invalidate();
}

void Control::SetFont(const ctl::Font& font) {
  if (font == font_) return;
  font_ = font;
  Invalidate();
}

void Control::SetColor(uint32_t color) {
  if (color == color_) return;
  color_ = color;
  Invalidate();
}

void Control::Click() {
  if (OnClick) OnClick(*this);
}

bool Control::CanFocus() {
  if (!TakesFocus() || !Showing() || !EnabledChain()) return false;
  Form* form = OwnerForm();
  if (!form) return false;
  // A control parked off the client area (panels wait at top -9999) cannot be reached.
  const Rect client = form->ClientRect();
  const Rect r = FormRect();
  const Rect own = form->FormRectOf(*form);
  // The client area is shifted by the form's own position to put both rectangles in one frame. A
  // partial overlap is enough.
  return !r.Intersect(client.Moved(own.left, own.top)).Empty();
}

bool Control::Focused() {
  Form* form = OwnerForm();
  return form && form->ActiveControl() == this;
}

bool Control::SetFocus() {
  Form* form = OwnerForm();
  return form && form->FocusControl(this);
}

// Does nothing without a form, so a control can be set up before it has a parent.
void Control::Invalidate() {
  if (Form* form = OwnerForm()) form->ControlsChanged();
}

// Reading the press clears it, so one press gives at most one click. Other buttons leave it
// untouched.
bool Control::TakeLeftPress(MouseButton button) {
  if (button != MouseButton::Left) return false;
  const bool was = pressed_here_;
  pressed_here_ = false;
  return was;
}

void Control::MouseDown(MouseButton button, uint32_t shift, int x, int y) {
  if (button == MouseButton::Left) pressed_here_ = true;
  if (OnMouseDown) OnMouseDown(*this, button, shift, x, y);
}

void Control::MouseMove(uint32_t shift, int x, int y) {
  if (OnMouseMove) OnMouseMove(*this, shift, x, y);
}

// TakeLeftPress stands first in the condition so that a release outside uses up the press too.
void Control::MouseUp(MouseButton button, uint32_t shift, int x, int y, bool inside) {
  // A left press released over the control is its click; the click comes before the up event.
  if (TakeLeftPress(button) && inside) Click();
  if (OnMouseUp) OnMouseUp(*this, button, shift, x, y);
}

}  // namespace plat::ctl
