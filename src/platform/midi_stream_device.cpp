/*
 * Plays queued buffers of timed MIDI events on a thread of its own, sending each event to a sink
 * when its time comes. Callers open the device, prepare headers, queue them with Out and call
 * Restart; the thread steps through the front buffer's records and hands the header back through
 * the done callback. One mutex guards the queue, flags and timing state, and one condition
 * variable carries wake-ups both ways. Callbacks run with the mutex released, so they may call
 * back in to queue more.
 */
#include "platform/midi_stream_device.h"

#include <chrono>
#include <cstring>
#include <deque>
#include <thread>

#include "platform/audio_mixer.h"
#include "platform/synth.h"

namespace plat {

namespace {

// Both methods count microseconds from the steady clock's epoch, so a due time computed from NowUs
// can be handed straight to WaitUntil.
class SteadyClock : public SequencerClock {
 public:
  int64_t NowUs() override {
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
  }
  void WaitUntil(std::unique_lock<std::mutex>& lock, std::condition_variable& cv, int64_t due_us,
                 const std::function<bool()>& wake) override {
    using namespace std::chrono;
    const auto due = steady_clock::time_point(microseconds(due_us));
    // The lock is released while waiting, which lets other threads post a reset or close; wake
    // then ends the wait before the due time.
    cv.wait_until(lock, due, wake);
  }
};

class SynthSink : public MidiSink {
 public:
  void ShortMessage(uint32_t message) override { SharedSynth().ShortMessage(message); }
  void LongMessage(const uint8_t* data, size_t size) override { SharedSynth().LongMessage(data, size); }
  void Silence() override { SharedSynth().Silence(); }
};

// Reads a little-endian word on any host and at any alignment: bytes 90 3C 40 00 give 0x00403C90.
uint32_t Word(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }

class StreamDevice : public MidiStreamDevice {
 public:
  StreamDevice(MidiSink* sink, SequencerClock* clock) : sink_(sink), clock_(clock) {
    if (!clock_) clock_ = &steady_;
  }
  // The thread must be joined before thread_ is destroyed, or the program would terminate.
  ~StreamDevice() override { Close(); }

  uint32_t Open(int device_id, DoneCallback done) override {
    if (device_id != -1 && device_id != 0) return kMmBadDeviceId;
    std::unique_lock lock(mutex_);
    if (open_) return kMmAllocated;
    if (!sink_) {
      SharedSynth().SetBankMode(RequestedMidiBankMode());
      Mixer().EnsureOutput();
      sink_ = &synth_sink_;
    }
    done_ = std::move(done);
    open_ = true;
    quit_ = false;
    // The stream starts paused, so buffers can be queued before Restart sets it going.
    running_ = false;
    // The new thread blocks on mutex_ until Open returns and releases it.
    thread_ = std::thread([this] { Run(); });
    return kMmNoError;
  }

  uint32_t Prepare(MidiHeader* header) override {
    if (!header || !header->data) return kMmInvalidParam;
    std::lock_guard lock(mutex_);
    if (!open_) return kMmInvalidHandle;
    header->flags |= kMhdrPrepared;
    return kMmNoError;
  }

  uint32_t Unprepare(MidiHeader* header) override {
    if (!header) return kMmInvalidParam;
    std::lock_guard lock(mutex_);
    if (!open_) return kMmInvalidHandle;
    if (header->flags & kMhdrInQueue) return kMidiStillPlaying;
    header->flags &= ~kMhdrPrepared;
    return kMmNoError;
  }

  uint32_t SetTempo(uint32_t microseconds_per_quarter) override {
    std::lock_guard lock(mutex_);
    if (!open_) return kMmInvalidHandle;
    tempo_ = microseconds_per_quarter & 0xFFFFFF;
    return kMmNoError;
  }

  uint32_t SetTimeDivision(uint32_t ticks_per_quarter) override {
    std::lock_guard lock(mutex_);
    if (!open_) return kMmInvalidHandle;
    // Division in frames per second (the top bit) is not played here.
    if (ticks_per_quarter == 0 || (ticks_per_quarter & 0x8000)) return kMmInvalidParam;
    division_ = ticks_per_quarter;
    return kMmNoError;
  }

  // Queues the pointer, not a copy: header and data must stay alive and unchanged until the header
  // comes back marked done.
  uint32_t Out(MidiHeader* header) override {
    if (!header) return kMmInvalidParam;
    std::lock_guard lock(mutex_);
    if (!open_) return kMmInvalidHandle;
    if (!(header->flags & kMhdrPrepared)) return kMidiUnprepared;
    if (header->flags & kMhdrInQueue) return kMidiStillPlaying;
    if (header->bytes_recorded > header->buffer_length) return kMmInvalidParam;
    header->flags = (header->flags & ~kMhdrDone) | kMhdrInQueue;
    queue_.push_back(header);
    cv_.notify_all();
    return kMmNoError;
  }

  uint32_t Restart() override {
    std::lock_guard lock(mutex_);
    if (!open_) return kMmInvalidHandle;
    running_ = true;
    cv_.notify_all();
    return kMmNoError;
  }

  uint32_t Reset() override {
    std::unique_lock lock(mutex_);
    if (!open_) return kMmInvalidHandle;
    // On the playing thread, as when called from a done callback, waiting would block the only
    // thread that can answer, so the queue is handed back directly.
    if (std::this_thread::get_id() == thread_.get_id()) {
      HandBackQueue(lock);
      return kMmNoError;
    }
    reset_requested_ = true;
    cv_.notify_all();
    // The thread clears the request after the callbacks for the returned buffers, so they have run
    // by the time this wait ends.
    cv_.wait(lock, [this] { return !reset_requested_; });
    return kMmNoError;
  }

  uint32_t Close() override {
    std::unique_lock lock(mutex_);
    if (!open_) return kMmInvalidHandle;
    if (std::this_thread::get_id() == thread_.get_id()) return kMmError;  // never from its own callback
    quit_ = true;
    cv_.notify_all();
    // Run needs the mutex to see quit_ and leave; joining with it held would deadlock.
    lock.unlock();
    thread_.join();
    lock.lock();
    // Buffers still queued are marked done, but no callback is made for them.
    for (MidiHeader* header : queue_) header->flags = (header->flags & ~kMhdrInQueue) | kMhdrDone;
    queue_.clear();
    open_ = false;
    if (sink_) sink_->Silence();
    return kMmNoError;
  }

 private:
  // Read with mutex_ held; any of these conditions must cut short the wait for an event.
  bool Interrupted() const { return quit_ || reset_requested_ || !running_; }

  void Run() {
    std::unique_lock lock(mutex_);
    while (!quit_) {
      if (reset_requested_) {
        HandBackQueue(lock);
        reset_requested_ = false;
        cv_.notify_all();
        continue;
      }
      if (!running_ || queue_.empty()) {
        // A stream that ran dry starts its time afresh with the next buffer.
        if (queue_.empty()) timeline_started_ = false;
        cv_.wait(lock, [this] { return quit_ || reset_requested_ || (running_ && !queue_.empty()); });
        continue;
      }
      PlayNextEvent(lock);
    }
  }

  // Handles one record: four bytes of delta ticks, four that are skipped, four of event, then the
  // data of a long event. Fewer than 12 bytes left means the buffer is finished.
  void PlayNextEvent(std::unique_lock<std::mutex>& lock) {
    MidiHeader* header = queue_.front();
    const uint32_t used = header->bytes_recorded;
    if (offset_ + 12 > used) {
      FinishFront(lock);
      return;
    }
    const uint8_t* record = header->data + offset_;
    const uint32_t delta = Word(record);
    const uint32_t event = Word(record + 8);
    uint32_t size = 12;
    // Long data is padded to a multiple of four: 5 bytes take 8, making the record 20 bytes.
    if (event & kMevtFLong) size += ((event & 0xFFFFFF) + 3) & ~3u;
    if (offset_ + size > used) {
      FinishFront(lock);  // a record cut short ends the buffer
      return;
    }
    if (!timeline_started_) {
      timeline_started_ = true;
      last_event_us_ = clock_->NowUs();
      carry_ = 0;
    }
    // Ticks times microseconds per quarter, divided by ticks per quarter, gives the delay; the
    // remainder is carried so rounding never adds up. At 500000 and 96, three one-tick deltas last
    // 5208, 5208 and 5209, exactly 15625 together.
    const int64_t scaled = int64_t(delta) * int64_t(tempo_) + carry_;
    const int64_t due = last_event_us_ + scaled / division_;
    while (clock_->NowUs() < due && !Interrupted()) {
      clock_->WaitUntil(lock, cv_, due, [this] { return Interrupted(); });
    }
    if (Interrupted()) {
      timeline_started_ = false;  // a pause starts the time afresh at the restart
      return;
    }
    // Counts from the due time, not the actual one, so a late event does not delay those after it:
    // due at 1000 but sent at 1300, a following delay of 5000 still ends at 6000.
    last_event_us_ = due;
    carry_ = scaled % division_;
    offset_ += size;
    // The sink is called with mutex_ held, so it must not call into this device.
    Dispatch(event, record + 12);
  }

  // Other event types send nothing, yet their delta has already moved the timeline, so they serve
  // as rests.
  void Dispatch(uint32_t event, const uint8_t* data) {
    // The callback flag is masked out, so an event carrying it is matched like one without.
    const uint32_t type = (event >> 24) & ~(kMevtFCallback >> 24) & 0xFF;
    if (type == kMevtShortMsg) {
      sink_->ShortMessage(event & 0xFFFFFF);
    } else if (type == kMevtTempo) {
      // A new tempo applies from the next record's delta; zero is ignored and keeps the old one.
      if ((event & 0xFFFFFF) != 0) tempo_ = event & 0xFFFFFF;
    } else if (type == kMevtLongMsg) {
      sink_->LongMessage(data, event & 0xFFFFFF);
    }
  }

  // The played buffer goes back to its owner, on this thread, without the lock.
  void FinishFront(std::unique_lock<std::mutex>& lock) {
    MidiHeader* header = queue_.front();
    queue_.pop_front();
    offset_ = 0;
    // The flags change before the callback, so the owner can unprepare the header or queue it
    // again from inside it.
    header->flags = (header->flags & ~kMhdrInQueue) | kMhdrDone;
    DoneCallback done = done_;
    lock.unlock();
    if (done) done(header);
    lock.lock();
  }

  void HandBackQueue(std::unique_lock<std::mutex>& lock) {
    sink_->Silence();
    std::deque<MidiHeader*> returned;
    // The swap empties queue_ first, so buffers queued by a callback do not join the list being
    // walked. They wait for a Restart, since running_ is cleared too.
    returned.swap(queue_);
    offset_ = 0;
    running_ = false;
    timeline_started_ = false;
    for (MidiHeader* header : returned) header->flags = (header->flags & ~kMhdrInQueue) | kMhdrDone;
    DoneCallback done = done_;
    lock.unlock();
    if (done) {
      for (MidiHeader* header : returned) done(header);
    }
    lock.lock();
  }

  // Neither pointer is owned: a sink or clock passed in must outlive the device.
  MidiSink* sink_;
  SequencerClock* clock_;
  SteadyClock steady_;
  SynthSink synth_sink_;
  std::mutex mutex_;
  std::condition_variable cv_;
  std::thread thread_;
  std::deque<MidiHeader*> queue_;
  DoneCallback done_;
  bool open_ = false;
  bool quit_ = false;
  bool running_ = false;
  bool reset_requested_ = false;
  // Until set otherwise, a quarter note lasts half a second, which is 120 beats a minute.
  uint32_t tempo_ = 500000;
  uint32_t division_ = 96;
  uint32_t offset_ = 0;
  bool timeline_started_ = false;
  int64_t last_event_us_ = 0;
  int64_t carry_ = 0;
};

MidiStreamDeviceFactory& Factory() {
  static MidiStreamDeviceFactory factory;
  return factory;
}

}  // namespace

std::string MidiErrorText(uint32_t code) {
  switch (code) {
    case kMmNoError: return "The specified command was carried out.";
    case kMmError: return "Undefined external error.";
    case kMmBadDeviceId: return "A device ID has been used that is out of range for your system.";
    case kMmAllocated: return "The specified device is already in use.";
    case kMmInvalidHandle: return "The device handle is invalid.";
    case kMmInvalidParam: return "An invalid parameter was passed to a system function.";
    case kMidiUnprepared: return "The header has not been prepared.";
    case kMidiStillPlaying: return "The buffer is still being played.";
    default: return "Unknown error.";
  }
}

std::unique_ptr<MidiStreamDevice> NewMidiStreamDevice(MidiSink* sink, SequencerClock* clock) {
  return std::make_unique<StreamDevice>(sink, clock);
}

int MidiOutDeviceCount() { return 1; }

void SetMidiStreamDeviceFactory(MidiStreamDeviceFactory factory) { Factory() = std::move(factory); }

std::unique_ptr<MidiStreamDevice> MakeMidiStreamDevice() {
  // With no factory set, or an empty one, the standard device is made.
  return Factory() ? Factory()() : NewMidiStreamDevice();
}

}  // namespace plat
