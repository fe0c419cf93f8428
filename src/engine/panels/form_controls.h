#pragma once
#include <span>
#include <string_view>

#include "engine/panels/form_table.h"
#include "platform/controls/controls.h"

// The framework reaches the main form's controls through the references the
// control table makes, fc::BEN, fc::B3P...: a misspelt control does not
// compile. Without a main form (or without the control on it) there is
// nothing to draw on, and the callers do nothing.

// A control of the table by its name and kind; an empty name is no control.
struct FormRef {
  std::string_view name;
  ControlKind kind = ControlKind::Panel;
  constexpr bool empty() const { return name.empty(); }
  constexpr bool operator==(const FormRef& other) const { return name == other.name; }
};

// The same, knowing the control's class.
template <ControlKind K>
struct FormRefOf : FormRef {
  using Type = ControlType<K>;
  constexpr explicit FormRefOf(std::string_view n) : FormRef{n, K} {}
};

namespace fc {
#define K3_CONTROL(name, kind, parent, l, t, w, h, caption, tag, font) \
  inline constexpr FormRefOf<ControlKind::kind> name{#name};
#define K3_TIMER(name, interval, enabled)
#include "engine/panels/form_controls.def"
#undef K3_CONTROL
#undef K3_TIMER

// Every control of the table.
inline constexpr FormRef kAll[] = {
#define K3_CONTROL(name, kind, parent, l, t, w, h, caption, tag, font) name,
#define K3_TIMER(name, interval, enabled)
#include "engine/panels/form_controls.def"
#undef K3_CONTROL
#undef K3_TIMER
};

// The controls that screens index by party member, slot or option.
inline constexpr FormRefOf<ControlKind::TransBtn> kMemberButtons[] = {WA0, WA1, WA2, WA3, WA4};
inline constexpr FormRefOf<ControlKind::Label> kMemberLabels[] = {B4B0, B4B1, B4B2, B4B3, B4B4};
inline constexpr FormRefOf<ControlKind::TransBtn> kEquipTabs[] = {B8N0, B8N1, B8N2, B8N3, B8N4};
inline constexpr FormRefOf<ControlKind::TransBtn> kChoiceButtons[] = {BEP0, BEP1, BEP2, BEP3, BEP4, BEP5};
}  // namespace fc

// Whether the control is the one the reference names.
inline bool IsControl(const plat::ctl::Control& control, FormRef ref) { return control.Name() == ref.name; }
// Whether the control is of the class the kind makes.
bool HasKind(const plat::ctl::Component& control, ControlKind kind);

plat::ctl::Form* GameForm();

// The control on the given form, or on the main form.
template <ControlKind K>
ControlType<K>* FindIn(plat::ctl::Form& form, FormRefOf<K> ref) {
  return form.Find<ControlType<K>>(ref.name);
}
template <typename T = plat::ctl::Control>
T* FindIn(plat::ctl::Form& form, FormRef ref) {
  return ref.empty() ? nullptr : form.Find<T>(ref.name);
}
template <ControlKind K>
ControlType<K>* FormControl(FormRefOf<K> ref) {
  plat::ctl::Form* form = GameForm();
  return form ? FindIn(*form, ref) : nullptr;
}
template <typename T = plat::ctl::Control>
T* FormControl(FormRef ref) {
  plat::ctl::Form* form = GameForm();
  return form ? FindIn<T>(*form, ref) : nullptr;
}
