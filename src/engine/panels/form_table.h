#pragma once
// The main form's control table as data: what each row makes and where.
#include <string_view>

#include "engine/controls/transparent_button.h"
#include "engine/controls/transparent_panel.h"
#include "platform/controls/controls.h"

// What a row of the main form's control table makes.
enum class ControlKind {
  Panel,       // the game's transparent panel
  TransBtn,    // the game's transparent button
  PlainPanel,  // a drawn panel (the quit question)
  Button,
  BitButton,
  Label,
  Shape,
  Image,
  ListBox,
  CheckBox,
  ScrollBar,
  RadioGroup,
  RichEdit,
};

template <ControlKind K> struct ControlTypeOf;
template <> struct ControlTypeOf<ControlKind::Panel> { using type = TZtTransparent; };
template <> struct ControlTypeOf<ControlKind::TransBtn> { using type = TZtTransBtn; };
template <> struct ControlTypeOf<ControlKind::PlainPanel> { using type = plat::ctl::Panel; };
template <> struct ControlTypeOf<ControlKind::Button> { using type = plat::ctl::Button; };
template <> struct ControlTypeOf<ControlKind::BitButton> { using type = plat::ctl::BitButton; };
template <> struct ControlTypeOf<ControlKind::Label> { using type = plat::ctl::Label; };
template <> struct ControlTypeOf<ControlKind::Shape> { using type = plat::ctl::Shape; };
template <> struct ControlTypeOf<ControlKind::Image> { using type = plat::ctl::Image; };
template <> struct ControlTypeOf<ControlKind::ListBox> { using type = plat::ctl::ListBox; };
template <> struct ControlTypeOf<ControlKind::CheckBox> { using type = plat::ctl::CheckBox; };
template <> struct ControlTypeOf<ControlKind::ScrollBar> { using type = plat::ctl::ScrollBar; };
template <> struct ControlTypeOf<ControlKind::RadioGroup> { using type = plat::ctl::RadioGroup; };
template <> struct ControlTypeOf<ControlKind::RichEdit> { using type = plat::ctl::RichEdit; };
template <ControlKind K> using ControlType = typename ControlTypeOf<K>::type;

// The fonts the table names (the shell makes them).
enum class FormFont {
  Default,       // the controls' own
  Gothic12,      // "ＭＳ ゴシック", 12 pixels
  Gothic13Bold,  // "ＭＳ ゴシック", 13 pixels, bold
};

// One row of the table, as data (captions in UTF-8).
struct FormControlRow {
  std::string_view name;
  ControlKind kind;
  std::string_view parent;  // "Self" is the form
  int left, top, width, height;
  std::string_view caption;
  int tag;
  FormFont font;
};

inline constexpr FormControlRow kFormControlRows[] = {
#define K3_CONTROL(name, kind, parent, l, t, w, h, caption, tag, font) \
  {#name, ControlKind::kind, #parent, l, t, w, h, caption, tag, FormFont::font},
#define K3_TIMER(name, interval, enabled)
#include "engine/panels/form_controls.def"
#undef K3_CONTROL
#undef K3_TIMER
};

struct FormTimerRow {
  std::string_view name;
  int interval;
  bool enabled;
};

inline constexpr FormTimerRow kFormTimerRows[] = {
#define K3_CONTROL(name, kind, parent, l, t, w, h, caption, tag, font)
#define K3_TIMER(name, interval, enabled) {#name, interval, enabled},
#include "engine/panels/form_controls.def"
#undef K3_CONTROL
#undef K3_TIMER
};
