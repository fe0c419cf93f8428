#pragma once
#include <mutex>
#include <vector>

namespace plat {

// Everything the game hears is 44.1 kHz interleaved stereo float.
inline constexpr int kMixRate = 44100;
inline constexpr int kMixBlockFrames = 512;

// Something that adds its sound into the mix. Called on the audio thread with
// the mixer's lock held: no allocation, no waiting.
class AudioSource {
 public:
  virtual ~AudioSource() = default;
  virtual void MixInto(float* stereo, int frames) = 0;
};

// One SDL audio callback mixing every source. Until the real output is opened
// (only under a windowed backend) the mixer is device-less: nothing renders
// unless someone calls Render, which is what tests do.
class AudioMixer {
 public:
  AudioMixer();
  AudioMixer(const AudioMixer&) = delete;
  AudioMixer& operator=(const AudioMixer&) = delete;

  void Add(AudioSource* source);
  // After Remove returns the source is no longer called and may be destroyed.
  void Remove(AudioSource* source);

  // Renders `frames` stereo frames of the mix into `out` (overwriting it).
  void Render(float* out, int frames);

  // Opens the sound card when the game runs in a real window; a failure is
  // logged once and the game goes on in silence.
  void EnsureOutput();
  bool OutputOpen() const { return device_ != 0; }

 private:
  std::mutex mutex_;
  std::vector<AudioSource*> sources_;
  unsigned device_ = 0;
  bool output_tried_ = false;
};

// The game's one mixer. It lives until the process ends, so the audio thread
// never meets a destroyed mixer during shut-down.
AudioMixer& Mixer();

}  // namespace plat
