#pragma once
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

namespace plat {

// The old multimedia result codes the game's stream player knows.
enum : uint32_t {
  kMmNoError = 0,
  kMmError = 1,
  kMmBadDeviceId = 2,
  kMmAllocated = 4,
  kMmInvalidHandle = 5,
  kMmInvalidParam = 11,
  kMidiUnprepared = 64,
  kMidiStillPlaying = 65,
};
// The system's text for a result code.
std::string MidiErrorText(uint32_t code);

// Stream event records, all 32-bit little-endian words: delta time, stream id,
// event word; a long event's data follows, padded to 4 bytes.
inline constexpr uint32_t kMevtShortMsg = 0x00;
inline constexpr uint32_t kMevtTempo = 0x01;
inline constexpr uint32_t kMevtNop = 0x02;
inline constexpr uint32_t kMevtLongMsg = 0x80;
inline constexpr uint32_t kMevtFLong = 0x80000000u;
inline constexpr uint32_t kMevtFCallback = 0x40000000u;

// Header flags.
inline constexpr uint32_t kMhdrDone = 1;
inline constexpr uint32_t kMhdrPrepared = 2;
inline constexpr uint32_t kMhdrInQueue = 4;

struct MidiHeader {
  uint8_t* data = nullptr;
  uint32_t buffer_length = 0;
  uint32_t bytes_recorded = 0;
  uint32_t flags = 0;
};

// A MIDI stream device in the old style: opened paused, buffers of stream
// events queued with Out, played in order by the device's own thread, each one
// handed back through the done callback on that thread once played.
class MidiStreamDevice {
 public:
  using DoneCallback = std::function<void(MidiHeader* header)>;
  virtual ~MidiStreamDevice() = default;
  // device_id -1 is the mapper.
  virtual uint32_t Open(int device_id, DoneCallback done) = 0;
  virtual uint32_t Prepare(MidiHeader* header) = 0;
  virtual uint32_t Unprepare(MidiHeader* header) = 0;
  virtual uint32_t SetTempo(uint32_t microseconds_per_quarter) = 0;
  virtual uint32_t SetTimeDivision(uint32_t ticks_per_quarter) = 0;
  virtual uint32_t Out(MidiHeader* header) = 0;
  virtual uint32_t Restart() = 0;
  // Stops playing, silences every note and hands every queued buffer back
  // (done) before it returns.
  virtual uint32_t Reset() = 0;
  // Stops the device's thread and waits for it: no callback runs after Close.
  virtual uint32_t Close() = 0;
};

// Where the played events go.
class MidiSink {
 public:
  virtual ~MidiSink() = default;
  virtual void ShortMessage(uint32_t message) = 0;
  virtual void LongMessage(const uint8_t* data, size_t size) = 0;
  virtual void Silence() = 0;
};

// The clock the device's thread plays by, in microseconds.
class SequencerClock {
 public:
  virtual ~SequencerClock() = default;
  virtual int64_t NowUs() = 0;
  // Waits until the clock reaches `due_us` or `wake` returns true; the lock is
  // held on entry and on return.
  virtual void WaitUntil(std::unique_lock<std::mutex>& lock, std::condition_variable& cv, int64_t due_us,
                         const std::function<bool()>& wake) = 0;
};

// The real device: events to `sink` (the shared synth when null), timed by
// `clock` (the steady clock when null). Neither is owned.
std::unique_ptr<MidiStreamDevice> NewMidiStreamDevice(MidiSink* sink = nullptr, SequencerClock* clock = nullptr);

// How many MIDI output devices there are.
int MidiOutDeviceCount();

// Makes the devices the game's stream players open; tests put recording
// devices in place of the real one. Null puts the real one back.
using MidiStreamDeviceFactory = std::function<std::unique_ptr<MidiStreamDevice>()>;
void SetMidiStreamDeviceFactory(MidiStreamDeviceFactory factory);
std::unique_ptr<MidiStreamDevice> MakeMidiStreamDevice();

}  // namespace plat
