/*
 * Plays the person at the headless machine through the backend's on_starve callback. Each time it
 * fires, Act reads the shared game state and schedules at most one answer: a click, a quit or a
 * key tap. Answers leave the queue in the order they were added, and what was shown is recorded
 * before the input is scheduled.
 */
#include "support/player.h"

#include "data/session_state.h"
#include "data/text.h"
#include "engine/panels/form_controls.h"
#include "engine/panels/panel_state.h"
#include "engine/text/text_state.h"

namespace k3test {

namespace {

// Shares the answer queue with option indexes, so it has to stay outside 0 to 5.
constexpr int kClose = -1;
constexpr int kConfirmKey = 13;
constexpr uint32_t kClickLength = 20;
constexpr uint32_t kTapLength = 30;

bool ChoiceDialogWaiting() { return Session.InputMode == TInputMode::Choice; }

bool ContinueCursorShown() {
  const plat::ctl::Control* cursor = FormControl(fc::B5H);
  return cursor && cursor->Visible();
}

}  // namespace

void ClickControl(plat::HeadlessBackend& backend, const plat::ctl::Control& control) {
  const plat::ctl::Rect r = control.FormRect();
  for (plat::EventType type : {plat::EventType::MouseDown, plat::EventType::MouseUp}) {
    plat::Event e;
    e.type = type;
    e.x = r.left + r.width / 2;
    e.y = r.top + r.height / 2;
    // The release is stamped 20 ms after the press, so the two arrive as separate moments of one
    // click.
    e.time = backend.Now() + (type == plat::EventType::MouseUp ? kClickLength : 0);
    backend.Schedule(e);
  }
}

std::string MessageBarLine() { return ToUtf8(Texts.MessageLineText); }

ScriptedPlayer::ScriptedPlayer(plat::HeadlessBackend& backend) : backend_(backend) {
  // The callback captures this object, which is why the destructor clears it and copying is
  // forbidden.
  backend_.on_starve = [this](plat::HeadlessBackend&) { Act(); };
}

ScriptedPlayer::~ScriptedPlayer() { backend_.on_starve = nullptr; }

void ScriptedPlayer::AnswerNextChoice(int index) { answers_.push_back(index); }

void ScriptedPlayer::CloseAtNextChoice() { answers_.push_back(kClose); }

void ScriptedPlayer::Clear() {
  answers_.clear();
  asked_.clear();
  confirmed_at_.clear();
}

void ScriptedPlayer::Act() {
  if (ChoiceDialogWaiting()) {
    // An open dialog with no queued answer schedules nothing, and the continue cursor is not tried
    // in its place.
    if (!answers_.empty()) AnswerChoice();
  } else if (ContinueCursorShown()) {
    TapConfirm();
  }
}

void ScriptedPlayer::AnswerChoice() {
  const int answer = answers_.front();
  answers_.pop_front();
  Asked seen;
  if (const plat::ctl::Control* title = FormControl(fc::BEN)) seen.title = ToUtf8(title->Caption());
  for (const std::string& option : Panels.ChoiceOptions) seen.options.push_back(ToUtf8(option));
  asked_.push_back(seen);
  if (answer == kClose) {
    plat::Event quit;
    quit.type = plat::EventType::Quit;
    quit.time = backend_.Now();
    backend_.Schedule(quit);
    return;
  }
  if (const plat::ctl::Control* option = FormControl(fc::kChoiceButtons[answer])) ClickControl(backend_, *option);
}

void ScriptedPlayer::TapConfirm() {
  // The line is read before the tap is scheduled, while the confirmed message is still up.
  confirmed_at_.push_back(MessageBarLine());
  for (bool down : {true, false}) {
    plat::Event e;
    e.type = down ? plat::EventType::KeyDown : plat::EventType::KeyUp;
    e.vk = kConfirmKey;
    e.time = backend_.Now() + (down ? 0 : kTapLength);
    backend_.Schedule(e);
  }
}

}  // namespace k3test
