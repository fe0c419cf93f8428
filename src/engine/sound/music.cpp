/*
 * Plays a numbered piece and restarts it by the clock, not by any end signal from the player.
 * PlayMusic turns a track number into a file name and a length in Music, then hands over to the
 * media interface or the stream player. Both paths store in MusicRestartAt when the piece will be
 * over and start the watchdog, whose tick takes the matching restart path once that moment has
 * passed. CheckMusicFolder has to run before each open, and its callers test Disabled() straight
 * afterwards because it reports failure only through MusicDisabled.
 */
#include "engine/sound/music.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "data/session_state.h"
#include "data/state.h"
#include "engine/ports.h"
#include "engine/sound/music_state.h"
#include "engine/sound/music_tracks.h"
#include "engine/timing/frame_clock.h"
#include "engine/timing/timing_state.h"
#include "platform/backend.h"
#include "platform/encoding.h"
#include "platform/game_dir.h"
#include "platform/mci.h"
#include "platform/synth.h"

const std::string& MusicFolderMissingText() {
  static const std::string text = plat::Utf8ToCp932("ファイルが足りません。\rインストールし直して下さい。");
  return text;
}

namespace {

// The open's own result is not looked at; an open that failed shows up as this result from the
// play or status command that follows.
constexpr int kMciAliasNotOpen = 263;
constexpr uint32_t kWatchdogInterval = 3000;

// Relies on GS, XG and GM being the consecutive values 1 to 3; 0 (settings not read) and 99 (no
// music) fall outside.
bool MidiFormat(int format) { return format >= MusicGS && format <= MusicGM; }
bool PlayableFormat(int format) { return MidiFormat(format) || format == MusicMp3; }

// The media interface plays mp3 always and MIDI unless the stream player is chosen.
bool MciWay() { return Music.MusicFormat == MusicMp3 || Music.AudioMode != kAudioStream; }

// An empty name would make the folder check look at the game folder itself, which is why PlayMusic
// turns unplayable formats away before that check.
const char* FolderName(int format) {
  switch (format) {
    case MusicGS: return "MidiGS";
    case MusicXG: return "MidiXG";
    case MusicGM: return "MidiGM";
    case MusicMp3: return "mp3";
    default: return "";
  }
}

// The name carries no path: it is found through the current folder that CheckMusicFolder hands to
// the media interface. Track 2 in GS gives "open peaceful.MID type sequencer alias midifile".
std::string OpenCommand() {
  const char* type = Music.MusicFormat == MusicMp3 ? " type MPEGVideo" : " type sequencer";
  return "open " + Music.MusicFile + type + " alias midifile";
}

// The synth reads bank selects the way the chosen files are written.
void SelectBankMode() {
  switch (Music.MusicFormat) {
    case MusicGS: plat::SetMidiBankMode(plat::MidiBankMode::GS); break;
    case MusicXG: plat::SetMidiBankMode(plat::MidiBankMode::XG); break;
    case MusicGM: plat::SetMidiBankMode(plat::MidiBankMode::GM); break;
    default: break;
  }
}

// For a piece that is not repeated the timer stays as PlayMusic left it, switched off.
// MusicNoRepeat must therefore be final before this call.
void StartWatchdog() {
  A10().SetInterval(kWatchdogInterval);
  if (Music.MusicNoRepeat != 1) A10().SetEnabled(true);
}

bool Disabled() { return Music.MusicDisabled == 128; }

// A fresh stream player for the current piece, opened and started.
void StartStreamPlayer() {
  Music.MidiStream = std::make_unique<TMidiStream>();
  CheckMusicFolder();
  if (Disabled()) return;
  Music.MidiStream->Open(Music.MusicFolder + "/" + Music.MusicFile);
  Music.MidiStream->Play();
}

bool StreamPlaying() { return Music.MidiStream && Music.MidiStream->Playing(); }

// An empty file name means stop. MusicStopped keeps the stop and close commands from being sent
// again when nothing is open.
void PlayThroughMci() {
  if (Music.MusicFile.empty()) {
    if (Music.MusicStopped != 1) {
      MciSend("stop midifile");
      MciSend("close midifile");
      Music.MusicStopped = 1;
    }
    return;
  }
  // The alias is the same for every piece, so the old one must be closed before it can be opened
  // again.
  if (Music.MusicStopped == 0) {
    MciSend("stop midifile");
    MciSend("close midifile");
    PumpMessages();
  }
  CheckMusicFolder();
  if (Disabled()) return;
  MciSend(OpenCommand());
  const uint32_t result = MciSend("play midifile");
  PumpMessages();
  Music.MusicRestartAt = plat::NowMs() + uint32_t(Music.MusicLength);
  if (result == kMciAliasNotOpen) {
    Music.MusicRestartAt = plat::NowMs();  // the watchdog's next tick tries again
  } else if (result != 0) {
    // Any other error gives the piece up: with this flag set, StartWatchdog below does not enable
    // the timer.
    Music.MusicNoRepeat = 1;
  }
  Music.MusicStopped = 0;
  StartWatchdog();
}

void PlayThroughStream() {
  if (Music.MusicFile.empty()) {
    if (Music.MusicStopped != 1) {
      Music.MidiStream.reset();
      Music.MusicStopped = 1;
    }
    return;
  }
  // Freed first, because assigning over it would construct the second player while the old one
  // still exists.
  Music.MidiStream.reset();
  StartStreamPlayer();
  if (Disabled()) return;
  Music.MusicRestartAt = plat::NowMs() + uint32_t(Music.MusicLength);
  // A player that did not start is due at once, so the watchdog retries it on its next tick
  // instead of waiting out the whole length.
  if (!StreamPlaying()) Music.MusicRestartAt = plat::NowMs();
  Music.MusicStopped = 0;
  StartWatchdog();
}

// MusicRestartAt moves forward only when the device reports that it plays. Otherwise it stays in
// the past and each further tick tries again.
void RestartThroughMci() {
  CheckMusicFolder();
  if (Disabled()) return;
  std::string mode;
  // The query serves as a test of whether the alias exists; only then is there something to close.
  if (MciSend("status midifile mode", &mode) != kMciAliasNotOpen) {
    MciSend("stop midifile ");
    MciSend("close midifile");
  }
  MciSend(OpenCommand());
  MciSend("play midifile");
  // Cleared so that the first query's answer cannot pass for the second's.
  mode.clear();
  MciSend("status midifile mode", &mode);
  std::string head = mode.substr(0, 7);
  std::transform(head.begin(), head.end(), head.begin(), [](unsigned char c) { return char(std::toupper(c)); });
  if (head == "PLAYING") Music.MusicRestartAt = plat::NowMs() + uint32_t(Music.MusicLength);
}

void RestartThroughStream() {
  Music.MidiStream.reset();
  StartStreamPlayer();
  if (Disabled()) return;
  if (StreamPlaying()) Music.MusicRestartAt = plat::NowMs() + uint32_t(Music.MusicLength);
}

}  // namespace

// Interval and handler are set once, on the first call, so callers in other files do not depend on
// the order in which globals are initialised.
plat::Timer& A10() {
  static plat::Timer timer;
  static const bool wired = [] {
    timer.SetInterval(kWatchdogInterval);
    timer.OnTimer = A10Timer;
    return true;
  }();
  (void)wired;
  return timer;
}

uint32_t MciSend(const std::string& command, std::string* answer) {
  const uint32_t result = plat::Media().SendString(command, answer);
  if (answer && answer->size() > 14) answer->resize(14);
  return result;
}

void CheckMusicFolder() {
  if (Disabled()) return;
  const std::string folder = plat::GameDir() + "/" + FolderName(Music.MusicFormat);
  std::error_code error;
  // The error_code overload does not throw; a path that cannot be examined counts as missing.
  if (!std::filesystem::is_directory(folder, error)) {
    // Disabled before the box, so that nothing run while it is up asks again.
    A10().SetEnabled(false);
    Music.MusicDisabled = 128;
    Music.MusicFolder = folder;
    ShowErrorBox(MusicFolderMissingText());
    TerminateGame();
    return;
  }
  Music.MusicFolder = folder;
  plat::Media().SetCurrentFolder(folder);
}

void PlayMusic(int track) {
  int& music_on = Game.ScenarioVars[sv::MusicOn];
  // Choosing no music clears the scenario variable itself, not just this call's playback.
  if (Music.MusicFormat == MusicNone) music_on = 0;
  Music.MusicNoRepeat = 0;
  if (music_on == 0) return;

  // Off while the fields below change, so that no tick restarts a half-described piece.
  // StartWatchdog switches it on again.
  A10().SetEnabled(false);
  Music.MusicFile.clear();
  Music.MusicLength = 0;
  const TMusicTrack* entry = MusicTrack(track);
  // An unknown track leaves the file name empty, which the play functions take as a request to
  // stop.
  if (!entry || entry->PlayedOnce) Music.MusicNoRepeat = 1;
  if (entry) {
    // Seconds become milliseconds: track 5 in XG lasts 182 s, so 182000. As mp3 it takes the same
    // 182 s plus the margin below, 184000.
    Music.MusicLength = MusicTrackSeconds(*entry, Music.MusicFormat) * 1000;
    Music.MusicFile = entry->Title;
    if (MidiFormat(Music.MusicFormat)) Music.MusicFile += ".MID";
    if (Music.MusicFormat == MusicMp3) {
      Music.MusicFile += ".mp3";
      Music.MusicLength += 2000;
    }
  }
  // No folder answers to a format the settings never give.
  if (!PlayableFormat(Music.MusicFormat)) return;

  CheckMusicFolder();
  if (Disabled()) return;
  SelectBankMode();
  if (MciWay()) {
    PlayThroughMci();
  } else {
    PlayThroughStream();
  }
}

// Does nothing while the music is stopped, switched off or not to be repeated.
void A10Timer() {
  if (Session.QuitRequested == 1 || Music.MusicStopped == 1) return;
  if (Game.ScenarioVars[sv::MusicOn] == 0 || Music.MusicNoRepeat == 1) return;
  // Negative while the end is still ahead. As ticks come every 3000 ms, a restart can follow the
  // computed end by about that long.
  if (plat::MsDiff(plat::NowMs(), Music.MusicRestartAt) < 0) return;
  SelectBankMode();
  if (MciWay()) {
    RestartThroughMci();
  } else {
    RestartThroughStream();
  }
}
