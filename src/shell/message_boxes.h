#pragma once
#include <cstdint>
#include <string>

#include "platform/message_box.h"
#include "platform/runtime_error.h"

// The game's own message box: the game comes to the front, then a modal box
// with the caption "翠の旅団記３" (CP932 text, "\r" breaks lines). Returns the
// answer (plat::IDOK...).
int ShowGameMessageBox(const std::string& text, plat::MsgIcon icon, uint32_t buttons = plat::kMsgOk);

// The class library's message dialog: the same box under the application's title.
int MessageDlg(const std::string& text, plat::MsgIcon icon, uint32_t buttons);

// The run time's error box: what went wrong (the error's message) under the
// application's title with the error icon and an OK button. The message loop
// shows it for every handler a run-time error abandons.
void ShowRuntimeErrorBox(const plat::RuntimeError& error);

// The application's title and help file (CP932 / a path).
const std::string& ApplicationTitle();
