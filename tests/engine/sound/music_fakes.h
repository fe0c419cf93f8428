#pragma once
// Recording stand-ins for the two music devices.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/mci.h"
#include "platform/midi_stream_device.h"

namespace k3test {

// Takes media-interface commands and answers from a script.
class RecordingMedia : public plat::MediaDevice {
 public:
  std::vector<std::string> commands;
  std::string folder;
  // The answer to each command; unset: 0, and status answers "playing".
  std::function<uint32_t(const std::string& command, std::string* answer)> respond;

  uint32_t SendString(const std::string& command, std::string* answer) override {
    commands.push_back(command);
    if (respond) return respond(command, answer);
    if (answer && command.rfind("status", 0) == 0) *answer = "playing";
    return 0;
  }
  void SetCurrentFolder(const std::string& f) override { folder = f; }
};

// What a recording stream device saw; shared, so that it outlives the device
// its player owns.
struct StreamLog {
  std::vector<std::string> calls;
  std::vector<std::vector<uint8_t>> buffers;  // the bytes of every queued buffer
  plat::MidiStreamDevice::DoneCallback done;
  plat::MidiHeader* queued = nullptr;
  uint32_t tempo = 0;
  uint32_t division = 0;
  uint32_t open_result = plat::kMmNoError;
  uint32_t out_result = plat::kMmNoError;
  int devices_closed = 0;
  bool Called(const std::string& name) const {
    for (const auto& c : calls)
      if (c == name) return true;
    return false;
  }
  // The device has played the queued buffer: hand it back as the real one would.
  void FinishBuffer() {
    plat::MidiHeader* header = queued;
    if (!header) return;
    queued = nullptr;
    header->flags = (header->flags & ~plat::kMhdrInQueue) | plat::kMhdrDone;
    if (done) done(header);
  }
};

class RecordingStreamDevice : public plat::MidiStreamDevice {
 public:
  explicit RecordingStreamDevice(std::shared_ptr<StreamLog> log) : log_(std::move(log)) {}
  uint32_t Open(int, DoneCallback done) override {
    log_->calls.push_back("open");
    if (log_->open_result == plat::kMmNoError) log_->done = std::move(done);
    return log_->open_result;
  }
  uint32_t Prepare(plat::MidiHeader* h) override {
    log_->calls.push_back("prepare");
    h->flags |= plat::kMhdrPrepared;
    return 0;
  }
  uint32_t Unprepare(plat::MidiHeader* h) override {
    log_->calls.push_back("unprepare");
    h->flags &= ~plat::kMhdrPrepared;
    return 0;
  }
  uint32_t SetTempo(uint32_t t) override {
    log_->tempo = t;
    return 0;
  }
  uint32_t SetTimeDivision(uint32_t d) override {
    log_->division = d;
    return 0;
  }
  uint32_t Out(plat::MidiHeader* h) override {
    log_->calls.push_back("out");
    if (log_->out_result != plat::kMmNoError) return log_->out_result;
    log_->buffers.emplace_back(h->data, h->data + h->bytes_recorded);
    h->flags |= plat::kMhdrInQueue;
    log_->queued = h;
    return 0;
  }
  uint32_t Restart() override {
    log_->calls.push_back("restart");
    return 0;
  }
  uint32_t Reset() override {
    log_->calls.push_back("reset");
    log_->FinishBuffer();
    return 0;
  }
  uint32_t Close() override {
    log_->calls.push_back("close");
    log_->done = nullptr;
    ++log_->devices_closed;
    return 0;
  }

 private:
  std::shared_ptr<StreamLog> log_;
};

// Every player opened from now on records into `log`.
inline void UseRecordingStreamDevices(const std::shared_ptr<StreamLog>& log) {
  plat::SetMidiStreamDeviceFactory([log] { return std::make_unique<RecordingStreamDevice>(log); });
}

// A temporary folder, removed with its contents at the end of the test.
class TempFolder {
 public:
  TempFolder() {
    char pattern[] = "/tmp/k3music-XXXXXX";
    path_ = mkdtemp(pattern);
  }
  ~TempFolder() {
    std::error_code error;
    std::filesystem::remove_all(path_, error);
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace k3test
