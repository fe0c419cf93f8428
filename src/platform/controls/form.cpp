#include "platform/controls/form.h"

#include <algorithm>

#include "platform/application.h"
#include "platform/backend.h"
#include "platform/controls/surface.h"
#include "platform/input_state.h"
#include "platform/raster.h"
#include "platform/scope_guard.h"

namespace plat::ctl {

namespace {
Form* g_main_form = nullptr;

uint32_t ButtonBit(MouseButton b) {
  switch (b) {
    case MouseButton::Left: return ssLeft;
    case MouseButton::Right: return ssRight;
    case MouseButton::Middle: return ssMiddle;
  }
  return 0;
}

// The paint order of one parent's children: graphic controls first, then
// windowed ones, each group in creation order. Hit tests walk it backwards.
template <typename F>
void ForEachInPaintOrder(const Control& parent, F&& fn) {
  for (Control* c : parent.Children()) {
    if (!c->IsWindowed()) fn(*c);
  }
  for (Control* c : parent.Children()) {
    if (c->IsWindowed()) fn(*c);
  }
}

// Topmost first; stops at the first child for which `fn` gives a control.
template <typename F>
Control* FirstInHitOrder(const Control& parent, F&& fn) {
  const auto& kids = parent.Children();
  for (bool windowed : {true, false}) {
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
      if ((*it)->IsWindowed() != windowed) continue;
      if (Control* hit = fn(**it)) return hit;
    }
  }
  return nullptr;
}
}  // namespace

Component::~Component() {
  if (registry_) registry_->Unregister(*this);
}

Form* MainForm() { return g_main_form; }
void SetMainForm(Form* form) { g_main_form = form; }

Form::Form(std::string name) : Control(std::move(name)) {}

Form::~Form() {
  if (g_main_form == this) g_main_form = nullptr;
  if (host_) host_->PopModal(*this);
  for (auto& [name, component] : names_) component->registry_ = nullptr;
  names_.clear();
}

void Form::Register(Component& component) {
  if (component.registry_) component.registry_->Unregister(component);
  names_[component.Name()] = &component;
  component.registry_ = this;
}

void Form::Unregister(Component& component) {
  auto it = names_.find(component.Name());
  if (it != names_.end() && it->second == &component) names_.erase(it);
  component.registry_ = nullptr;
}

Component* Form::FindComponent(std::string_view name) const {
  auto it = names_.find(name);
  return it == names_.end() ? nullptr : it->second;
}

Rect Form::ClientRect() {
  const Bitmap& canvas = Canvas();
  if (canvas.Empty()) return {0, 0, Width(), Height()};
  return {0, 0, canvas.Width(), canvas.Height()};
}

void Form::BoundsChanged() {
  if (own_canvas_.Width() != Width() || own_canvas_.Height() != Height()) own_canvas_.Resize(Width(), Height());
}

Rect Form::FormRectOf(const Control& control) const {
  Rect r{0, 0, control.Width(), control.Height()};
  const Control* c = &control;
  for (; c && c != this; c = c->Parent()) {
    r = r.Moved(c->Left(), c->Top());
    if (const Control* p = c->Parent()) r = r.Moved(p->ClientOriginX(), p->ClientOriginY());
  }
  if (host_) r = r.Moved(Left(), Top());
  return r;
}

// --- focus ---

bool Form::FocusControl(Control* control) {
  if (control == active_) return true;
  if (control) {
    if (control->OwnerForm() != this || !control->CanFocus()) return false;
  }
  Control* old = active_;
  // Between the exit and the enter the focus is nowhere, so an exit handler
  // that moves it on does so from scratch, and this move then stops.
  active_ = nullptr;
  if (old && old->OnExit) old->OnExit(*old);
  if (active_ != nullptr) return false;
  active_ = control;
  if (control && control->OnEnter) control->OnEnter(*control);
  BroadcastFocus(*this);
  return active_ == control;
}

void Form::BroadcastFocus(Control& root) {
  root.FocusChanged(active_);
  for (Control* c : root.Children()) BroadcastFocus(*c);
}

void Form::StopsShowing(Control& control) {
  // Hidden or disabled: the focus falls back to the form, with its exit event.
  if (active_ && control.Contains(active_)) FocusControl(nullptr);
  if (capture_ && control.Contains(capture_)) capture_ = nullptr;
}

void Form::Forget(Control& control) {
  if (active_ && control.Contains(active_)) active_ = nullptr;
  if (capture_ && control.Contains(capture_)) capture_ = nullptr;
}

// --- the picture ---

void Form::PaintTree(Control& control, const Rect& clip) {
  if (!control.Visible()) return;
  const Rect r = FormRectOf(control);
  const Rect visible = clip.Intersect(r);
  if (visible.Empty()) return;
  Surface surface(composite_, r.left, r.top, visible);
  control.Paint(surface);
  const Rect inner =
      visible.Intersect({r.left + control.ClientOriginX(), r.top + control.ClientOriginY(), r.width, r.height});
  ForEachInPaintOrder(control, [&](Control& child) { PaintTree(child, inner); });
}

void Form::ComposeInto(Bitmap& out) {
  const Bitmap& canvas = Canvas();
  const Rect all = ClientRect();
  if (out.Width() != all.width || out.Height() != all.height) out.Resize(all.width, all.height);
  // Where there is no canvas (before start-up sized it) the screen is black.
  if (canvas.Width() < all.width || canvas.Height() < all.height) FillPixels(out, 0, 0, all.width, all.height, 0);
  Blit(out, 0, 0, all.width, all.height, canvas, 0, 0, SRCCOPY);
  // The form's own background is the canvas: only its controls paint.
  ForEachInPaintOrder(*this, [&](Control& child) { PaintTree(child, all); });
  for (Form* dialog : modal_stack_) PaintTree(*dialog, all);
}

const Bitmap& Form::Composite() {
  ComposeInto(composite_);
  return composite_;
}

void Form::Present() {
  if (host_) {
    host_->Present();
    return;
  }
  ComposeInto(composite_);
  controls_dirty_ = false;
  if (HasBackend()) CurrentBackend().Present(composite_.View());
}

void Form::InvalidateForm() {
  frame_invalid_ = true;
  App().Invalidate();
}

void Form::ControlsChanged() {
  if (host_) {
    host_->ControlsChanged();
    return;
  }
  if (controls_dirty_) return;
  controls_dirty_ = true;
  App().Invalidate();
}

void Form::PaintStep() {
  // A paint with nothing of ours pending is the window's own (it was uncovered):
  // the game redraws its picture. A control change alone only composes again.
  const bool window_paint = !controls_dirty_ && !frame_invalid_;
  if ((frame_invalid_ || window_paint) && OnPaint) {
    frame_invalid_ = false;
    OnPaint();
  }
  frame_invalid_ = false;
  if (controls_dirty_) Present();
}

// --- input ---

void Form::AttachToLoop() {
  App().on_event = [this](const Event& e) { HandleEvent(e); };
  App().on_paint = [this] { PaintStep(); };
}

void Form::DetachFromLoop() {
  App().on_event = nullptr;
  App().on_paint = nullptr;
}

Control* Form::HitTest(Control& control, int x, int y) {
  if (!control.Visible() || !control.Enabled()) return nullptr;
  if (!FormRectOf(control).Contains(x, y)) return nullptr;
  if (Control* hit = FirstInHitOrder(control, [&](Control& c) { return HitTest(c, x, y); })) return hit;
  return &control;
}

Control* Form::ControlAt(int x, int y) {
  return FirstInHitOrder(*this, [&](Control& c) { return HitTest(c, x, y); });
}

Form* Form::TopModal() { return modal_stack_.empty() ? nullptr : modal_stack_.back(); }

void Form::RouteMouse(const Event& e) {
  const uint32_t bit = e.type == EventType::MouseMove ? 0 : ButtonBit(e.button);
  uint32_t shift = CurrentShiftState();
  if (e.type == EventType::MouseDown) shift |= bit;
  if (e.type == EventType::MouseUp) shift &= ~bit;

  Control* target = capture_;
  if (!target) {
    target = host_ ? HitTest(*this, e.x, e.y) : ControlAt(e.x, e.y);
    if (!target && !host_) target = this;
  }
  if (!target) return;  // outside a dialog: a modal box takes no clicks there
  const Rect r = FormRectOf(*target);
  const int x = e.x - r.left;
  const int y = e.y - r.top;

  switch (e.type) {
    case EventType::MouseDown: {
      if (!capture_) capture_ = target;
      buttons_down_ |= bit;
      // A left press focuses the control first, so its enter runs before its mouse-down and click.
      if (e.button == MouseButton::Left && target != this && target->CanFocus()) FocusControl(target);
      target->MouseDown(e.button, shift, x, y);
      break;
    }
    case EventType::MouseMove:
      target->MouseMove(shift, x, y);
      break;
    case EventType::MouseUp: {
      buttons_down_ &= ~bit;
      if (buttons_down_ == 0) capture_ = nullptr;
      target->MouseUp(e.button, shift, x, y, x >= 0 && y >= 0 && x < r.width && y < r.height);
      break;
    }
    default:
      break;
  }
}

void Form::HandleEvent(const Event& e) {
  if (Form* modal = TopModal()) {
    switch (e.type) {
      case EventType::MouseDown:
      case EventType::MouseMove:
      case EventType::MouseUp:
        modal->RouteMouse(e);
        return;
      case EventType::KeyDown:
        if (modal->OnKeyDown) modal->OnKeyDown(e.vk, CurrentShiftState());
        return;
      case EventType::KeyUp:
        if (modal->OnKeyUp) modal->OnKeyUp(e.vk, CurrentShiftState());
        return;
      case EventType::CloseRequest:
        return;  // the window under a modal box does not close
      default:
        break;
    }
  }
  switch (e.type) {
    case EventType::MouseDown:
    case EventType::MouseMove:
    case EventType::MouseUp:
      RouteMouse(e);
      break;
    case EventType::KeyDown:
      if (OnKeyDown) OnKeyDown(e.vk, CurrentShiftState());
      break;
    case EventType::KeyUp:
      if (OnKeyUp) OnKeyUp(e.vk, CurrentShiftState());
      break;
    case EventType::CloseRequest:
      Close();
      break;
    case EventType::FocusLost:
      // The window lost the mouse along with the keyboard.
      CancelCapture();
      if (OnWindowEvent) OnWindowEvent(e);
      break;
    default:
      if (OnWindowEvent) OnWindowEvent(e);
      break;
  }
}

// --- closing and modal use ---

void Form::Close() {
  CloseAction action = CloseAction::Hide;
  if (OnClose) OnClose(*this, action);
  if (action == CloseAction::None) return;
  if (host_) {
    if (modal_result_ == 0) modal_result_ = 2;  // closing a dialog cancels it
    return;
  }
  if (this == g_main_form) {
    App().Terminate();
  } else {
    Hide();
  }
}

void Form::CancelCapture() {
  Control* held = capture_;
  capture_ = nullptr;
  buttons_down_ = 0;
  if (held) held->CancelMode();
}

void Form::PushModal(Form& dialog) {
  // The box takes the mouse: a press held on the form ends here.
  CancelCapture();
  dialog.host_ = this;
  modal_stack_.push_back(&dialog);
  ControlsChanged();
}

void Form::PopModal(Form& dialog) {
  modal_stack_.erase(std::remove(modal_stack_.begin(), modal_stack_.end(), &dialog), modal_stack_.end());
  dialog.host_ = nullptr;
  dialog.capture_ = nullptr;
  dialog.buttons_down_ = 0;
  ControlsChanged();
}

int Form::ShowModal() {
  modal_result_ = 0;
  Form* host = g_main_form;
  // Before the main form exists a box still needs a screen: a black one.
  Form screen("ModalScreen");
  if (!host || host == this) {
    screen.SetBounds(0, 0, kClientWidth, kClientHeight);
    host = &screen;
  }
  // The box takes the loop's events for as long as it is up, whoever had them.
  RestoreOnExit<std::function<void(const Event&)>> events(App().on_event);
  RestoreOnExit<std::function<void()>> paints(App().on_paint);
  host->AttachToLoop();
  const Rect area = host->ClientRect();
  SetBounds((area.width - Width()) / 2, (area.height - Height()) / 2, Width(), Height());
  Show();
  host->PushModal(*this);
  OnScopeExit restore([&] {
    host->PopModal(*this);
    Hide();
  });
  RestoreOnExit<std::function<void(bool&)>> no_idle(App().on_idle, nullptr);
  if (OnShow) OnShow();
  host->Present();
  while (modal_result_ == 0 && !App().Terminated()) App().HandleMessage();
  return App().Terminated() && modal_result_ == 0 ? 0 : modal_result_;
}

}  // namespace plat::ctl
