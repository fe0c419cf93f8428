/*
 * Reaches the main form and tests at run time whether a component has the class that belongs to a
 * ControlKind.
 */
#include "engine/panels/form_controls.h"

namespace {

// The cast also accepts classes derived from the kind's class, so this is not an exact type match.
template <ControlKind K>
bool Is(const plat::ctl::Component& c) {
  return dynamic_cast<const ControlType<K>*>(&c) != nullptr;
}

}  // namespace

plat::ctl::Form* GameForm() { return plat::ctl::MainForm(); }

bool HasKind(const plat::ctl::Component& c, ControlKind kind) {
  using enum ControlKind;
  switch (kind) {
    case Panel: return Is<Panel>(c);
    case TransBtn: return Is<TransBtn>(c);
    case PlainPanel: return Is<PlainPanel>(c);
    case Button: return Is<Button>(c);
    case BitButton: return Is<BitButton>(c);
    case Label: return Is<Label>(c);
    case Shape: return Is<Shape>(c);
    case Image: return Is<Image>(c);
    case ListBox: return Is<ListBox>(c);
    case CheckBox: return Is<CheckBox>(c);
    case ScrollBar: return Is<ScrollBar>(c);
    case RadioGroup: return Is<RadioGroup>(c);
    case RichEdit: return Is<RichEdit>(c);
  }
  // Reached only for a value without a case above.
  return false;
}
