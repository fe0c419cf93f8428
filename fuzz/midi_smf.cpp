// Any MIDI file: the player refuses it with its device closed again, or
// plays it to the end in buffers of whole stream records that never outgrow
// the buffer.
#include <memory>

#include "engine/sound/midi_stream.h"
#include "engine/sound/music_fakes.h"
#include "fuzz_support.h"

namespace {

uint32_t Word(const std::vector<uint8_t>& b, size_t at) {
  return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}

bool WholeRecords(const std::vector<uint8_t>& buffer) {
  if (buffer.size() > TMidiStream::kBufferSize) return false;
  size_t at = 0;
  while (at < buffer.size()) {
    if (at + 12 > buffer.size()) return false;
    const uint32_t event = Word(buffer, at + 8);
    const size_t data = (event & plat::kMevtFLong) ? ((event & 0xFFFFFF) + 3) & ~size_t(3) : 0;
    at += 12 + data;
  }
  return at == buffer.size();
}

// A song far longer than any the fuzzer makes still ends: each refill moves on.
constexpr int kMaxBuffers = 100000;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = fuzz::PutGameFile("song.mid", fuzz::Bytes(data, size));
  auto log = std::make_shared<k3test::StreamLog>();
  k3test::UseRecordingStreamDevices(log);
  {
    TMidiStream player;
    if (!player.Open(path)) {
      fuzz::Require(log->devices_closed == (log->Called("open") ? 1 : 0), "a refused song leaves no device open");
      return 0;
    }
    fuzz::Require(player.MidiFormat() == 0, "only a format 0 song opens");
    player.Play();
    for (int i = 0; log->queued && i < kMaxBuffers; ++i) log->FinishBuffer();
    fuzz::Require(!log->queued, "a song plays to its end");
    for (const auto& buffer : log->buffers) fuzz::Require(WholeRecords(buffer), "a buffer holds whole records");
  }
  plat::SetMidiStreamDeviceFactory(nullptr);
  return 0;
}
