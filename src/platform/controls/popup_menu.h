#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/controls/control.h"
#include "platform/controls/font.h"

namespace plat::ctl {

// An entry of a pop-up menu, found on the form by its name.
class MenuItem : public Component {
 public:
  MenuItem(std::string name, std::string caption) : Component(std::move(name)), caption_(std::move(caption)) {}
  const std::string& Caption() const { return caption_; }  // CP932, '&' marks the accelerator
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool on) { enabled_ = on; }
  std::function<void(MenuItem& sender)> OnClick;

 private:
  std::string caption_;
  bool enabled_ = true;
};

// A pop-up menu: a column of entries shown at a point of the form until the
// player picks one or presses anywhere else. It holds the input while it is
// up (nothing under it takes a click); the keys move along the enabled
// entries, Enter picks, Escape closes. A disabled entry is drawn grey and
// cannot be picked.
class PopupMenu : public Component {
 public:
  static constexpr int kItemHeight = 18;
  static constexpr int kWidth = 140;

  explicit PopupMenu(std::string name) : Component(std::move(name)) {}
  MenuItem& Add(std::string name, std::string caption);
  const std::vector<std::unique_ptr<MenuItem>>& Items() const { return items_; }
  ctl::Font font;

  // Shows the menu with its top-left corner at form point (x, y), moved in
  // so it stays on the form, and waits. The picked entry's OnClick runs once
  // the menu is gone. Returns the picked entry's index, -1 for none.
  int Popup(int x, int y);
  bool Up() const { return up_; }

 private:
  std::vector<std::unique_ptr<MenuItem>> items_;
  bool up_ = false;
};

}  // namespace plat::ctl
