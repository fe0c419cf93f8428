// The transparent button, unit ZtTransBtn (TZtTransBtn).
#pragma once
#include <string>

#include "platform/controls/buttons.h"

// The game's push button: owner-drawn with a thin bevel, its caption and an
// optional glyph, and never a background. The game paints the face under it
// into the back buffer and blanks the caption, so on screen a button is the
// painted face inside this bevel.
class TZtTransBtn : public plat::ctl::BitButton {
 public:
  explicit TZtTransBtn(std::string name);

  // The button style (0 = detect); only stored, as this program never varies it.
  int Style() const { return style_; }
  void SetStyle(int style);

  void Paint(plat::ctl::Surface& s) override;

  // The bevel colours.
  static constexpr uint32_t kGrey = plat::ctl::Rgb(124, 124, 124);
  static constexpr uint32_t kLightGrey = plat::ctl::Rgb(220, 220, 220);

 private:
  void DrawReleasedBevel(plat::ctl::Surface& s);
  void DrawPressedBevel(plat::ctl::Surface& s, const plat::ctl::Rect& r);

  int style_ = 0;
};
