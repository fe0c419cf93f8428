#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/text/text_state.h"

// Control renderers: a label or caption control is hidden and a painted
// picture of it takes its place in BackBuffer, at its left and top (a panel's
// controls sit in BackBuffer coordinates), with its size and font. The area is
// presented when LabelNoPresent is 0 and the current panel is visible.
//
// They take any control with the toolkit's members: Hide(), Left(), Top(),
// Width(), Height(), Caption(), Color() (a colour reference) and Font() (Name,
// Height, Color, Bold); labels also Transparent() and SetTransparent().

// What a renderer reads of a control.
struct ControlLook {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  std::string caption;
  std::string font_name;
  int font_height = 0;
  uint32_t font_color = 0;
  bool font_bold = false;
};

enum class LabelGround { Backdrop, Fill };

// The pictures themselves, drawn from what was read.
void PaintLabel(const ControlLook& look, LabelGround ground, uint32_t fill_color);
void PaintCaptionBox(const ControlLook& look, std::string_view text);
void PaintVersionBox(const ControlLook& look);

inline constexpr uint32_t kKeyColor = 0xFFFF00;  // aqua (0,255,255) as a colour reference

template <class Control>
ControlLook LookOf(const Control& c) {
  const auto& font = c.Font();
  return {c.Left(), c.Top(), c.Width(), c.Height(), c.Caption(), font.Name, font.Height, font.Color, font.Bold};
}

// The ground is PanelBackdrop at the control's place for a transparent label,
// else the control's colour; the caption at (0,0).
template <class Control>
void RenderLabel(Control& control) {
  control.Hide();
  bool transparent = false;
  if constexpr (requires { control.Transparent(); }) transparent = control.Transparent();
  PaintLabel(LookOf(control), transparent ? LabelGround::Backdrop : LabelGround::Fill, control.Color());
}

// While the quit confirmation is up, nothing happens.
template <class Label>
void RenderTransparentLabel(Label& label) {
  if (Texts.QuitDialogState == 1) return;
  label.SetTransparent(true);
  RenderLabel(label);
}

// On aqua, the colour the callers later key out.
template <class Label>
void RenderLabelOnKeyColor(Label& label) {
  label.Hide();
  PaintLabel(LookOf(label), LabelGround::Fill, kKeyColor);
}

// A sunken white box with the text, shadowed, in the control's font without bold.
template <class Control>
void RenderCaptionBox(Control& control, std::string_view text) {
  control.Hide();
  PaintCaptionBox(LookOf(control), text);
}

// The same sunken box with VersionText, the credit line and two contact lines.
template <class Label>
void RenderVersionBox(Label& label) {
  label.Hide();
  PaintVersionBox(LookOf(label));
}
