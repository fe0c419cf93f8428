/*
 * Sizes a panel of option buttons from its text lengths, shows it and runs messages until an
 * answer arrives in the title label's Tag. LayOutChoice only computes; AskChoice applies the
 * result, puts the options and the cancel index into Panels, and returns the Tag as the chosen
 * index.
 */
#include "engine/panels/choice_dialog.h"

#include <algorithm>
#include <string_view>

#include "data/session_state.h"
#include "data/text.h"
#include "engine/panels/form_controls.h"
#include "engine/panels/panels.h"
#include "engine/text/labels.h"
#include "engine/timing/frame_clock.h"
#include "engine/timing/timing_state.h"
#include "platform/scope_guard.h"

namespace {

constexpr int kDesignFirstTop = 28;
constexpr int kButtonPitch = 32;
constexpr int kNoTitleShift = 20;
// Lies outside the option indices 0 to 5, so no option can be mistaken for it.
constexpr int kWaiting = -1;
static_assert(std::size(fc::kChoiceButtons) == kChoiceOptionSlots);

bool IsCancelText(const std::string& option) {
  return option == "戻る"_sj || option == "変更しない"_sj || option == "キャンセル"_sj;
}

// Tops follow the slot number, not the count of shown buttons, while the panel's height follows
// the count; options must therefore fill the slots from the first on.
void PlaceButtons(const ChoiceLayout& layout) {
  for (int i = 0; i < kChoiceOptionSlots; ++i) {
    auto* button = FormControl(fc::kChoiceButtons[i]);
    if (!button) continue;
    button->SetBounds(button->Left(), layout.first_top + kButtonPitch * i, layout.item_width, button->Height());
    button->SetVisible(layout.shown[size_t(i)]);
  }
}

// The buttons back at their design places, for the next dialog.
void RestoreButtonTops() {
  for (int i = 0; i < kChoiceOptionSlots; ++i) {
    if (auto* button = FormControl(fc::kChoiceButtons[i])) button->SetTop(kDesignFirstTop + kButtonPitch * i);
  }
}

void LayOutPanel(plat::ctl::Control& panel, plat::ctl::Control& title_label, const std::string& title,
                 const ChoiceLayout& layout) {
  title_label.SetCaption(title);
  title_label.SetWidth(layout.item_width);
  if (title.empty()) title_label.Hide();
  PlaceButtons(layout);
  panel.SetBounds(panel.Left(), panel.Top(), layout.width, layout.height);
}

}  // namespace

ChoiceLayout LayOutChoice(const std::string& title, const ChoiceTexts& options) {
  ChoiceLayout layout;
  int longest = 0;
  for (int i = 0; i < kChoiceOptionSlots; ++i) {
    const std::string& option = options[size_t(i)];
    if (option.empty()) continue;
    layout.shown[size_t(i)] = true;
    ++layout.option_count;
    longest = std::max(longest, int(option.size()));
    if (IsCancelText(option)) layout.cancel_index = i;
  }
  // With a 20-byte title and three options of at most 6 bytes, the width is max(20, 10) * 8 + 4 =
  // 164, the items are 146 wide and the height is 126. Without the title these become 84, 66 and
  // 106, and the first top moves from 28 to 8.
  layout.width = std::max(int(title.size()), longest + 4) * 8 + 4;
  layout.item_width = layout.width - 18;
  layout.height = layout.option_count * kButtonPitch + 30;
  layout.first_top = kDesignFirstTop;
  if (title.empty()) {
    layout.height -= kNoTitleShift;
    layout.first_top -= kNoTitleShift;
  }
  return layout;
}

int AskChoice(const std::string& title, const ChoiceTexts& options) {
  if (Quitting()) return kChoiceQuit;
  plat::ctl::Control* panel = FormControl(fc::BEM);
  plat::ctl::Label* title_label = FormControl(fc::BEN);
  if (!panel || !title_label) return kChoiceQuit;
  const ChoiceLayout layout = LayOutChoice(title, options);
  Panels.ChoiceOptions = options;
  Panels.ChoiceCancelIndex = layout.cancel_index;
  LayOutPanel(*panel, *title_label, title, layout);

  Panels.CurrentPanel = panel;
  // Set before the panel opens: the Tag may still hold the last dialog's answer, which would end
  // the loop below at once.
  title_label->SetTag(kWaiting);
  OpenPanel(TPanelType::Choice);
  if (!title.empty()) RenderCaptionBox(*title_label, title);
  ShowPanel(TPanelType::Choice);

  {
    // The block limits the choice mode to the wait; the former input mode returns on an answer and
    // on quitting alike.
    plat::RestoreOnExit<TInputMode> input_mode(Session.InputMode, TInputMode::Choice);
    while (title_label->Tag() == kWaiting) {
      WaitOneMessage();
      if (Quitting()) return kChoiceQuit;
    }
  }
  RestoreButtonTops();
  return title_label->Tag();
}
