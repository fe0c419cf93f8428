/*
 * Handles focus and clicks for the form's transparent buttons and choice options.
 * WirePanelHandlers attaches the handlers; after that BtnEnter and BtnExit keep
 * Panels.FocusedButton current and repaint the faces, and BEP0Click hands over the chosen answer
 * and closes the dialog. Panels.PanelOpening holds back the repainting while a panel is being
 * painted.
 */
#include "engine/panels/panel_handlers.h"

#include <string>

#include "data/state.h"
#include "data/tables/equipment.h"
#include "data/text.h"
#include "engine/controls/transparent_button.h"
#include "engine/panels/button_face.h"
#include "engine/panels/form_controls.h"
#include "engine/panels/panel_state.h"
#include "engine/panels/panels.h"
#include "engine/text/labels.h"
#include "engine/text/message_bar.h"
#include "engine/text/text_state.h"

namespace {

using plat::ctl::Control;

constexpr int kDragonRiderKind = 9;
constexpr int kDragonRingItem = 106;

// Draw mode 1 applies to this one repaint and is set back to 0 at once, so later repaints are
// plain.
void RepaintFacesForFocus() {
  Panels.CaptionDrawMode = 1;
  DrawButtonCaptions();
  Panels.CaptionDrawMode = 0;
}

// The party label beside a member button, if the sender is one.
plat::ctl::Label* PartyLabelOf(const Control& button) {
  for (size_t i = 0; i < std::size(fc::kMemberButtons); ++i) {
    // Buttons and labels are parallel lists: the button at index i belongs to the label at index
    // i.
    if (IsControl(button, fc::kMemberButtons[i])) return FormControl(fc::kMemberLabels[i]);
  }
  return nullptr;
}

int ActingKind() {
  const int slot = Game.ActingSlot;
  return slot >= 0 && slot < kUnitSlotCount ? Game.Units[size_t(slot)].SlotKind : 0;
}

// The dragon rider's summon costs half with the ring on.
void ShowDragonCost() {
  const int slot = Game.ActingSlot;
  const int cost = MemberHasItemEquipped(slot, kDragonRingItem) ? 512 : 1024;
  ShowMessageLine("魔竜エリシオン:消費MP "_sj + std::to_string(cost));
  // There are only five spell levels, so the slot is checked again here before the cost, 512 or
  // 1024, is stored.
  if (slot >= 0 && slot < int(Panels.MemberSpellLevel.size())) Panels.MemberSpellLevel[size_t(slot)] = cost;
  Panels.DragonCostShown = 1;
}

// Visits all descendants, a parent before its children, but not the root. The callback must not
// add or remove controls during the walk.
template <typename T>
void ForEachControl(Control& root, T&& fn) {
  for (Control* child : root.Children()) {
    fn(*child);
    ForEachControl(*child, fn);
  }
}

}  // namespace

void BtnEnter(Control& sender) {
  // The focus is recorded even while a panel opens; only the repaint is skipped.
  Panels.FocusedButton = &sender;
  if (Panels.PanelOpening != 1) RepaintFacesForFocus();
  if (ActingKind() == kDragonRiderKind && IsControl(sender, fc::VA)) {
    ShowDragonCost();
  } else if (Panels.DragonCostShown == 1) {
    // Entering another button clears the hint once. Without the flag, each focus move would wipe
    // the message bar.
    Panels.DragonCostShown = 0;
    ShowMessageLine("");
  }
  if (Panels.PanelType == TPanelType::Party) {
    if (plat::ctl::Label* label = PartyLabelOf(sender)) RenderLabelOnKeyColor(*label);
  }
}

void BtnExit(Control& sender) {
  // Leaving is ignored during an opening, so the focus recorded by then is kept.
  if (Panels.PanelOpening == 1) return;
  Panels.FocusedButton = nullptr;
  RepaintFacesForFocus();
  if (Panels.PanelType == TPanelType::Party && Texts.QuitDialogState != 1) {
    if (plat::ctl::Label* label = PartyLabelOf(sender)) RenderLabel(*label);
  }
}

void BtnDown(Control&, plat::MouseButton, uint32_t, int, int) {}
void BtnUp(Control&, plat::MouseButton, uint32_t, int, int) {}

void BEP0Click(Control& sender) {
  // The answer is stored in the title's Tag before the panel closes, so it is there to be read
  // afterwards.
  if (Control* title = FormControl(fc::BEN)) title->SetTag(sender.Tag());
  if (Control* panel = FormControl(fc::BEM)) ClosePanel(*panel);
}

void WirePanelHandlers(plat::ctl::Form& form) {
  ForEachControl(form, [](Control& c) {
    if (!dynamic_cast<TZtTransBtn*>(&c)) return;
    c.OnEnter = BtnEnter;
    c.OnExit = BtnExit;
  });
  for (FormRef option_button : fc::kChoiceButtons) {
    if (Control* option = FindIn(form, option_button)) option->OnClick = BEP0Click;
  }
  for (FormRef panel : {fc::B3P, fc::BFJ}) {
    Control* p = FindIn(form, panel);
    if (!p) continue;
    // Only direct children are looked at here, unlike the walk over the whole form above.
    for (Control* button : p->Children()) {
      if (!dynamic_cast<TZtTransBtn*>(button)) continue;
      button->OnMouseDown = BtnDown;
      button->OnMouseUp = BtnUp;
    }
  }
}
