/*
 * Builds a throwaway game folder, runs the script tool and the headless runner on it through the
 * shell, and reads back the dumps a run left. A story has to be compiled in before the run that
 * plays it, and a dump is looked up under the run name it was written with. Runs on one copy share
 * its folder, so a save made by one is there for the next.
 */
#include "demo_game.h"

#include <stdlib.h>
#include <sys/wait.h>

#include <filesystem>
#include <stdexcept>

#include "platform/files.h"
#include "platform/game_dir.h"
#include "scenario/record_store.h"
#include "scenario/field/map_file.h"

namespace fs = std::filesystem;

namespace k3test {
namespace {

constexpr int kMusicFormatRecord = 1546;  // 0 until the first start's settings dialog has run

std::string BuildDir() { return K3_BINARY_DIR; }

std::string ReadText(const std::string& path) {
  // An unreadable file gives empty text, which the JSON parser turns into null, so a missing dump
  // and a broken one look alike.
  auto text = plat::ReadWholeFile(path);
  return text ? *text : std::string();
}

}  // namespace

DemoGameCopy::DemoGameCopy() {
  std::string templ = (fs::temp_directory_path() / "k3-demo-XXXXXX").string();
  // mkdtemp writes the unique name over the X's in place, so templ then holds the real path.
  if (!mkdtemp(templ.data())) throw std::runtime_error("cannot make a temporary game folder");
  dir_ = templ;
  const std::string game = BuildDir() + "/game/";
  for (const char* name : {kDataFileName, kMapFileName}) fs::copy_file(game + name, path(name));
  // The music is only read: the copy plays the build's own.
  for (const char* folder : {"MidiGS", "MidiXG", "MidiGM", "mp3"}) fs::create_directory_symlink(game + folder, path(folder));
  // A game started from build/game keeps its settings in the data file; the
  // copy goes back to the build's, so every run meets a first start.
  GameDirScope scope(dir_);
  if (!scope.data_file_open()) throw std::runtime_error("cannot open the copied data file");
  WriteDataRecord(kMusicFormatRecord, "0");
}

DemoGameCopy::~DemoGameCopy() {
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ignored;
  fs::remove_all(dir_, ignored);
}

bool DemoGameCopy::UseStory(const std::string& source) {
  const std::string source_path = path("story.k3s");
  plat::ReplaceFileAtomically(source_path, source);
  const std::string command = BuildDir() + "/korven3-tool script " + source_path + " " + path(kDataFileName);
  return std::system(command.c_str()) == 0;
}

std::string DemoGameCopy::OutDir(const std::string& run) const { return BuildDir() + "/demo/" + run; }

int DemoGameCopy::RunHeadless(const std::string& run, const std::string& script, std::string& messages,
                              const std::string& options) {
  const std::string out = OutDir(run);
  // Clearing the folder first keeps a dump of an earlier run from passing for one of this run.
  fs::remove_all(out);
  fs::create_directories(out);
  const std::string script_path = path(run + ".txt");
  plat::ReplaceFileAtomically(script_path, script);
  const std::string stderr_path = path(run + ".stderr");
  const std::string command = BuildDir() + "/korven3-headless --game " + dir_ + " --script " + script_path +
                              " --out " + out + " " + options + " 2>" + stderr_path;
  const int status = std::system(command.c_str());
  messages = ReadText(stderr_path);
  // system() returns a wait status, not the exit code: on Linux an exit with 3 arrives as 768.
  // Anything but a normal exit becomes 128, so it cannot read as success.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
}

JsonValue DemoGameCopy::Dump(const std::string& run, const std::string& name) const {
  return JsonValue::Parse(ReadText(OutDir(run) + "/" + name + ".json"));
}

GameDirScope::GameDirScope(const std::string& dir) : old_(plat::GameDir()) {
  plat::SetGameDir(dir);
  open_ = OpenDataFile();
}

GameDirScope::~GameDirScope() {
  CloseDataFile();
  plat::SetGameDir(old_);
}

}  // namespace k3test
