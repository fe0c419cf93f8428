#pragma once
#include <string>
#include <string_view>
#include <vector>

// The sub-scenario runner: short scripts in the event script's grammar that
// run inside their caller (a battle's lines, a help page, a scene's story
// text) without taking over the game. It has no re-entry guard, leaves the
// input mode alone and never hands the field back to walking; a run may start
// another, each with its own line, position and record.

// What the sub-scenario error does after its message: end the game (a
// battle's or a scene's lines), or only end the run (a help page, whose
// viewer goes back to its menu).
enum class OnSubScenarioError { EndGame, EndRun };

// Runs from `first_record` until A8, B8 or NC ends the run, a command outside
// the runner's set shows the sub-scenario error, or the game quits. False
// when the run ended with the error.
bool RunSubScenario(int first_record, OnSubScenarioError on_error = OnSubScenarioError::EndGame);

// The sub-scenario error's text for a record and a command:
// "SUBシナリオエラー<record>行に、「<command>」です。\rゲームを終了します。"
std::string SubScenarioErrorText(int record, const std::string& command);

// For the runner's own handlers, about the run in progress (a handler runs
// only inside one).
namespace sub_scenario {
// The run goes on at the start of record `record` of this run.
void JumpTo(int record);
// The run ends after the current command.
void EndRun();
// The record being run.
int CurrentRecord();
// A notice's lines of at most `line_bytes` bytes, cut between characters; a
// width too small for one character still takes one a line.
std::vector<std::string> NoticeLines(std::string_view text, int line_bytes);
}  // namespace sub_scenario
