#pragma once
#include <cstdint>
#include <string>

#include "platform/message_box.h"

// The game's own message box: the game comes to the front, then a modal box
// with the caption "翠の旅団記３" (CP932 text, "\r" breaks lines). Returns the
// answer (plat::IDOK...).
int ShowGameMessageBox(const std::string& text, plat::MsgIcon icon, uint32_t buttons = plat::kMsgOk);

// The class library's message dialog: the same box under the application's title.
int MessageDlg(const std::string& text, plat::MsgIcon icon, uint32_t buttons);

// The application's title and help file (CP932 / a path).
const std::string& ApplicationTitle();
