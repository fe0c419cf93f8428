/*
 * Plays a story from start to end in a child process: fixtures and input script go into a game
 * folder, korven3-headless runs on it, and the caller reads shots and dumps from the out folder
 * afterwards.
 */
#include "story_run.h"

#include <cstdlib>
#include <fstream>

#include "platform/files.h"
#include "scenario/record_store.h"
#include "support/map_fixture.h"
#include "support/script_fixture.h"

namespace fs = std::filesystem;

namespace k3test {

std::string Slurp(const fs::path& p) { return plat::ReadWholeFile(p.string()).value_or(""); }

// Narrows by successive searches: the list, then the slot's object after it, then the key after
// that. The number starts key.size() + 3 past the hit, for two quotes and a colon: 5 characters
// for hp.
int DumpedUnitField(const std::string& dump, const std::string& list, int slot, const std::string& key) {
  size_t at = dump.find("\"" + list + "\":[");
  if (at != std::string::npos) at = dump.find("{\"slot\":" + std::to_string(slot) + ",", at);
  if (at != std::string::npos) at = dump.find("\"" + key + "\":", at);
  return at == std::string::npos ? -1 : std::atoi(dump.c_str() + at + key.size() + 3);
}

fs::path FreshRunFolder(const std::string& name) {
  const fs::path out = fs::path(K3_BINARY_DIR) / "demo" / name;
  fs::remove_all(out);
  fs::create_directories(out);
  return out;
}

StoryRunResult RunStory(const char* story, const char* map, const std::string& input_script, const fs::path& out) {
  ScriptFixture game(story);
  WriteMapFixture(game, map);
  CloseDataFile();
  std::ofstream(fs::path(game.dir()) / "run.txt") << input_script;
  const std::string cmd = std::string(K3_BINARY_DIR) + "/korven3-headless --game " + game.dir() + " --script " +
                          game.dir() + "/run.txt --out " + out.string() + " 2>" + game.dir() + "/stderr.txt";
  const int status = std::system(cmd.c_str());
  // The stderr text is read while the game fixture still exists, since the result is built before
  // locals are destroyed.
  return {WIFEXITED(status) && WEXITSTATUS(status) == 0, Slurp(game.dir() + "/stderr.txt")};
}

}  // namespace k3test
