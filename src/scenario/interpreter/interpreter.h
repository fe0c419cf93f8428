#pragma once
#include <string>

// The event-script interpreter. Its callers set Scenario.ScenarioRecord and
// call RunScenario; it runs the event's commands record after record until a
// command ends the event, the script aborts, or the game quits. A start while
// an event runs does not nest.
void RunScenario();

// For handlers that move the script: `ScenarioRecord` := record, the reading
// position := pos, the line loaded. The handler then returns Jumped.
void JumpToRecord(int record, int pos = 1);

// The scenario error for the command being run: unless quitting, the message
// "シナリオエラー<record>行(<pos>)に、「<command>」です。\rゲームを終了します。",
// then the game ends.
void ScenarioError();
// Its text, for the command's record and the position just after its two
// characters (ScenarioCmdRecord, ScenarioCmdPos), and ScenarioCmd.
std::string ScenarioErrorText();
