#pragma once
#include <deque>
#include <string>
#include <vector>

#include "platform/controls/control.h"
#include "platform/headless_backend.h"

namespace k3test {

// A left click at the middle of a control, where it stands now.
void ClickControl(plat::HeadlessBackend& backend, const plat::ctl::Control& control);

// The text the message bar below the game area shows now (UTF-8).
std::string MessageBarLine();

// The player at the headless machine. Whenever the game waits for the player
// with nothing else due, it answers what is up: the choice dialog with the
// next queued answer (a click on that option's button, or closing the game),
// the continue cursor with the confirm key. With nothing to answer, the run
// ends as it would without a player.
class ScriptedPlayer {
 public:
  struct Asked {
    std::string title;                 // UTF-8, as the dialog shows it
    std::vector<std::string> options;  // UTF-8, all six, empty = none
  };

  explicit ScriptedPlayer(plat::HeadlessBackend& backend);
  ~ScriptedPlayer();
  ScriptedPlayer(const ScriptedPlayer&) = delete;
  ScriptedPlayer& operator=(const ScriptedPlayer&) = delete;

  // The next choice dialog gets a click on option `index` (0..5).
  void AnswerNextChoice(int index);
  // The game is closed while the next choice dialog waits.
  void CloseAtNextChoice();
  // Forgets the queued answers and what was asked (between the cases of a test).
  void Clear();

  // Every choice dialog answered, in order.
  const std::vector<Asked>& asked() const { return asked_; }
  // The message bar's line each time the player confirmed at the continue cursor.
  const std::vector<std::string>& confirmed_at() const { return confirmed_at_; }

 private:
  void Act();
  void AnswerChoice();
  void TapConfirm();

  plat::HeadlessBackend& backend_;
  std::deque<int> answers_;
  std::vector<Asked> asked_;
  std::vector<std::string> confirmed_at_;
};

}  // namespace k3test
