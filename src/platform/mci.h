#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace plat {

// Return codes of the media control interface, as the game's code knows them.
enum : uint32_t {
  kMciNoError = 0,
  kMciUnrecognizedKeyword = 259,
  kMciUnrecognizedCommand = 261,
  kMciInvalidDeviceName = 263,  // the alias is not open
  kMciMissingParameter = 273,
  kMciFileNotFound = 275,
  kMciDuplicateAlias = 289,
  kMciInvalidFile = 296,
};

// The string-command media interface: "open <file> type sequencer|MPEGVideo
// alias <name>", "play <name>", "stop <name>", "close <name>" and
// "status <name> mode". Bare file names are found in the current folder,
// which the device holds itself (the process's working directory is never
// changed).
class MediaDevice {
 public:
  virtual ~MediaDevice() = default;
  // Runs one command; `answer` (when given) receives the return string.
  virtual uint32_t SendString(const std::string& command, std::string* answer) = 0;
  virtual void SetCurrentFolder(const std::string& folder) = 0;
};

// The device the game talks to: the real one over the mixer and the shared
// synth until something else is put in its place.
MediaDevice& Media();
// Puts `device` in place of the current one (tests use recording fakes) and
// hands the old one back; null puts the real device back.
std::unique_ptr<MediaDevice> ReplaceMediaDevice(std::unique_ptr<MediaDevice> device);

// The real interpreter, for tests that drive it directly.
std::unique_ptr<MediaDevice> NewMciInterpreter();

}  // namespace plat
