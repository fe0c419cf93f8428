/*
 * Exercises a MIDI stream device that plays queued buffers on its own thread and returns each
 * through a callback. The tests build event records in memory, prepare and queue them, then call
 * Restart, since an opened stream is paused. A recording sink notes what was played and when, by a
 * virtual clock that jumps from one due time to the next. State shared with the device's thread is
 * atomic or guarded by a mutex.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/midi_stream_device.h"

namespace {

using plat::MidiHeader;

// Jumps straight to every due time, so a test sees when each event was due.
class VirtualClock : public plat::SequencerClock {
 public:
  int64_t NowUs() override { return now_.load(); }
  void WaitUntil(std::unique_lock<std::mutex>&, std::condition_variable&, int64_t due,
                 const std::function<bool()>& wake) override {
    // Returns at once without really waiting. If the device already wants to wake, time stays put;
    // otherwise it jumps to due, and the max keeps it from running backwards for an event that is
    // already late.
    if (!wake()) now_.store(std::max(now_.load(), due));
  }

 private:
  std::atomic<int64_t> now_{1000};
};

struct Played {
  int64_t at;
  uint32_t message;
  std::vector<uint8_t> sysex;
};

// Stamps each message with the clock's time on arrival. It keeps a reference to the clock, which
// must therefore outlive it.
class RecordingSink : public plat::MidiSink {
 public:
  explicit RecordingSink(plat::SequencerClock& clock) : clock_(clock) {}
  void ShortMessage(uint32_t message) override {
    std::lock_guard lock(mutex);
    played.push_back({clock_.NowUs(), message, {}});
  }
  void LongMessage(const uint8_t* data, size_t size) override {
    std::lock_guard lock(mutex);
    played.push_back({clock_.NowUs(), 0, std::vector<uint8_t>(data, data + size)});
  }
  void Silence() override { ++silences; }
  // Copies under the lock, so a test can inspect the list while the device's thread may still be
  // adding to it.
  std::vector<Played> Snapshot() {
    std::lock_guard lock(mutex);
    return played;
  }
  std::mutex mutex;
  std::vector<Played> played;
  std::atomic<int> silences{0};

 private:
  plat::SequencerClock& clock_;
};

// Stream event records written the old way.
class Records {
 public:
  // A short message has its status in the low byte, then the two data bytes: 0x643C90 is status
  // 90, note 3C, velocity 64.
  Records& Short(uint32_t delta, uint32_t message) { return Put({delta, 0, message}); }
  // The event type sits in the top byte and the tempo, in microseconds per quarter note, must fit
  // in the 24 bits below.
  Records& Tempo(uint32_t delta, uint32_t tempo) { return Put({delta, 0, (plat::kMevtTempo << 24) | tempo}); }
  Records& Long(uint32_t delta, std::vector<uint8_t> data) {
    // The true length is written before the padding is added. Six data bytes are recorded as 6 but
    // take up 8, because the next record must start on a multiple of four bytes.
    Put({delta, 0, plat::kMevtFLong | uint32_t(data.size())});
    data.resize((data.size() + 3) & ~size_t(3), 0);
    bytes_.insert(bytes_.end(), data.begin(), data.end());
    return *this;
  }
  // A header over the records, prepared by the caller.
  MidiHeader* Header() {
    // Returns the same header on each call and leaves its flags alone, so it can be called again
    // after Prepare. The header points into bytes_, so no records may be added while the device
    // holds it: the vector could move its storage.
    header_.data = bytes_.data();
    header_.buffer_length = uint32_t(bytes_.size());
    header_.bytes_recorded = uint32_t(bytes_.size());
    return &header_;
  }

 private:
  // Writes each 32-bit word low byte first. A record starts with three of them: delta in ticks,
  // stream id 0, and the event.
  Records& Put(std::initializer_list<uint32_t> words) {
    for (uint32_t w : words)
      for (int i = 0; i < 4; ++i) bytes_.push_back(uint8_t(w >> (8 * i)));
    return *this;
  }
  std::vector<uint8_t> bytes_;
  MidiHeader header_{};
};

// Collects returned headers with the thread that delivered them. The callback holds a pointer to
// this object, so it is declared before the device and outlives it.
class Done {
 public:
  plat::MidiStreamDevice::DoneCallback Callback() {
    return [this](MidiHeader* h) {
      std::lock_guard lock(mutex_);
      headers_.push_back(h);
      threads_.push_back(std::this_thread::get_id());
      cv_.notify_all();
    };
  }
  bool WaitFor(size_t count) {
    std::unique_lock lock(mutex_);
    // The count is checked before sleeping, so callbacks that came earlier are not missed. The
    // time limit makes a stuck device fail the test instead of hanging it.
    return cv_.wait_for(lock, std::chrono::seconds(10), [&] { return headers_.size() >= count; });
  }
  std::vector<MidiHeader*> headers() {
    std::lock_guard lock(mutex_);
    return headers_;
  }
  std::vector<std::thread::id> threads() {
    std::lock_guard lock(mutex_);
    return threads_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable cv_;
  std::vector<MidiHeader*> headers_;
  std::vector<std::thread::id> threads_;
};

TEST(MidiStreamDevice, PlaysBuffersInOrderAtTheirTimesAndHandsThemBackOnItsThread) {
  VirtualClock clock;
  RecordingSink sink(clock);
  Done done;
  auto device = plat::NewMidiStreamDevice(&sink, &clock);
  ASSERT_EQ(device->Open(-1, done.Callback()), plat::kMmNoError);
  ASSERT_EQ(device->SetTimeDivision(96), plat::kMmNoError);
  ASSERT_EQ(device->SetTempo(500000), plat::kMmNoError);
  Records first, second;
  first.Short(0, 0x643C90).Short(96, 0x003C80).Tempo(0, 1000000).Short(48, 0x643E90);
  second.Long(96, {0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7}).Short(24, 0x003E80);
  for (Records* r : {&first, &second}) {
    ASSERT_EQ(device->Prepare(r->Header()), plat::kMmNoError);
    ASSERT_EQ(device->Out(r->Header()), plat::kMmNoError);
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_TRUE(sink.Snapshot().empty()) << "a stream opens paused";

  ASSERT_EQ(device->Restart(), plat::kMmNoError);
  ASSERT_TRUE(done.WaitFor(2));
  const std::vector<Played> played = sink.Snapshot();
  // Six records were queued, but the tempo change only affects timing and never reaches the sink.
  ASSERT_EQ(played.size(), 5u);
  const int64_t start = played[0].at;
  // 96 ticks at 500000 us a quarter of 96 ticks: half a second; after the
  // tempo event 48 ticks are half a second too, and the next buffer goes on
  // from the last event of the one before.
  EXPECT_EQ(played[1].at - start, 500000);
  EXPECT_EQ(played[2].at - start, 1000000);
  EXPECT_EQ(played[2].message, 0x643E90u);
  // At the new tempo the 96 ticks before the long message take a full second, and the 24 ticks
  // after it a quarter of one.
  EXPECT_EQ(played[3].at - start, 2000000);
  EXPECT_EQ(played[3].sysex, (std::vector<uint8_t>{0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7}));
  EXPECT_EQ(played[4].at - start, 2250000);

  EXPECT_EQ(done.headers(), (std::vector<MidiHeader*>{first.Header(), second.Header()}));
  // The callback must run on a thread other than the test's.
  for (std::thread::id id : done.threads()) EXPECT_NE(id, std::this_thread::get_id());
  EXPECT_TRUE(first.Header()->flags & plat::kMhdrDone);
  EXPECT_FALSE(first.Header()->flags & plat::kMhdrInQueue);
  EXPECT_EQ(device->Close(), plat::kMmNoError);
}

TEST(MidiStreamDevice, RefusesWhatTheOldDeviceRefused) {
  VirtualClock clock;
  RecordingSink sink(clock);
  auto device = plat::NewMidiStreamDevice(&sink, &clock);
  Records r;
  r.Short(0, 0x643C90);
  EXPECT_EQ(device->Out(r.Header()), plat::kMmInvalidHandle) << "not open";
  EXPECT_EQ(device->Open(5, nullptr), plat::kMmBadDeviceId);
  ASSERT_EQ(device->Open(0, nullptr), plat::kMmNoError);
  EXPECT_EQ(device->Open(0, nullptr), plat::kMmAllocated);
  EXPECT_EQ(device->Out(r.Header()), plat::kMidiUnprepared);
  ASSERT_EQ(device->Prepare(r.Header()), plat::kMmNoError);
  ASSERT_EQ(device->Out(r.Header()), plat::kMmNoError);
  // The stream was never restarted, so the buffer is certain to be still queued here.
  EXPECT_EQ(device->Unprepare(r.Header()), plat::kMidiStillPlaying);
  EXPECT_EQ(device->SetTimeDivision(0), plat::kMmInvalidParam);
  EXPECT_EQ(device->Close(), plat::kMmNoError);
  EXPECT_EQ(device->Close(), plat::kMmInvalidHandle);
}

TEST(MidiStreamDevice, ResetHandsEveryQueuedBufferBackAndSilences) {
  VirtualClock clock;
  RecordingSink sink(clock);
  Done done;
  auto device = plat::NewMidiStreamDevice(&sink, &clock);
  ASSERT_EQ(device->Open(-1, done.Callback()), plat::kMmNoError);
  Records a, b;
  a.Short(0, 0x643C90);
  b.Short(0, 0x643E90);
  for (Records* r : {&a, &b}) {
    device->Prepare(r->Header());
    device->Out(r->Header());
  }
  ASSERT_EQ(device->Reset(), plat::kMmNoError);
  // Reset returns only once the buffers are back.
  EXPECT_EQ(done.headers().size(), 2u);
  EXPECT_GE(sink.silences.load(), 1);
  EXPECT_TRUE(sink.Snapshot().empty()) << "never started, never played";
  // Once handed back, the buffer may be unprepared; while queued this would give
  // kMidiStillPlaying.
  EXPECT_EQ(device->Unprepare(a.Header()), plat::kMmNoError);
  EXPECT_EQ(device->Close(), plat::kMmNoError);
}

TEST(MidiStreamDevice, CloseStopsAWaitingThreadAtOnce) {
  VirtualClock stamps;  // only for the sink's records; the device plays by the real clock
  RecordingSink sink(stamps);
  Done done;
  auto device = plat::NewMidiStreamDevice(&sink, nullptr);
  ASSERT_EQ(device->Open(-1, done.Callback()), plat::kMmNoError);
  device->SetTimeDivision(1);
  Records r;
  r.Short(0, 0x643C90).Short(600, 0x003C80);  // ten minutes later
  device->Prepare(r.Header());
  device->Out(r.Header());
  device->Restart();
  const auto start = std::chrono::steady_clock::now();
  while (sink.Snapshot().empty()) std::this_thread::yield();
  // The first note has been played by now, so the thread is waiting for the distant second one.
  // Close has to interrupt that wait, and the second note is never played.
  EXPECT_EQ(device->Close(), plat::kMmNoError);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  EXPECT_EQ(sink.Snapshot().size(), 1u);
  EXPECT_TRUE(done.headers().empty()) << "no callback after close";
}

TEST(MidiStreamDevice, ACallbackMayQueueTheNextBufferFromTheDevicesThread) {
  VirtualClock clock;
  RecordingSink sink(clock);
  Records r;
  r.Short(10, 0x643C90);
  std::atomic<int> refills{0};
  std::unique_ptr<plat::MidiStreamDevice> device = plat::NewMidiStreamDevice(&sink, &clock);
  std::mutex m;
  std::condition_variable cv;
  ASSERT_EQ(device->Open(-1,
                         [&](MidiHeader* h) {
                           // fetch_add gives the old value, so calls 1 to 9 queue the buffer again
                           // and the tenth wakes the test: ten plays of one record.
                           if (refills.fetch_add(1) < 9) {
                             EXPECT_EQ(device->Out(h), plat::kMmNoError);
                           } else {
                             cv.notify_all();
                           }
                         }),
            plat::kMmNoError);
  device->Prepare(r.Header());
  device->Out(r.Header());
  device->Restart();
  std::unique_lock lock(m);
  cv.wait_for(lock, std::chrono::seconds(10), [&] { return refills.load() >= 10; });
  lock.unlock();
  // Ends the callbacks before cv, which they use, goes out of scope; it is declared after the
  // device and so destroyed first.
  device->Close();
  const std::vector<Played> played = sink.Snapshot();
  ASSERT_EQ(played.size(), 10u);
  // The stream's time is continuous across the refills: no drift from rounding.
  for (size_t i = 1; i < played.size(); ++i) EXPECT_NEAR(double(played[i].at - played[i - 1].at), 52083.3, 1.0);
  // Neither division nor tempo is set here, so the figures rest on the defaults of 96 ticks and
  // 500000 us. Nine gaps of ten ticks make exactly 468750 us; rounding each gap down to 52083
  // would give 468747.
  EXPECT_EQ(played.back().at - played.front().at, 9 * 10 * 500000 / 96);
}

}  // namespace
