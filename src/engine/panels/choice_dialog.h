#pragma once
#include <array>
#include <string>

#include "engine/panels/panel_state.h"

// The choice dialog (panel BEM, type 20): up to six option buttons under an
// optional title, answered by a click, the confirm key on the focused option,
// or the cancel key, which chooses the last option reading "戻る", "変更しない"
// or "キャンセル".

using ChoiceTexts = std::array<std::string, kChoiceOptionSlots>;  // CP932, empty = none
inline constexpr int kChoiceQuit = 99;

// The panel's layout for a title and options given from the first on.
struct ChoiceLayout {
  int width = 0;          // (the longer of the title and the longest option + 4, in bytes) x 8 + 4
  int height = 0;         // options x 32 + 30, 20 less without a title
  int item_width = 0;     // the title's and the buttons' width
  int first_top = 0;      // the first button's top (later ones 32 apart)
  int option_count = 0;
  int cancel_index = -1;  // the option the cancel key chooses, -1 none
  std::array<bool, kChoiceOptionSlots> shown{};
};
ChoiceLayout LayOutChoice(const std::string& title, const ChoiceTexts& options);

// Asks and returns the chosen option's index 0..5; 99 when the game is
// closing or closes meanwhile (nothing is shown then).
int AskChoice(const std::string& title, const ChoiceTexts& options);
