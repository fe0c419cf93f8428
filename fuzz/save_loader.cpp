// Any slot file: the load either takes it whole or refuses it and leaves the
// game exactly as it was.
#include "data/saves/save_file.h"
#include "data/saves/save_fixture.h"
#include "data/saves/save_ports.h"
#include "data/state.h"
#include "fuzz_support.h"
#include "shell/reset.h"

namespace {

// Every hook the load may call, doing nothing: no screen, no music, no story here.
void QuietPorts() {
  ClearSavePorts();
  ClearStoryPorts();
  SavePort.ErrorBox = [](const std::string&) {};
  SavePort.TerminateGame = [] {};
  SavePort.ShowMessageLine = [](const std::string&) {};
  SavePort.WaitConfirm = [] {};
  SavePort.PlayMusic = [](int) {};
  SavePort.MusicFormatIsNone = [] { return false; };
  SavePort.LocalNow = [] { return plat::LocalDateTime{2024, 2, 1, 9, 5}; };
  StoryPort.LeaveSeaView = [] {};
  StoryPort.PrepareResumeScreen = [] {};
  StoryPort.ResumeStory = [](int) {};
  StoryPort.AfterResume = [] {};
  StoryPort.LoadMemberSprites = [](int, const std::string&) {};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::GameFolder();
  QuietPorts();
  ResetGameState();
  k3test::MakeDistinctiveGame();
  const auto before = k3test::GameSnapshot();
  fuzz::PutGameFile("Save01.dat", fuzz::Bytes(data, size));
  const LoadResult result = LoadSaveFile(1);
  fuzz::Require(result == LoadResult::Loaded || result == LoadResult::Broken, "a slot file loads or is refused");
  if (result == LoadResult::Broken)
    fuzz::Require(k3test::SnapshotDiff(before, k3test::GameSnapshot()).empty(), "a refused load changes nothing");
  return 0;
}
