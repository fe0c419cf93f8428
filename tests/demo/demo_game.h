#pragma once
#include <string>

#include "json_value.h"

namespace k3test {

// A copy of the built game folder in a fresh temporary folder, so that runs
// write their settings and saves there and never into build/game: the data
// file (as never started) and the map file copied, the music folders linked.
// Removed with the object.
class DemoGameCopy {
 public:
  DemoGameCopy();
  ~DemoGameCopy();
  DemoGameCopy(const DemoGameCopy&) = delete;
  DemoGameCopy& operator=(const DemoGameCopy&) = delete;

  const std::string& dir() const { return dir_; }
  std::string path(const std::string& name) const { return dir_ + "/" + name; }

  // A story of the test's own (script compiler source) in place of the
  // demo's; false when it does not compile.
  bool UseStory(const std::string& source);
  // Runs the headless runner on the folder with `script`; its screenshots and
  // dumps go to build/demo/<run> (kept for looking at). Returns the exit
  // status; the runner's messages go to `messages`. `options` go on the
  // runner's command line as they are.
  int RunHeadless(const std::string& run, const std::string& script, std::string& messages,
                  const std::string& options = "");
  // A dump of that run, parsed; null when missing or broken.
  JsonValue Dump(const std::string& run, const std::string& name) const;
  std::string OutDir(const std::string& run) const;

 private:
  std::string dir_;
};

// Points GameDir at a folder and opens its data file for the life of the object.
class GameDirScope {
 public:
  explicit GameDirScope(const std::string& dir);
  ~GameDirScope();
  GameDirScope(const GameDirScope&) = delete;
  GameDirScope& operator=(const GameDirScope&) = delete;
  bool data_file_open() const { return open_; }

 private:
  std::string old_;
  bool open_ = false;
};

}  // namespace k3test
