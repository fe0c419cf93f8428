#include "shell/message_boxes.h"

#include "data/text.h"
#include "engine/input/input_poll.h"

const std::string& ApplicationTitle() { return "翠の旅団記３"_sj; }

int ShowGameMessageBox(const std::string& text, plat::MsgIcon icon, uint32_t buttons) {
  BringGameToFront();
  return plat::MessageBox(text, "翠の旅団記３"_sj, buttons, icon);
}

int MessageDlg(const std::string& text, plat::MsgIcon icon, uint32_t buttons) {
  return plat::MessageBox(text, ApplicationTitle(), buttons, icon);
}
