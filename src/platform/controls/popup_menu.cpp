/*
 * Runs a menu as a modal form that exists for the length of one Popup call. Popup places the box,
 * waits in ShowModal and then reads the picked index from the screen. Mouse and keys share one
 * highlighted entry, hot_, and both picking and cancelling leave through Finish. The entries stay
 * owned by the PopupMenu; the screen only refers to them.
 */
#include "platform/controls/popup_menu.h"

#include <algorithm>

#include "platform/backend.h"
#include "platform/controls/draw3d.h"
#include "platform/controls/form.h"
#include "platform/controls/surface.h"

namespace plat::ctl {

namespace {

constexpr int kVkReturn = 13;
constexpr int kVkEscape = 27;
constexpr int kVkUp = 38;
constexpr int kVkDown = 40;
constexpr int kPicked = 1;
constexpr int kEdge = 3;

// The menu's screen: the whole client area, transparent but for the box, so
// that a press anywhere outside the box reaches it and closes the menu.
class MenuScreen : public Form {
 public:
  MenuScreen(PopupMenu& menu, Rect box) : Form("PopupMenuScreen"), menu_(menu), box_(box) {
    SetBounds(0, 0, kClientWidth, kClientHeight);
    OnKeyDown = [this](int vk, uint32_t) { Key(vk); };
  }
  int picked() const { return picked_; }

  void Paint(Surface& s) override {
    s.Fill(box_.left, box_.top, box_.width, box_.height, kButtonFaceColor);
    RaisedEdge(s, box_.left, box_.top, box_.width, box_.height);
    const auto& items = menu_.Items();
    for (size_t i = 0; i < items.size(); ++i) {
      const Rect r = ItemRect(int(i));
      ctl::Font f = menu_.font;
      if (int(i) == hot_ && items[i]->Enabled()) {
        s.Fill(r.left, r.top, r.width, r.height, kHighlightColor);
        f.Color = kHighlightTextColor;
      }
      DrawCaption(s, r.left + 16, r.top + (r.height - 12) / 2 - 1, items[i]->Caption(), f, items[i]->Enabled());
    }
  }

  void MouseMove(uint32_t, int x, int y) override { Hover(ItemAt(x, y)); }
  void MouseDown(MouseButton, uint32_t, int x, int y) override {
    // A press inside the box does nothing yet: the release picks, so the pointer can slide to
    // another entry first.
    if (!box_.Contains(x, y)) Finish(-1);  // a press outside closes the menu
  }
  void MouseUp(MouseButton, uint32_t, int x, int y, bool) override {
    const int i = ItemAt(x, y);
    // A release on a disabled entry or off the entries leaves the menu open.
    if (i >= 0 && menu_.Items()[size_t(i)]->Enabled()) Finish(i);
  }

 private:
  Rect ItemRect(int i) const {
    return {box_.left + kEdge, box_.top + kEdge + i * PopupMenu::kItemHeight, box_.width - 2 * kEdge,
            PopupMenu::kItemHeight};
  }
  int ItemAt(int x, int y) const {
    for (int i = 0; i < int(menu_.Items().size()); ++i) {
      if (ItemRect(i).Contains(x, y)) return i;
    }
    return -1;
  }
  void Hover(int i) {
    // Pointer moves within one entry cause no redraw.
    if (i == hot_) return;
    hot_ = i;
    Present();
  }
  void Key(int vk) {
    const auto& items = menu_.Items();
    const int count = int(items.size());
    if (vk == kVkEscape) return Finish(-1);
    if (vk == kVkReturn) {
      if (hot_ >= 0 && items[size_t(hot_)]->Enabled()) Finish(hot_);
      return;
    }
    if (vk != kVkUp && vk != kVkDown) return;
    // Up adds count - 1 instead of subtracting 1, so the remainder never goes negative: with 4
    // entries, 0 goes to 3 % 4 = 3.
    const int step = vk == kVkDown ? 1 : count - 1;
    // With nothing highlighted, Down starts at the last entry and Up at the first, so the first
    // step wraps to the opposite end. Counting k to count tries each entry once and ends even if
    // all are disabled.
    for (int k = 1, i = hot_ < 0 ? (vk == kVkDown ? count - 1 : 0) : hot_; k <= count; ++k) {
      i = (i + step) % count;
      if (items[size_t(i)]->Enabled()) return Hover(i);
    }
  }
  void Finish(int picked) {
    picked_ = picked;
    // Cancelling sets the same result, since Popup tells the two apart by picked_ alone.
    SetModalResult(kPicked);
  }

  PopupMenu& menu_;
  Rect box_;
  int hot_ = -1;
  int picked_ = -1;
};

}  // namespace

MenuItem& PopupMenu::Add(std::string name, std::string caption) {
  items_.push_back(std::make_unique<MenuItem>(std::move(name), std::move(caption)));
  return *items_.back();
}

int PopupMenu::Popup(int x, int y) {
  // Refusing an empty menu also keeps count above zero for the remainder in Key.
  if (items_.empty() || up_) return -1;
  const int height = 2 * kEdge + kItemHeight * int(items_.size());
  const Rect box{std::clamp(x, 0, kClientWidth - kWidth), std::clamp(y, 0, kClientHeight - height), kWidth, height};
  MenuScreen screen(*this, box);
  up_ = true;
  screen.ShowModal();
  // Cleared before OnClick runs, so the handler may open this menu again.
  up_ = false;
  const int picked = screen.picked();
  if (picked >= 0 && items_[size_t(picked)]->OnClick) {
    MenuItem& item = *items_[size_t(picked)];
    item.OnClick(item);
  }
  return picked;
}

}  // namespace plat::ctl
