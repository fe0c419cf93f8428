/*
 * Holds the shared text state; resetting it also restores the default version caption and empties
 * the bar picture.
 */
#include "engine/text/text_state.h"

TextState Texts;

void ResetTextState() { Texts = TextState{}; }

std::string CreditLine() {
  const std::string& credit = "Linux版"_sj;
  const std::string& year = "2025"_sj;
  return credit + " " + year;
}
