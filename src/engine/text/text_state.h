#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "data/text.h"
#include "platform/bitmap.h"

// Text, labels, window boxes and the message bar.
struct TextState {
  // 1: the control renderers draw into BackBuffer without presenting; a
  // screen that renders many of them sets it and presents once.
  uint8_t LabelNoPresent = 0;
  // 1 while the quit confirmation is up (written by the shut-down code).
  int QuitDialogState = 0;
  // The version caption.
  std::string VersionText = "翠の旅団記３ ver 1.22"_sj;
  // What the form's image control `A9` below the game area shows: the last
  // message bar built. The form shows it again after every repaint.
  plat::Bitmap A9Picture;
  // The text that bar shows (CP932), for the headless runner's dump.
  std::string MessageLineText;
};

extern TextState Texts;

void ResetTextState();

// The credit text and its year as one line, under the version on the title
// screen and in the version box.
std::string CreditLine();
