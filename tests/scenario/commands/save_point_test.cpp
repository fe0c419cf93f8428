/*
 * Runs the AL save command from small scripts and checks the files, the message bar and the game
 * state it leaves. A stub stands in for the slot panel: it returns panel_answer at once and
 * records what the screen and input looked like at that moment. The written file is then unmasked
 * and read line by line, or loaded again to see the story run on. Each test sets panel_answer
 * before the run, since the command asks for the slot while it runs.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "data/session_state.h"
#include "data/saves/save_file.h"
#include "data/saves/save_files.h"
#include "data/saves/save_ports.h"
#include "data/state.h"
#include "data/text.h"
#include "engine/install_ports.h"
#include "engine/text/message_bar.h"
#include "platform/temp_dir.h"
#include "scenario/install_ports.h"
#include "scenario/interpreter/interpreter.h"
#include "scenario/state.h"
#include "shell/reset.h"
#include "support/headless.h"
#include "support/player.h"
#include "support/script_fixture.h"

namespace {

using k3test::ScriptFixture;
using Strings = std::vector<std::string>;

class SavePoint : public k3test::HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    InstallEnginePorts();
    InstallScenarioPorts();
    // A fixed clock makes the file header and the slot caption predictable. Both stubs are set
    // after the Install calls, so nothing installed there can replace them.
    SavePort.LocalNow = [] { return plat::LocalDateTime{2024, 4, 3, 14, 7}; };
    SavePort.RunSlotPanel = [this](SlotPanelUse use, const SaveSlotList& list) {
      panel_uses.push_back(use);
      bar_in_panel = k3test::MessageBarLine();
      input_mode_in_panel = Session.InputMode;
      list_lines = list.Lines.size();
      return panel_answer;
    };
  }
  void Run(int record) {
    Scenario.ScenarioRecord = record;
    RunScenario();
  }
  // The lines of a stored save, unmasked.
  static Strings SaveLines(const std::string& path) {
    const std::string plain = UnmaskSaveBytes(k3test::ReadFileBytes(path));
    Strings lines;
    size_t pos = 0;
    // Collects only lines closed by CR LF and stops at 5031, so anything after the End line is not
    // looked at.
    for (size_t end; (end = plain.find("\r\n", pos)) != std::string::npos && lines.size() < 5031; pos = end + 2)
      lines.push_back(plain.substr(pos, end - pos));
    return lines;
  }
  static Strings Files(const std::string& dir) {
    Strings names;
    for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename().string());
    // Directory iteration has no fixed order, so the names are sorted before they are compared.
    std::sort(names.begin(), names.end());
    return names;
  }
  k3test::ScenarioHookRecorder hooks;
  // The slot the stub panel answers with; 999 is no slot, so a test that sets nothing backs out of
  // the save.
  int panel_answer = 999;
  std::vector<SlotPanelUse> panel_uses;
  TInputMode input_mode_in_panel = TInputMode::Script;
  std::string bar_in_panel;  // the message bar while the slot panel is up
  size_t list_lines = 0;
};

TEST_F(SavePoint, SavesIntoTheChosenSlotBesideTheProgram) {
  ScriptFixture script("@2\nAL>0:A8;\n");
  Scenario.ReturnRecord = 1234;
  Game.Units[0].SlotLevel = 5;
  Game.CurrentPlace = 102;
  // One slot below ten and one above, to show the zero in Save07.dat; the second save must also
  // leave the first file in place.
  for (int slot : {7, 12}) {
    // A line already on the bar, without which the empty bar seen by the panel would prove
    // nothing.
    ShowMessageLine("前の行"_sj);
    panel_answer = slot;
    Run(2);
    const std::string name = slot == 7 ? "Save07.dat" : "Save12.dat";
    const Strings lines = SaveLines(script.path(name));
    ASSERT_EQ(lines.size(), 5031u) << name;
    // Month 4, day 03, 14:07 from the stubbed clock, written as a number and so without a leading
    // zero.
    EXPECT_EQ(lines[0], "4031407") << name;
    // Begins with unit 0's level 5 and ends with place 102.
    EXPECT_EQ(lines[1], "50102") << name;
    EXPECT_EQ(lines[2], "1234") << "argument 0 resumes at the return record";
    EXPECT_EQ(lines[5030], "End");
    EXPECT_EQ(Game.LastSaveSlot, slot);
    EXPECT_EQ(bar_in_panel, "") << "the bar is cleared first";
    EXPECT_EQ(k3test::MessageBarLine(), std::to_string(slot) + "番にセーブしました。");
    EXPECT_EQ(ToUtf8(Game.SaveSlotCaption[size_t(slot)]), " [04月03日 14:07] Lv   5　海岸地帯");
  }
  EXPECT_EQ(Files(script.dir()), (Strings{"KORVEN3.DAT", "Save07.dat", "Save12.dat"}));
  EXPECT_EQ(panel_uses, (std::vector<SlotPanelUse>{SlotPanelUse::Save, SlotPanelUse::Save}));
  EXPECT_EQ(input_mode_in_panel, TInputMode::Menu) << "the panel owns the input while it waits";
  EXPECT_EQ(list_lines, 99u);
}

TEST_F(SavePoint, AnArgumentIsTheResumeRecord) {
  ScriptFixture script("@2\nAL>77:A8;\n");
  Scenario.ReturnRecord = 1234;
  panel_answer = 3;
  Run(2);
  EXPECT_EQ(SaveLines(script.path("Save03.dat"))[2], "77");
  EXPECT_EQ(Game.ResumeRecord, 77);
}

TEST_F(SavePoint, BackingOutWritesNothing) {
  ScriptFixture script("@2\nAL>0:A8;\n");
  // Slots are 1 to 99, so 0 and 100 just outside the range count as backing out, the same as 999.
  for (int answer : {999, 0, 100}) {
    Game.LastSaveSlot = 5;
    ShowMessageLine("前の行"_sj);
    panel_answer = answer;
    Run(2);
    EXPECT_EQ(Files(script.dir()), Strings{"KORVEN3.DAT"}) << answer;
    EXPECT_EQ(Game.LastSaveSlot, 5) << answer;
    EXPECT_EQ(bar_in_panel, "") << answer;
    EXPECT_EQ(k3test::MessageBarLine(), "セーブがキャンセルされました。") << answer;
  }
}

TEST_F(SavePoint, ALoadedSaveResumesTheStoryThroughTheInterpreter) {
  // Variable 600 is set before the save and so is in the file; 601 is set only in the resumed
  // part, so it can become 7 only if the story runs on after the load.
  ScriptFixture script("@2\nAP>600>1:AL>{resumed}:A8;\n@resumed\n@50\nM8:AP>601>7:A8;\n");
  panel_answer = 5;
  Run(2);
  ASSERT_EQ(Game.LastSaveSlot, 5);
  // Wipes the variables, so the 1 in variable 600 further down has to come from the file. The
  // presents are cleared too, to count the load's frames alone.
  ResetGameState();
  backend().ClearPresents();
  // The first command of the resumed story sees what the load showed.
  std::string bar_on_resume;
  size_t presents_on_resume = 0;
  k3test::FakeCommand mark("M8", [&](ScriptArgs&) {
    bar_on_resume = k3test::MessageBarLine();
    presents_on_resume = backend().presents().size();
    return CommandResult::Continue;
  });
  // The load itself runs the resumed story before it returns, which is why M8 is replaced
  // beforehand and no Run follows.
  ASSERT_EQ(LoadSaveFile(5), LoadResult::Loaded);
  EXPECT_EQ(Game.ScenarioVars[600], 1) << "the saved variables";
  EXPECT_EQ(Game.ScenarioVars[601], 7) << "the story ran on from the resume record";
  EXPECT_EQ(Scenario.ScenarioRunning, 0);
  EXPECT_EQ(Game.JustLoaded, 0) << "the event's end takes the load's message away";
  EXPECT_EQ(bar_on_resume, "データロード中");
  EXPECT_EQ(presents_on_resume, 2u) << "the blanked game area was shown, then the bar";
}

TEST_F(SavePoint, HeaderValuesThatDoNotFitAreRefusedByTheScript) {
  // The valid values come first, so the refused ones (1000 and -1 for MV, 10 and -1 for N8) must
  // leave 105 and 1 standing.
  ScriptFixture script("@2\nMV>105:N8>1:MV>1000:N8>10:MV>-1:N8>-1:A8;\n");
  Run(2);
  EXPECT_EQ(Game.CurrentPlace, 105);
  EXPECT_EQ(Game.HeaderMarker, 1);
}

}  // namespace
