#pragma once
// A story fixture played through the headless runner: the story's records
// and a small map in a fresh game folder, the runner's input script, and its
// shots and dumps in build/demo/NAME.
#include <filesystem>
#include <string>

namespace k3test {

struct StoryRunResult {
  bool ok = false;     // the runner ended normally
  std::string errors;  // what it wrote to stderr
};

StoryRunResult RunStory(const char* story, const char* map, const std::string& input_script,
                        const std::filesystem::path& out);

// Where a story run named `name` writes, emptied.
std::filesystem::path FreshRunFolder(const std::string& name);

// A file's text; empty when there is none.
std::string Slurp(const std::filesystem::path& p);

// A 3x3 map of one walkable tile, for stories that only fight.
inline constexpr const char* kPlainMap = "map 3\nsheet PART03\ndefault 1,0\nkey # 0,3\nlayout 3 3\n###\n###\n###\nend\n";

// A number of the unit of `slot` in a dump's list ("party" or "enemies"); -1
// when missing.
int DumpedUnitField(const std::string& dump, const std::string& list, int slot, const std::string& key);

}  // namespace k3test
