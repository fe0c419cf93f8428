#pragma once
#include <cstdint>

#include "platform/bitmap.h"
#include "platform/controls/control.h"

namespace plat::ctl {

enum class Alignment { Left, Right, Center };

// A caption on its parent: lines break at CR and LF; '&' marks an accelerator.
class Label : public Control {
 public:
  explicit Label(std::string name);
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool on);
  ctl::Alignment Alignment() const { return alignment_; }
  void SetAlignment(ctl::Alignment a);
  void Paint(Surface& s) override;

 private:
  bool transparent_ = false;
  ctl::Alignment alignment_ = Alignment::Left;
};

enum class PenStyle { Solid, Clear };
enum class BrushStyle { Solid, Clear };

struct Pen {
  uint32_t Color = kWindowTextColor;
  int Width = 1;
  PenStyle Style = PenStyle::Solid;
  bool operator==(const Pen&) const = default;
};
struct Brush {
  uint32_t Color = kWindowColor;
  BrushStyle Style = BrushStyle::Solid;
  bool operator==(const Brush&) const = default;
};

// A rectangle: outline in the pen, inside in the brush. A clear shape draws
// nothing and still takes the mouse.
class Shape : public Control {
 public:
  using Control::Control;
  const ctl::Pen& Pen() const { return pen_; }
  const ctl::Brush& Brush() const { return brush_; }
  void SetPen(const ctl::Pen& pen);
  void SetBrush(const ctl::Brush& brush);
  void Paint(Surface& s) override;

 private:
  ctl::Pen pen_;
  ctl::Brush brush_;
};

// A picture at the control's top-left corner. A transparent image leaves out
// the pixels of the picture's bottom-left colour.
class Image : public Control {
 public:
  using Control::Control;
  const Bitmap& Picture() const { return picture_; }
  // Drawing into the picture changes the control's look.
  Bitmap& EditPicture();
  void SetPicture(const Bitmap& picture);
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool on);
  void Paint(Surface& s) override;

 private:
  Bitmap picture_;
  bool transparent_ = false;
};

}  // namespace plat::ctl
