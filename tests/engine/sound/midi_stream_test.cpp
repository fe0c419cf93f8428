/*
 * Builds small MIDI files in memory, writes them to a temporary folder and plays them through
 * TMidiStream. In most tests a recording device takes the place of the real one: its log keeps the
 * queued buffers and the calls, and FinishBuffer stands for the device having played a buffer,
 * which sets off the refill. Records turns a buffer back into comparable entries. Direct checks of
 * the parsing helpers follow, and then a race between closing and refilling on the real device
 * with a clock that doesn't wait.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/sound/midi_stream.h"
#include "engine/sound/midi_util.h"
#include "engine/sound/music_fakes.h"
#include "platform/midi_stream_device.h"
#include "support/headless.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Puts a 22-byte head before the track: 14 bytes of MThd chunk with one track and division 0x01E0
// = 480, then 8 bytes of MTrk chunk head. Numbers are written high byte first, as the format
// wants.
Bytes Smf(const Bytes& track, int format = 0, uint32_t declared_track_length = 0xFFFFFFFF) {
  // 0xFFFFFFFF stands for the true size of the track; another value goes into the file as it is,
  // so a test can declare a wrong length.
  const uint32_t length = declared_track_length == 0xFFFFFFFF ? uint32_t(track.size()) : declared_track_length;
  const uint8_t head[] = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, uint8_t(format), 0, 1, 0x01, 0xE0, 'M', 'T', 'r', 'k',
                          uint8_t(length >> 24), uint8_t(length >> 16), uint8_t(length >> 8), uint8_t(length)};
  Bytes smf(sizeof head + track.size());
  std::copy(std::begin(head), std::end(head), smf.begin());
  std::copy(track.begin(), track.end(), smf.begin() + sizeof head);
  return smf;
}

// One stream event without its stream id, which Records checks and drops. The data stays empty for
// a short event and includes the padding for a long one.
struct Record {
  uint32_t delta;
  uint32_t event;
  Bytes data;
  bool operator==(const Record&) const = default;
};

// Stream records are low byte first, unlike the numbers in the file. The caller must make sure
// that four bytes are there.
uint32_t Word(const Bytes& b, size_t at) {
  return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}

// Walks the buffer by record size, since long events vary in length. A record begins with 12
// bytes: delta time, stream id and event word.
std::vector<Record> Records(const Bytes& buffer) {
  std::vector<Record> out;
  for (size_t at = 0; at + 12 <= buffer.size();) {
    EXPECT_EQ(Word(buffer, at + 4), 0u) << "stream id";
    Record r{Word(buffer, at), Word(buffer, at + 8), {}};
    size_t size = 12;
    if (r.event & plat::kMevtFLong) {
      // The low 24 bits give the data length without padding, but the next record starts on a
      // multiple of four: 6 bytes take 8, so that record fills 20.
      const uint32_t padded = ((r.event & 0xFFFFFF) + 3) & ~3u;
      r.data.assign(buffer.begin() + long(at + 12), buffer.begin() + long(at + 12 + padded));
      size += padded;
    }
    out.push_back(r);
    at += size;
  }
  return out;
}

// Closing a player pumps messages, so the players run on the headless machine.
class MidiStreamTest : public k3test::HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    k3test::UseRecordingStreamDevices(log_);
  }
  void TearDown() override {
    // The factory is global, so it is put back before the next test can open a device that writes
    // to this log.
    plat::SetMidiStreamDeviceFactory(nullptr);
    HeadlessTest::TearDown();
  }
  // Each call overwrites the same file. The temporary stream closes at the end of its statement,
  // so the data is on disk before the path is returned.
  std::string Write(const Bytes& smf) {
    const std::string path = dir_.path() + "/song.mid";
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(smf.data()), std::streamsize(smf.size()));
    return path;
  }
  std::vector<Record> Buffer(size_t i) const { return Records(log_->buffers.at(i)); }

  k3test::TempFolder dir_;
  std::shared_ptr<k3test::StreamLog> log_ = std::make_shared<k3test::StreamLog>();
};

TEST_F(MidiStreamTest, RunningStatusSysexAndTempoBecomeStreamRecords) {
  const Bytes track = {
      0x00, 0x90, 0x3C, 0x64,                          // note on
      0x10, 0x3E, 0x50,                                // running status: another note on
      0x08, 0xF0, 0x05, 0x7E, 0x7F, 0x09, 0x01, 0xF7,  // GM on: F0 + 5 bytes = 6, padded to 8
      0x00, 0xF7, 0x02, 0xF8, 0xFA,                    // an escape: its 2 bytes alone
      0x04, 0xFF, 0x01, 0x02, 'h', 'i',                // a text event: skipped, its delta kept
      0x03, 0xFF, 0x51, 0x03, 0x0F, 0x42, 0x40,        // tempo 1000000
      0x02, 0xC1, 0x05,                                // program change: one data byte
      0x00, 0xFF, 0x2F, 0x00,
  };
  TMidiStream player;
  ASSERT_TRUE(player.Open(Write(Smf(track))));
  ASSERT_EQ(log_->buffers.size(), 1u);
  // A short event has its status in the low byte: 90 3C 64 becomes 0x00643C90. The skipped text
  // event's delta 4 is added to the tempo's 3, giving 7. The tempo record has 01 in its top byte
  // above 0x0F4240 = 1000000.
  const std::vector<Record> expected = {
      {0x00, 0x00643C90, {}},
      {0x10, 0x00503E90, {}},
      {0x08, plat::kMevtFLong | 6, {0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7, 0, 0}},
      {0x00, plat::kMevtFLong | 2, {0xF8, 0xFA, 0, 0}},
      {0x07, 0x010F4240, {}},
      {0x02, 0x000005C1, {}},
  };
  EXPECT_EQ(Buffer(0), expected);
  // The player already knows the new tempo, since Open converted the whole track; the device gets
  // it later, through the record in the stream.
  EXPECT_EQ(player.Tempo(), 1000000u);
  EXPECT_EQ(log_->tempo, 500000u) << "the stream starts at the default tempo";
  EXPECT_EQ(log_->division, 480u);
  // Open queues the first buffer but leaves the stream stopped; Play is what restarts it.
  EXPECT_FALSE(log_->Called("restart"));
  player.Play();
  EXPECT_TRUE(player.Playing());
  EXPECT_TRUE(log_->Called("restart"));
}

TEST_F(MidiStreamTest, AFullBufferLeavesThePendingEventForTheNext) {
  Bytes track = {0x01, 0x90, 0x40, 0x40};
  // With the first event this makes 833 records of 12 bytes, 9996 in all. One more would end at
  // 10008.
  for (int i = 1; i < 833; ++i) track.insert(track.end(), {0x01, 0x40, 0x40});  // running status
  // The 834th event has its own status byte and a longer delta time.
  track.insert(track.end(), {0x07, 0x80, 0x40, 0x00});
  // Shows that the status 80 of the held-back event is still the running status in the next
  // buffer: 41 00 must become 0x00004180.
  track.insert(track.end(), {0x02, 0x41, 0x00});  // running status of the note off
  track.insert(track.end(), {0x00, 0xFF, 0x2F, 0x00});
  TMidiStream player;
  ASSERT_TRUE(player.Open(Write(Smf(track))));
  player.Play();
  ASSERT_EQ(log_->buffers.size(), 1u);
  EXPECT_EQ(log_->buffers[0].size(), 833u * 12) << "833 records, the last one starting at 9984";

  log_->FinishBuffer();  // the device played it; the refill follows
  ASSERT_EQ(log_->buffers.size(), 2u);
  // The held-back event appears once, with its own delta of 7, so it is neither lost nor read
  // twice at the change of buffers.
  const std::vector<Record> expected = {{0x07, 0x00004080, {}}, {0x02, 0x00004180, {}}};
  EXPECT_EQ(Buffer(1), expected);

  log_->FinishBuffer();
  EXPECT_EQ(log_->buffers.size(), 2u) << "nothing is queued after the end of the track";
}

TEST_F(MidiStreamTest, ASysexThatDoesNotFitTheNextBufferWaitsForIt) {
  Bytes track;
  for (int i = 0; i < 830; ++i) track.insert(track.end(), {0x00, 0x90, 0x40, 0x40});
  // 830 records use 9960 bytes; a sysex of 40 bytes would cross the line.
  track.insert(track.end(), {0x05, 0xF0, 39});
  // 38 bytes and the closing F7 make the 39 declared. With F0 in front the data is 40 bytes, which
  // needs no padding, so the record takes 52 and would end at 10012.
  for (int i = 0; i < 38; ++i) track.push_back(0x10);
  track.push_back(0xF7);
  track.insert(track.end(), {0x00, 0xFF, 0x2F, 0x00});
  TMidiStream player;
  ASSERT_TRUE(player.Open(Write(Smf(track))));
  player.Play();
  EXPECT_EQ(log_->buffers[0].size(), 830u * 12);
  log_->FinishBuffer();
  ASSERT_EQ(log_->buffers.size(), 2u);
  const std::vector<Record> second = Buffer(1);
  ASSERT_EQ(second.size(), 1u);
  // The delta must wait together with its sysex and not be spent on the buffer that was too full.
  EXPECT_EQ(second[0].delta, 5u);
  EXPECT_EQ(second[0].event, plat::kMevtFLong | 40);
}

TEST_F(MidiStreamTest, ASysexTooLargeForAnyBufferIsSkipped) {
  Bytes track(4 + 10000, 0x01);  // a sysex of 10000 data bytes
  track[0] = 0x03;
  track[1] = 0xF0;
  // The length in seven-bit groups: CE 10 is 78 * 128 + 16 = 10000.
  track[2] = 0xCE;
  track[3] = 0x10;
  track.back() = 0xF7;
  track.insert(track.end(), {0x04, 0x90, 0x3C, 0x64, 0x00, 0xFF, 0x2F, 0x00});
  TMidiStream player;
  ASSERT_TRUE(player.Open(Write(Smf(track))));
  ASSERT_EQ(log_->buffers.size(), 1u);
  // The skipped sysex leaves its delta behind: 3 + 4 = 7, so the note still sounds at the right
  // time.
  const std::vector<Record> expected = {{0x07, 0x00643C90, {}}};
  EXPECT_EQ(Buffer(0), expected);
}

TEST_F(MidiStreamTest, TheTrackEndsWhereItsDataEnds) {
  struct Case {
    const char* name;
    Bytes tail;
  };
  // The track chunk's length is true in these cases; it is the last event that runs out. The meta
  // event declares 127 bytes and the sysex 64, with one present, and 0x81 announces a further
  // delta byte that never comes.
  const std::vector<Case> cases = {
      {"no end-of-track event", {}},
      {"a meta length past the track", {0x00, 0xFF, 0x01, 0x7F, 'x'}},
      {"a sysex length past the track", {0x00, 0xF0, 0x40, 0x01}},
      {"data bytes cut off", {0x00, 0x90, 0x3C}},
      {"a delta time cut off", {0x81}},
  };
  for (const Case& c : cases) {
    // The log outlives each player, so the buffers of the case before must go or the counts would
    // add up.
    log_->buffers.clear();
    Bytes track = {0x00, 0x90, 0x3C, 0x64};
    track.insert(track.end(), c.tail.begin(), c.tail.end());
    TMidiStream player;
    ASSERT_TRUE(player.Open(Write(Smf(track)))) << c.name;
    player.Play();
    ASSERT_EQ(log_->buffers.size(), 1u) << c.name;
    // The good note before the broken tail must still be played, and nothing may be made of the
    // tail.
    EXPECT_EQ(Buffer(0).size(), 1u) << c.name;
    log_->FinishBuffer();
    EXPECT_EQ(log_->buffers.size(), 1u) << c.name;
  }
}

TEST_F(MidiStreamTest, RefusedFilesNeverReachTheDevicesPlayingState) {
  const Bytes notes = {0x00, 0x90, 0x3C, 0x64, 0x00, 0xFF, 0x2F, 0x00};
  Bytes not_midi = Smf(notes);
  not_midi[0] = 'R';
  // Declares 9 bytes for a track of 8, so the file ends before its track does.
  Bytes short_file = Smf(notes, 0, uint32_t(notes.size() + 1));
  struct Case {
    const char* name;
    Bytes file;
  };
  for (const Case& c : std::vector<Case>{{"format 1", Smf(notes, 1)}, {"not MThd", not_midi}, {"too short", short_file}}) {
    log_->calls.clear();
    log_->buffers.clear();
    TMidiStream player;
    EXPECT_FALSE(player.Open(Write(c.file))) << c.name;
    // Play after a failed Open must do nothing: no buffer goes out and the stream isn't restarted.
    player.Play();
    EXPECT_FALSE(player.Playing()) << c.name;
    EXPECT_FALSE(log_->Called("out")) << c.name;
    EXPECT_FALSE(log_->Called("restart")) << c.name;
    EXPECT_TRUE(log_->Called("close")) << c.name << ": the device is not left open";
  }
  TMidiStream player;
  EXPECT_FALSE(player.Open(dir_.path() + "/missing.mid"));
}

TEST_F(MidiStreamTest, FailingStreamCallsMakeOpenFail) {
  const Bytes smf = Smf({0x00, 0x90, 0x3C, 0x64, 0x00, 0xFF, 0x2F, 0x00});
  log_->open_result = plat::kMmAllocated;
  TMidiStream a;
  EXPECT_FALSE(a.Open(Write(smf)));
  // The first failure is taken back so that the second player gets past opening the device and
  // fails on queueing its buffer.
  log_->open_result = plat::kMmNoError;
  log_->out_result = plat::kMmInvalidHandle;
  TMidiStream b;
  EXPECT_FALSE(b.Open(Write(smf)));
  b.Play();
  EXPECT_FALSE(b.Playing());
}

TEST_F(MidiStreamTest, CloseStopsRefillsBeforeHandingBuffersBack) {
  Bytes track;
  // 2000 events need more than one buffer of 833 records, so a refill during Close would have
  // something to write and would show in the log.
  for (int i = 0; i < 2000; ++i) track.insert(track.end(), {0x00, 0x90, 0x40, 0x40});
  track.insert(track.end(), {0x00, 0xFF, 0x2F, 0x00});
  TMidiStream player;
  ASSERT_TRUE(player.Open(Write(Smf(track))));
  player.Play();
  player.Close();
  // The reset handed the queued buffer back, and it was not refilled.
  EXPECT_EQ(log_->buffers.size(), 1u);
  EXPECT_FALSE(player.Playing());
  // The reset must come first, because it makes the device give up the buffer that is then
  // unprepared; the stream is closed last.
  const std::vector<std::string> tail(log_->calls.end() - 3, log_->calls.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"reset", "unprepare", "close"}));
}

TEST(MidiUtil, ChecksAndReaders) {
  EXPECT_TRUE(CheckMidiFormat(0));
  EXPECT_FALSE(CheckMidiFormat(1));
  // 8 bytes of chunk head, 6 of header data and 8 of track head make 22 before the 100 of the
  // track; one byte less is too short.
  EXPECT_TRUE(CheckMidiFileLength(22 + 100, 6, 100));
  EXPECT_FALSE(CheckMidiFileLength(21 + 100, 6, 100));
  // In 32 bits 22 + 0xFFFFFFF0 would come out as 6 and seem to fit into 100 bytes.
  EXPECT_FALSE(CheckMidiFileLength(100, 6, 0xFFFFFFF0u)) << "a huge length does not wrap round";

  // The first three bytes are 1 * 128 * 128 = 0x4000. The five after them exceed the four bytes
  // that a MIDI number may have.
  const uint8_t var[] = {0x81, 0x80, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F};
  MidiCursor c{var, sizeof var, 0};
  uint32_t v = 0;
  int used = 0;
  ASSERT_TRUE(ReadVarLen(c, v, &used));
  EXPECT_EQ(v, 0x4000u);
  EXPECT_EQ(used, 3);
  EXPECT_FALSE(ReadVarLen(c, v)) << "five bytes are not a number";
  // Both bytes announce another one, but the data ends there. A failed read must leave the
  // position at the start of the number.
  MidiCursor cut{var, 2, 0};
  EXPECT_FALSE(ReadVarLen(cut, v));
  EXPECT_EQ(cut.pos, 0u);

  const Bytes smf = Smf({0x00, 0xFF, 0x2F, 0x00});
  MidiCursor whole{smf.data(), smf.size(), 0};
  TSmfHeader header;
  ASSERT_TRUE(ReadSmfHeaders(whole, header));
  EXPECT_EQ(header.Division, 480);
  EXPECT_EQ(header.TrackStart, 22u);
  EXPECT_EQ(header.TrackLength, 4u);
  // The header chunk is 14 bytes long, so 12 cut it off just before the division.
  MidiCursor truncated{smf.data(), 12, 0};
  EXPECT_FALSE(GetHeaderChunk(truncated, header));
  EXPECT_EQ(header.Format, 0);
}

// The real device on a clock that never waits: the thread refills as fast as
// it can while the player is closed under it.
class InstantClock : public plat::SequencerClock {
 public:
  int64_t NowUs() override { return now_.load(); }
  // Jumps to the due time and returns without touching the lock, the condition or the predicate,
  // so the device thread never sleeps here.
  void WaitUntil(std::unique_lock<std::mutex>&, std::condition_variable&, int64_t due,
                 const std::function<bool()>&) override {
    now_.store(due);
  }

 private:
  std::atomic<int64_t> now_{0};
};

class CountingSink : public plat::MidiSink {
 public:
  void ShortMessage(uint32_t) override { ++messages; }
  void LongMessage(const uint8_t*, size_t) override { ++messages; }
  void Silence() override {}
  // Atomic because the device thread counts while the test thread reads.
  std::atomic<int> messages{0};
};

class MidiStreamRace : public k3test::HeadlessTest {};

TEST_F(MidiStreamRace, CloseDuringARefill) {
  k3test::TempFolder dir;
  Bytes track;
  // At 833 records a buffer this song takes 73 buffers, so refills go on long after the highest
  // count waited for, 1000 + 19 * 500 = 10500.
  for (int i = 0; i < 60000; ++i) track.insert(track.end(), {0x01, 0x90, 0x40, 0x40});
  track.insert(track.end(), {0x00, 0xFF, 0x2F, 0x00});
  const Bytes smf = Smf(track);
  const std::string path = dir.path() + "/long.mid";
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(smf.data()), std::streamsize(smf.size()));

  // The devices hold pointers to the clock and the sink, so both are declared outside the loop and
  // outlive every player.
  InstantClock clock;
  CountingSink sink;
  plat::SetMidiStreamDeviceFactory([&] { return plat::NewMidiStreamDevice(&sink, &clock); });
  for (int round = 0; round < 20; ++round) {
    sink.messages.store(0);
    auto player = std::make_unique<TMidiStream>();
    ASSERT_TRUE(player->Open(path));
    player->Play();
    // Somewhere in the middle of the song, at a different point each round.
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // The time limit keeps a stalled device from hanging the test; the round then goes on to close
    // the player anyway.
    while (sink.messages.load() < 1000 + round * 500 && std::chrono::steady_clock::now() < give_up)
      std::this_thread::yield();
    // Odd rounds close first and then destroy; even rounds leave the stopping to the destructor,
    // so both ways meet a running refill.
    if (round % 2) player->Close();
    player.reset();  // frees the song while the device thread was busy refilling
  }
  // The factory refers to the local sink and clock, so it must be gone before they are.
  plat::SetMidiStreamDeviceFactory(nullptr);
}

}  // namespace
