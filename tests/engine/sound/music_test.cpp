/*
 * Runs PlayMusic and the A10 watchdog against fake devices and a simulated clock, and checks the
 * commands sent, the Music state and the error box. The fixture installs a scripted media device
 * and a temporary game folder; the stream tests also install a recording stream device through the
 * factory. A test picks a format and audio mode with Use, starts a track, then lets time pass with
 * RunFor or calls A10Timer directly. Deadlines are compared with the simulated clock, so they must
 * match to the millisecond.
 */
#include <gtest/gtest.h>
#include <iconv.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "data/session_state.h"
#include "data/state.h"
#include "engine/ports.h"
#include "engine/sound/music.h"
#include "engine/sound/music_state.h"
#include "engine/timing/frame_clock.h"
#include "engine/timing/timing_state.h"
#include "engine/sound/music_fakes.h"
#include "platform/application.h"
#include "platform/game_dir.h"
#include "platform/synth.h"
#include "support/headless.h"

namespace {

using k3test::RecordingMedia;
using Commands = std::vector<std::string>;

class MusicTest : public k3test::HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    // The folders exist from the start because a missing one makes PlayMusic show the error box
    // and end the game, which the folder tests bring about by removing one.
    for (const char* f : {"MidiGS", "MidiXG", "MidiGM", "mp3"}) std::filesystem::create_directory(Folder(f));
    saved_dir_ = plat::GameDir();
    plat::SetGameDir(dir_.path());
    auto media = std::make_unique<RecordingMedia>();
    // Ownership moves to the platform on the next line, so a plain pointer is kept for scripting
    // answers and reading commands. It must not be used once TearDown has replaced the device.
    media_ = media.get();
    plat::ReplaceMediaDevice(std::move(media));
    Game.ScenarioVars[sv::MusicOn] = 1;
    // Besides the text, this notes whether the watchdog is on at the moment the box appears; a
    // check made after PlayMusic returns could not tell the order.
    ShellPort.ErrorBox = [this](const std::string& text) {
      boxes_.push_back(text);
      watchdog_on_at_box_ = A10().Enabled();
    };
    ShellPort.TerminateGame = [this] { ++terminations_; };
  }
  void TearDown() override {
    ResetMusicState();
    plat::SetMidiStreamDeviceFactory(nullptr);
    plat::ReplaceMediaDevice(nullptr);
    plat::SetGameDir(saved_dir_);
    // The port lambdas capture this fixture, so they have to go before it is destroyed.
    ClearShellPorts();
    HeadlessTest::TearDown();
  }
  std::string Folder(const char* name) const { return dir_.path() + "/" + name; }
  void Use(int format, int audio_mode) {
    Music.MusicFormat = format;
    Music.AudioMode = audio_mode;
  }
  // A piece already playing, as a previous PlayMusic leaves it.
  void AlreadyPlaying() {
    Music.MusicStopped = 0;
    Music.MusicFile = "Extreme.MID";
  }
  // Lets `ms` pass with the message loop running, so the watchdog ticks.
  void RunFor(uint32_t ms) {
    // Time moves in 100 ms steps with messages handled after each one, so a timer gets its turn
    // many times instead of once after the whole wait. A length that is no multiple of 100 is
    // rounded up: 250 gives three steps, 300 ms.
    for (uint32_t t = 0; t < ms; t += 100) {
      backend().Advance(100);
      plat::App().ProcessMessages();
    }
  }

  k3test::TempFolder dir_;
  std::string saved_dir_;
  RecordingMedia* media_ = nullptr;
  std::vector<std::string> boxes_;
  // Starts as true so that the EXPECT_FALSE checks also fail when no box was shown at all.
  bool watchdog_on_at_box_ = true;
  int terminations_ = 0;
};

// `length` is in milliseconds and is compared for tracks 1 to 28 alone. `repeats` covers two
// results at once: the watchdog is on, and MusicNoRepeat is 0.
struct StartCase {
  const char* name;
  int track;
  int format;
  int audio_mode;
  bool was_playing;
  Commands commands;
  int length;
  bool repeats;
};

class PlayMusicCommands : public MusicTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(PlayMusicCommands, SendsTheOldCommandListAndSetsTheLength) {
  const StartCase& c = GetParam();
  Use(c.format, c.audio_mode);
  if (c.was_playing) AlreadyPlaying();
  PlayMusic(c.track);
  EXPECT_EQ(media_->commands, c.commands);
  if (c.track >= 1 && c.track <= 28) {
    EXPECT_EQ(Music.MusicLength, c.length);
    EXPECT_EQ(Music.MusicStopped, 0);
    // Nothing advances the clock during the call, so the deadline is exact: 182000 ms after now
    // for XgFromSilence.
    EXPECT_EQ(Music.MusicRestartAt, now() + uint32_t(c.length));
    EXPECT_EQ(media_->folder, dir_.path() + "/" + (c.format == 4 ? "mp3" : c.format == 2 ? "MidiXG" : c.format == 3 ? "MidiGM" : "MidiGS"));
  } else {
    EXPECT_EQ(Music.MusicStopped, 1);
  }
  EXPECT_EQ(A10().Enabled(), c.repeats);
  EXPECT_EQ(Music.MusicNoRepeat, c.repeats ? 0 : 1);
}

const char* kStop = "stop midifile";
const char* kClose = "close midifile";
const char* kPlay = "play midifile";

// The same track has a length per format: track 5 lasts 182000 ms in format 2, 184000 in format 4
// and 180000 in format 3. Audio mode 2 sends no media commands for MIDI, but format 4 goes through
// the media device even then. Track 22 plays once, so its watchdog stays off.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlayMusicCommands,
    ::testing::Values(
        StartCase{"XgFromSilence", 5, 2, 1, false, {"open Intercep.MID type sequencer alias midifile", kPlay}, 182000, true},
        StartCase{"Mp3OverAPiece", 5, 4, 1, true,
                  {kStop, kClose, "open Intercep.mp3 type MPEGVideo alias midifile", kPlay}, 184000, true},
        StartCase{"Mp3IgnoresStreamMode", 5, 4, 2, false, {"open Intercep.mp3 type MPEGVideo alias midifile", kPlay},
                  184000, true},
        StartCase{"GmIntercept", 5, 3, 1, true, {kStop, kClose, "open Intercep.MID type sequencer alias midifile", kPlay},
                  180000, true},
        StartCase{"GmD", 8, 3, 1, false, {"open D.MID type sequencer alias midifile", kPlay}, 83000, true},
        StartCase{"GsD", 8, 1, 0, false, {"open D.MID type sequencer alias midifile", kPlay}, 115000, true},
        StartCase{"OvertureOnce", 22, 1, 1, false, {"open overture.MID type sequencer alias midifile", kPlay}, 280000,
                  false},
        StartCase{"TrackZeroStops", 0, 1, 1, true, {kStop, kClose}, 0, false},
        StartCase{"TrackOutsideStops", 29, 4, 1, true, {kStop, kClose}, 0, false},
        StartCase{"TrackZeroWhenStopped", 0, 1, 1, false, {}, 0, false},
        StartCase{"StreamModeSendsNothing", 0, 2, 2, true, {}, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MusicTest, MusicOffChangesNothingNotEvenARunningPiece) {
  Use(1, 1);
  AlreadyPlaying();
  Music.MusicLength = 171000;
  Music.MusicNoRepeat = 1;
  // AlreadyPlaying does not touch the watchdog, so it is turned on here to show that PlayMusic
  // leaves it on.
  A10().SetEnabled(true);
  Game.ScenarioVars[sv::MusicOn] = 0;
  PlayMusic(3);
  EXPECT_TRUE(media_->commands.empty());
  EXPECT_EQ(Music.MusicFile, "Extreme.MID");
  EXPECT_EQ(Music.MusicLength, 171000);
  EXPECT_EQ(Music.MusicStopped, 0);
  EXPECT_TRUE(A10().Enabled());
  EXPECT_EQ(Music.MusicNoRepeat, 0);  // cleared before the test of MusicOn
}

// A format of 99 clears MusicOn itself, so a later PlayMusic would also return without sending
// anything.
TEST_F(MusicTest, NoMusicFormatTurnsTheMusicOff) {
  Use(99, 1);
  PlayMusic(1);
  EXPECT_EQ(Game.ScenarioVars[sv::MusicOn], 0);
  EXPECT_TRUE(media_->commands.empty());
}

TEST_F(MusicTest, PlayThatCannotOpenIsRetriedByTheWatchdog) {
  Use(1, 1);
  bool open_fails = true;
  bool is_open = false;
  // The open command reports 0 even when it fails here; the failure shows through `is_open`, which
  // makes play and status answer 263. PlayMusic therefore learns of it from the play command.
  media_->respond = [&](const std::string& command, std::string* answer) -> uint32_t {
    if (command.rfind("open", 0) == 0) is_open = !open_fails;
    if (command.rfind("close", 0) == 0) is_open = false;
    if (command.rfind("play", 0) == 0) return is_open ? 0 : 263;
    if (command.rfind("status", 0) == 0) {
      if (!is_open) return 263;
      *answer = "playing";
    }
    return 0;
  };
  PlayMusic(4);
  // A deadline equal to now means the piece is already due, so the next watchdog tick tries again
  // instead of waiting out the 77 seconds.
  EXPECT_EQ(Music.MusicRestartAt, now());
  EXPECT_TRUE(A10().Enabled());
  EXPECT_EQ(Music.MusicNoRepeat, 0);

  media_->commands.clear();
  open_fails = false;
  RunFor(3000);
  // The first status fails with 263: nothing to stop or close.
  EXPECT_EQ(media_->commands,
            (Commands{"status midifile mode", "open Approach.MID type sequencer alias midifile", kPlay,
                      "status midifile mode"}));
  // The new deadline counts from the tick that got the piece playing, which falls on the last step
  // of the 3000 ms.
  EXPECT_EQ(Music.MusicRestartAt, now() + 77000);
}

TEST_F(MusicTest, PlayFailingOtherwiseIsNotRepeated) {
  Use(4, 1);
  // Code 275 is treated differently from the 263 of the test above: the piece is marked as not
  // repeating and the watchdog goes off, though MusicStopped stays 0.
  media_->respond = [](const std::string& command, std::string*) -> uint32_t {
    return command.rfind("play", 0) == 0 ? 275 : 0;
  };
  PlayMusic(1);
  EXPECT_EQ(Music.MusicNoRepeat, 1);
  EXPECT_FALSE(A10().Enabled());
  EXPECT_EQ(Music.MusicStopped, 0);
}

TEST_F(MusicTest, WatchdogRestartsAtTheEndAndRetriesUntilPlaying) {
  Use(2, 1);
  std::vector<std::string> states = {"stopped", "Stopped", "playing"};
  size_t status_calls = 0;
  media_->respond = [&](const std::string& command, std::string* answer) -> uint32_t {
    // The watchdog's first status asks about the old piece; the second about the restart.
    if (command.rfind("status", 0) == 0 && answer) {
      // Odd calls ask about the old piece and get "stopped". Even calls take the next entry of
      // `states`: call 2 reads index 0, call 4 index 1, call 6 index 2, and later ones stay at the
      // last entry.
      ++status_calls;
      *answer = status_calls % 2 == 1 ? "stopped" : states[std::min(status_calls / 2 - 1, states.size() - 1)];
    }
    return 0;
  };
  PlayMusic(4);  // Approach: 77 s
  const uint32_t started = now();
  media_->commands.clear();
  RunFor(75000);
  EXPECT_TRUE(media_->commands.empty()) << "restarted before the piece ended";

  RunFor(3000);  // the tick after the end
  // The watchdog's stop command ends in a space, unlike kStop as PlayMusic sends it. The lists are
  // compared as exact strings, so the space matters.
  const Commands restart{"status midifile mode", "stop midifile ", kClose,
                         "open Approach.MID type sequencer alias midifile", kPlay, "status midifile mode"};
  EXPECT_EQ(media_->commands, restart);
  // The deadline still lies 77000 ms after the first start: a restart that is not confirmed as
  // playing must not push it on, or the retry would come a whole piece later.
  EXPECT_EQ(plat::MsDiff(Music.MusicRestartAt, started), 77000) << "a restart that does not play stays due";

  media_->commands.clear();
  RunFor(3000);  // "Stopped" again: retried
  EXPECT_EQ(media_->commands, restart);
  media_->commands.clear();
  RunFor(3000);  // "playing" in lower case counts
  EXPECT_EQ(media_->commands, restart);
  EXPECT_EQ(Music.MusicRestartAt, now() + 77000);
  media_->commands.clear();
  // Several more ticks pass in 9000 ms, and none may even ask for the status while the new
  // deadline is ahead.
  RunFor(9000);
  EXPECT_TRUE(media_->commands.empty());
}

TEST_F(MusicTest, WatchdogStaysQuietWhenItHasNothingToDo) {
  Use(1, 1);
  struct Guard {
    const char* name;
    std::function<void()> set;
  };
  const std::vector<Guard> guards = {
      {"quitting", [] { Session.QuitRequested = 1; }},
      {"stopped", [] { Music.MusicStopped = 1; }},
      {"music off", [] { Game.ScenarioVars[sv::MusicOn] = 0; }},
      {"played once", [] { Music.MusicNoRepeat = 1; }},
      {"not yet due", [this] { Music.MusicRestartAt = now() + 1; }},
  };
  for (const Guard& g : guards) {
    PlayMusic(1);
    // Makes the piece due, so that the guard set next is the one thing that can keep the tick
    // quiet. The "not yet due" guard then moves the deadline just 1 ms ahead.
    Music.MusicRestartAt = now();
    g.set();
    media_->commands.clear();
    // Called directly rather than through the timer, so the guards inside the function are tested
    // whether or not A10 is enabled.
    A10Timer();
    EXPECT_TRUE(media_->commands.empty()) << g.name;
    Session.QuitRequested = 0;
    Music.MusicStopped = 0;
    Game.ScenarioVars[sv::MusicOn] = 1;
    Music.MusicNoRepeat = 0;
  }
}

std::string Cp932(const std::string& utf8) {
  iconv_t cd = iconv_open("CP932", "UTF-8");
  std::string out(utf8.size() * 2, '\0');
  char* in = const_cast<char*>(utf8.data());
  size_t in_left = utf8.size();
  char* o = out.data();
  size_t out_left = out.size();
  iconv(cd, &in, &in_left, &o, &out_left);
  iconv_close(cd);
  // Two output bytes were reserved per input byte, and iconv lowers `out_left` by what it writes.
  // One kana takes 3 bytes in UTF-8, so 6 are reserved, 2 written and 4 cut off here.
  out.resize(out.size() - out_left);
  return out;
}

TEST_F(MusicTest, MissingFolderShowsOneBoxAndEndsTheGameOnce) {
  Use(4, 1);
  std::filesystem::remove(Folder("mp3"));
  // Turned on beforehand so that the box handler can see whether PlayMusic switched it off first.
  // The second PlayMusic and the direct tick must then add no box and no second termination.
  A10().SetEnabled(true);
  PlayMusic(1);
  PlayMusic(2);
  A10Timer();
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0], Cp932("ファイルが足りません。\rインストールし直して下さい。"));
  EXPECT_FALSE(watchdog_on_at_box_) << "the watchdog must stop before the box shows";
  EXPECT_EQ(terminations_, 1);
  EXPECT_EQ(Music.MusicDisabled, 128);
  EXPECT_TRUE(media_->commands.empty());
}

TEST_F(MusicTest, FolderVanishingWhilePlayingStopsTheWatchdogFirst) {
  Use(3, 1);
  PlayMusic(1);  // 171 s
  std::filesystem::remove(Folder("MidiGM"));
  media_->commands.clear();
  // Runs past the 171 s end of the piece, so the watchdog finds the folder gone. The remaining
  // time would bring further boxes if it were still ticking.
  RunFor(180000);
  EXPECT_EQ(boxes_.size(), 1u);
  EXPECT_FALSE(watchdog_on_at_box_);
  EXPECT_EQ(terminations_, 1);
  EXPECT_FALSE(A10().Enabled());
  EXPECT_TRUE(media_->commands.empty()) << "no restart of a piece whose folder is gone";
}

// --- the stream way ---

void WriteSong(const std::string& path) {
  // One note, then the end of the track.
  const std::vector<uint8_t> smf = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96, 'M', 'T', 'r', 'k', 0, 0, 0, 12,
                                    0, 0x90, 60, 100, 96, 0x80, 60, 0, 0, 0xFF, 0x2F, 0};
  // The track holds 12 bytes: note on, note off after 96 ticks, and the end mark, 4 bytes each.
  // With 96 ticks to a quarter note, the note lasts one quarter. The temporary stream closes at
  // the end of the statement, so the file is complete when the function returns.
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(smf.data()), std::streamsize(smf.size()));
}

TEST_F(MusicTest, StreamWayOpensThePieceFromItsFolder) {
  auto log = std::make_shared<k3test::StreamLog>();
  k3test::UseRecordingStreamDevices(log);
  WriteSong(Folder("MidiXG") + "/Extreme.MID");
  Use(2, 2);
  PlayMusic(1);
  EXPECT_TRUE(media_->commands.empty());
  ASSERT_NE(Music.MidiStream, nullptr);
  EXPECT_TRUE(Music.MidiStream->Playing());
  EXPECT_EQ(log->buffers.size(), 1u);
  // The song written above is far shorter than 171 s; the deadline comes from the track table and
  // not from the file.
  EXPECT_EQ(Music.MusicRestartAt, now() + 171000);
  EXPECT_TRUE(A10().Enabled());
  EXPECT_EQ(plat::RequestedMidiBankMode(), plat::MidiBankMode::XG);

  PlayMusic(0);
  EXPECT_EQ(Music.MidiStream, nullptr);
  EXPECT_EQ(log->devices_closed, 1);
  EXPECT_EQ(Music.MusicStopped, 1);
}

TEST_F(MusicTest, StreamPieceThatDoesNotPlayIsRetriedAndFreedOnce) {
  auto log = std::make_shared<k3test::StreamLog>();
  k3test::UseRecordingStreamDevices(log);
  Use(1, 2);
  PlayMusic(2);  // no such file yet
  // The player object stays in place after the failed open, so a null check alone does not tell
  // whether music is playing; Playing() does.
  ASSERT_NE(Music.MidiStream, nullptr);
  EXPECT_FALSE(Music.MidiStream->Playing());
  EXPECT_EQ(Music.MusicRestartAt, now());

  // With the file now there, the next tick replaces the failed player by one that plays, and the
  // deadline moves to a full 164 s from that tick.
  WriteSong(Folder("MidiGS") + "/peaceful.MID");
  RunFor(3000);
  ASSERT_NE(Music.MidiStream, nullptr);
  EXPECT_TRUE(Music.MidiStream->Playing());
  EXPECT_EQ(Music.MusicRestartAt, now() + 164000);
  // Each player closed its device exactly once; the failed one as it failed.
  PlayMusic(0);
  EXPECT_EQ(log->devices_closed, 2);
  EXPECT_EQ(Music.MidiStream, nullptr);
}

}  // namespace
