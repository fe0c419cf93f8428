#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/sound/midi_stream.h"

// `TMusicFormat`: which of the four music folders the pieces come from.
enum TMusicFormat : int {
  MusicGS = 1,
  MusicXG = 2,
  MusicGM = 3,
  MusicMp3 = 4,
  MusicNone = 99,
};

// `AudioMode` values: how the MIDI formats are played (mp3 always goes
// through the media interface).
inline constexpr int kAudioMci = 1;
inline constexpr int kAudioStream = 2;

// The music playback state. `MusicOn` lives in the scenario variables
// (sv::MusicOn), so that it travels with the saves.
struct MusicState {
  int MusicFormat = 0;  // TMusicFormat; 0 until the settings are read
  int AudioMode = 0;
  std::string MusicFile;        // the current piece's bare file name, empty = none
  int MusicLength = 0;          // ms
  uint32_t MusicRestartAt = 0;  // clock reading at which the watchdog restarts the piece
  int MusicNoRepeat = 0;        // 1 = the piece is not restarted
  int MusicStopped = 1;         // 1 = nothing is open or playing
  int MusicDisabled = 0;        // 128 = the music folder is missing, no further attempts
  std::unique_ptr<TMidiStream> MidiStream;  // the stream player of the current piece
  // The folder the pieces are opened from: the one the last folder check
  // found. Held here instead of changing the process's working directory.
  std::string MusicFolder;
};

extern MusicState Music;

// Back to the start values: the player freed, the watchdog off.
void ResetMusicState();
