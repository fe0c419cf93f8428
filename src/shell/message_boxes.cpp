#include "shell/message_boxes.h"

#include "data/text.h"
#include "engine/input/input_poll.h"
#include "platform/encoding.h"

const std::string& ApplicationTitle() { return "翠の旅団記３"_sj; }

int ShowGameMessageBox(const std::string& text, plat::MsgIcon icon, uint32_t buttons) {
  BringGameToFront();
  return plat::MessageBox(text, "翠の旅団記３"_sj, buttons, icon);
}

int MessageDlg(const std::string& text, plat::MsgIcon icon, uint32_t buttons) {
  return plat::MessageBox(text, ApplicationTitle(), buttons, icon);
}

void ShowRuntimeErrorBox(const plat::RuntimeError& error) {
  // The run time words its messages in UTF-8; the box shows game text.
  MessageDlg(plat::Utf8ToCp932(error.what()), plat::MsgIcon::Error, plat::kMsgOk);
}
