#include <gtest/gtest.h>

#include <string>

#include "engine/sound/midi_stream.h"
#include "engine/sound/music_tracks.h"
#include "engine/sound/music_fakes.h"
#include "support/headless.h"

namespace {

uint32_t Word(const std::vector<uint8_t>& b, size_t at) {
  return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}

// The seconds from the first to the last event the stream player queues.
double PlayedSeconds(const k3test::StreamLog& log) {
  double seconds = 0;
  double tempo = 500000;
  for (const auto& buffer : log.buffers) {
    for (size_t at = 0; at + 12 <= buffer.size();) {
      const uint32_t event = Word(buffer, at + 8);
      seconds += Word(buffer, at) * tempo / 1e6 / log.division;
      if ((event >> 24) == plat::kMevtTempo) tempo = event & 0xFFFFFF;
      at += 12 + ((event & plat::kMevtFLong) ? (((event & 0xFFFFFF) + 3) & ~3u) : 0);
    }
  }
  return seconds;
}

class MusicFiles : public k3test::HeadlessTest {};

// The watchdog restarts a piece once the track table's length has passed, so
// every generated piece must play that long, through the game's own player.
TEST_F(MusicFiles, EveryGeneratedPieceLastsWhatTheTrackTableSays) {
  const std::string game = std::string(K3_BINARY_DIR) + "/game/";
  const char* folders[] = {"MidiGS", "MidiXG", "MidiGM"};
  for (int track = 1; track <= kMusicTrackCount; ++track) {
    const TMusicTrack& entry = *MusicTrack(track);
    for (int format = 1; format <= 3; ++format) {
      auto log = std::make_shared<k3test::StreamLog>();
      k3test::UseRecordingStreamDevices(log);
      const std::string path = game + folders[format - 1] + "/" + entry.Title + ".MID";
      TMidiStream player;
      ASSERT_TRUE(player.Open(path)) << path;
      EXPECT_EQ(player.MidiFormat(), 0);
      player.Play();
      for (size_t n = 0; n < log->buffers.size() + 1 && n < 10000; ++n) log->FinishBuffer();
      // The last notes end a moment before the end of the track.
      EXPECT_NEAR(PlayedSeconds(*log), MusicTrackSeconds(entry, format), 0.25) << path;
    }
  }
  plat::SetMidiStreamDeviceFactory(nullptr);
}

}  // namespace
