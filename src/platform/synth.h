#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/audio_mixer.h"

namespace plat {

// How the synth reads bank selects: the three kinds of music file the game
// ships are written for different sound modules.
enum class MidiBankMode { GS, XG, GM };

// Where the General MIDI soundfont is looked for, in this order: the
// KORVEN3_SOUNDFONT environment setting, FluidSynth's own default soundfont,
// /usr/share/sounds/sf2/default-GM.sf2, /usr/share/sounds/sf3/default-GM.sf3.
std::vector<std::string> SoundFontCandidates();
// The first candidate that is a readable file, or "" when none is.
std::string FindSoundFont(const std::vector<std::string>& candidates);

// A FluidSynth instance with its soundfont loaded once. Without a soundfont it
// still takes every message and plays silence, so nothing above it changes.
// Every call is safe from any thread.
class Synth : public AudioSource {
 public:
  class FilePlayer;

  explicit Synth(const std::vector<std::string>& soundfont_candidates, MidiBankMode mode = MidiBankMode::GS,
                 int sample_rate = kMixRate);
  ~Synth() override;
  Synth(const Synth&) = delete;
  Synth& operator=(const Synth&) = delete;

  bool HasSoundFont() const { return !soundfont_.empty(); }
  const std::string& SoundFontPath() const { return soundfont_; }

  // A channel message: status in bits 0-7, data bytes in bits 8-15 and 16-23.
  void ShortMessage(uint32_t message);
  // A system-exclusive message, with or without its F0 and F7 framing.
  void LongMessage(const uint8_t* data, size_t size);
  // Every sounding note stops at once.
  void Silence();

  // Changes how bank selects are read. FluidSynth takes this only when a
  // synth is made, so the synth is rebuilt around the soundfont already
  // loaded; refused (false) while a file player is attached to it.
  bool SetBankMode(MidiBankMode mode);
  MidiBankMode BankMode() const;

  // Adds `frames` interleaved stereo frames of the synth's output to `out`.
  void MixInto(float* out, int frames) override;

  // A Standard MIDI File played by FluidSynth's own player, timed by the
  // samples this synth renders (so it advances exactly as fast as the output).
  std::unique_ptr<FilePlayer> NewFilePlayer(std::vector<uint8_t> smf);

 private:
  struct Engine;
  void BuildEngine(MidiBankMode mode);

  mutable std::mutex mutex_;
  std::unique_ptr<Engine> engine_;
  std::string soundfont_;
  int sample_rate_;
  int attached_players_ = 0;
  std::vector<float> scratch_;
};

class Synth::FilePlayer {
 public:
  ~FilePlayer();
  FilePlayer(const FilePlayer&) = delete;
  FilePlayer& operator=(const FilePlayer&) = delete;
  bool Play();
  void Stop();
  bool Playing() const;

 private:
  friend class Synth;
  FilePlayer(Synth& synth, std::vector<uint8_t> smf);
  Synth& synth_;
  void* player_ = nullptr;  // fluid_player_t, created with the synth's lock held
  std::vector<uint8_t> smf_;
  bool loaded_ = false;
  bool started_ = false;
};

// The game's one synth: made and fed to the mixer on first use, then kept for
// the rest of the run.
Synth& SharedSynth();

// The bank mode the music code wants for the next piece; the media interface
// and the MIDI stream device apply it when they open.
void SetMidiBankMode(MidiBankMode mode);
MidiBankMode RequestedMidiBankMode();

}  // namespace plat
