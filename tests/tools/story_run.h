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

}  // namespace k3test
