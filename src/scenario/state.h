#pragma once
#include <array>
#include <string>

inline constexpr int kMapColumns = 70;
inline constexpr int kMapRows = 60;

// The event-script interpreter's state and the script state both script
// runners share. Texts are CP932 bytes. One instance, `Scenario`.
struct ScenarioState {
  int ScenarioRecord = 0;     // record of the line being run; callers set it before a start
  std::string ScenarioText;   // that line, as GetScenarioLine returned it
  int ScenarioPos = 1;        // 1-based reading position in ScenarioText
  std::string ScenarioCmd;    // the command being run (then the terminator read after it)
  int ScenarioCmdCode = 0;    // its numeric value
  // Where that command was read: its record and the position just after its
  // two characters, which the scenario error names however far the command
  // has read or jumped since.
  int ScenarioCmdRecord = 0;
  int ScenarioCmdPos = 1;
  std::string LastScenarioCmd;
  std::string ScenarioArg;    // the last argument read
  std::string ScenarioChar;   // the character a handler read or peeked last
  int EventEndFlag = 0;       // 1 = the command ends the event
  int ScenarioRunning = 0;    // 1 while an event owns the interpreter
  int ScenarioAbort = 0;      // 99 = stop after the current command; never cleared
  int ScenarioVarIndex = 0;
  int ScenarioVarValue = 0;
  int CallRecord = 0;         // the one return point of a script call
  int CallPos = 0;
  int ReturnRecord = 0;
  int PictureOverlayOff = 0;  // 1 = some picture commands skip the overlay layer
  int WalkWaitFrames = 0;     // frames per half step of script sprite walks
  // The walk state the script sprite walks share: the facing of the last
  // step letter (0 down, 1 left, 2 right, 3 up), the fixed facing while
  // WalkFacingFixed is 1, and the view position of the last half step.
  int WalkFacing = 0;
  int WalkFacingFixed = 0;
  int WalkFixedFacing = 0;
  int WalkStepX = 0;
  int WalkStepY = 0;
  // Per map cell [x][y], the tag of a sprite a script placed there; "0000" = none.
  std::array<std::array<std::string, kMapRows>, kMapColumns> EventCellTags{};

  // Shared by both runners and the dialogue, sprite and test commands.
  int DialogueLine = 0;
  int CaptionLine = 0;
  int SpriteMaskOff = 0;
  int ScenarioTestResult = 0;  // 0/1 a test's result, 9 failed or cancelled
  std::array<std::string, 3> ItemTexts{};

  // The page viewer and the sub-scenario runner's page wait (NC): the
  // viewer's buttons post PageCommand (1 next, 2 back, 3 end) while
  // ViewerWaiting is 1; ViewerFromScript 1 makes next and back end too.
  int PageCommand = 0;
  int ViewerWaiting = 0;
  int ViewerFromScript = 0;
};

extern ScenarioState Scenario;

void ResetScenarioState();
// Every cell's tag back to "0000".
void ClearEventCellTags();
