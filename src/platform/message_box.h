#pragma once
#include <cstdint>
#include <string>

namespace plat {

// Message boxes drawn inside the game window (full screen included), modal:
// they run the message loop until answered. The idle step does not run while
// one is up, so the game's polled navigation cannot act behind it.

// The answers, with their old numbers.
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDABORT = 3;
inline constexpr int IDRETRY = 4;
inline constexpr int IDIGNORE = 5;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

// The buttons a box offers; they stand in this order, left to right.
enum MsgButton : uint32_t {
  mbYes = 1,
  mbNo = 2,
  mbOK = 4,
  mbCancel = 8,
  mbAbort = 16,
  mbRetry = 32,
  mbIgnore = 64,
};
inline constexpr uint32_t kMsgOk = mbOK;
inline constexpr uint32_t kMsgOkCancel = mbOK | mbCancel;
inline constexpr uint32_t kMsgYesNo = mbYes | mbNo;
inline constexpr uint32_t kMsgAbortRetryIgnore = mbAbort | mbRetry | mbIgnore;

enum class MsgIcon { None, Error, Warning, Information, Question };

// Shows `text` (CP932; "\r" breaks lines) under `caption` (CP932) with the
// buttons asked for (OK alone when none), and returns the answer. The first
// button has the focus. Enter or Space presses the focused button, the arrows
// and Tab move the focus, a button's underlined letter presses it, and Escape
// answers Cancel when there is a Cancel button (OK when OK is the only one).
//
// A headless run's scripted answer (a button index, left to right) is taken
// at once and nothing is drawn; an index outside the buttons gives the first
// one. Returns 0 when the program ends before an answer.
int MessageBox(const std::string& text, const std::string& caption, uint32_t buttons, MsgIcon icon);

}  // namespace plat
