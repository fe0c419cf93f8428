/*
 * Kills a process in the middle of repeated saving to slot 7 and checks that one whole save
 * remains. A forked child saves without pause; the parent kills it, parses the file and loads it.
 * The save made before the first round leaves a file to find even if a child finishes none.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "data/saves/save_fixture.h"
#include "data/saves/save_file.h"
#include "data/saves/save_files.h"
#include "data/saves/save_record.h"
#include "data/state.h"

namespace {

class SaveKill : public k3test::SaveFolderTest {};

// Every save the writer makes has its money equal to scenario variable 999, so
// a file put together from two saves, or cut short, would show.
void MakeSave(int n) {
  Game.Gold = n;
  Game.ScenarioVars[999] = n;
  WriteSaveFile(7);
}

TEST_F(SaveKill, AWriterKilledWhileSavingLeavesAWholeSave) {
  k3test::MakeDistinctiveGame();
  MakeSave(-1);
  int new_saves_seen = 0;
  for (int round = 0; round < 8; ++round) {
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
      // Each round counts from its own base, so money of 300000 or more in round 3 shows that this
      // child finished a save.
      for (int n = round * 100000;; ++n) MakeSave(n);
    }
    // The delay grows from 2 ms to 37 ms, so the kill lands at different moments of the saving.
    usleep(useconds_t(2000 + 5000 * round));
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status)) << "round " << round;

    const auto record = ParseSaveText(Plain(SaveSlotFileName(7)));
    ASSERT_TRUE(record.has_value()) << "round " << round;
    EXPECT_EQ(record->Gold, record->ScenarioVars[999]) << "round " << round;
    EXPECT_TRUE(record->Gold == -1 || record->Gold >= 0) << "round " << round;
    if (record->Gold >= round * 100000) ++new_saves_seen;
    Game.DataOnlyLoad = 1;
    EXPECT_EQ(LoadSaveFile(7), LoadResult::Loaded) << "round " << round;
    Game.DataOnlyLoad = 0;
  }
  EXPECT_GT(new_saves_seen, 0) << "the writer never finished a save before it was killed";
}

}  // namespace
