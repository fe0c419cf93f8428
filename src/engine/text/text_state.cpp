#include "engine/text/text_state.h"

TextState Texts;

std::function<bool()> CurrentPanelVisibleHook;
std::function<void()> RedrawMessageWindowHook;
std::function<TextAreaOrigin()> MessageTextAreaHook;

void ResetTextState() { Texts = TextState{}; }

std::string CreditLine() {
  const std::string& credit = "Linux版"_sj;
  const std::string& year = "2025"_sj;
  return credit + " " + year;
}
