#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio_mixer.h"

namespace plat {

// An MP3 file decoded on the fly into the mix. The file is read whole when it
// is opened, so the audio thread never waits on the disk.
class Mp3Stream : public AudioSource {
 public:
  // Null when the data is not an MP3 at 44.1 kHz that the decoder takes.
  static std::unique_ptr<Mp3Stream> FromMemory(std::vector<uint8_t> data);
  static std::unique_ptr<Mp3Stream> Open(const std::string& path);
  ~Mp3Stream() override;

  void Play() { playing_.store(true); }
  void Stop() { playing_.store(false); }
  // Playing and not yet at the end of the file.
  bool Playing() const { return playing_.load() && !finished_.load(); }

  void MixInto(float* stereo, int frames) override;

 private:
  Mp3Stream() = default;
  bool Start(std::vector<uint8_t> data);

  void* handle_ = nullptr;  // mpg123_handle
  int channels_ = 2;
  std::vector<float> scratch_;
  std::vector<float> first_;  // what the format probe decoded, played first
  size_t first_pos_ = 0;
  std::atomic<bool> playing_{false};
  std::atomic<bool> finished_{false};
};

// Reads a whole file; false when it cannot be read.
bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& data);

}  // namespace plat
