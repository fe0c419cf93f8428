#include "engine/sound/midi_stream.h"

#include <fstream>
#include <iterator>

#include "engine/sound/midi_util.h"
#include "engine/timing/frame_clock.h"

namespace {

// Data bytes of a channel message by its status byte's high nibble.
int ChannelDataLength(uint8_t status) {
  switch (status & 0xF0) {
    case 0xC0:
    case 0xD0: return 1;
    case 0x80:
    case 0x90:
    case 0xA0:
    case 0xB0:
    case 0xE0: return 2;
    default: return 0;
  }
}

// Data bytes after the other system status bytes (song position, time code
// quarter frame, song select); the rest stand alone.
int SystemDataLength(uint8_t status) {
  switch (status) {
    case 0xF2: return 2;
    case 0xF1:
    case 0xF3: return 1;
    default: return 0;
  }
}

uint32_t Padded(uint32_t length) { return (length + 3) & ~3u; }

}  // namespace

TMidiStream::TMidiStream() : buffer_(kBufferSize, 0) {}

TMidiStream::~TMidiStream() {
  // Never pump from here: a handler run by the pump could reach this player
  // again while it is half destroyed.
  CloseSong(false);
}

int TMidiStream::NumDevs() const { return plat::MidiOutDeviceCount(); }

bool TMidiStream::StreamCall(uint32_t result) {
  if (result == plat::kMmNoError) return true;
  const std::string error_text = plat::MidiErrorText(result);  // taken, never shown
  (void)error_text;
  loaded_.store(false);
  playing_.store(false);
  return false;
}

bool TMidiStream::Open(const std::string& file_name) {
  if (loaded_.load()) Close();
  if (!OpenDevice()) return false;
  if (!ReadSong(file_name) || !Rewind()) {
    CloseDevice();
    song_.clear();
    loaded_.store(false);
    return false;
  }
  loaded_.store(true);
  return true;
}

bool TMidiStream::OpenDevice() {
  device_ = plat::MakeMidiStreamDevice();
  if (!StreamCall(device_->Open(DeviceID, [this](plat::MidiHeader*) { OnBufferDone(); }))) {
    device_.reset();
    return false;
  }
  header_ = plat::MidiHeader{};
  header_.data = buffer_.data();
  header_.buffer_length = kBufferSize;
  if (!StreamCall(device_->Prepare(&header_))) {
    device_->Close();
    device_.reset();
    return false;
  }
  return true;
}

void TMidiStream::CloseDevice() {
  if (!device_) return;
  // Ended first, so that a buffer handed back by the reset is not refilled.
  play_state_.store(kEnded);
  StreamCall(device_->Reset());
  playing_.store(false);
  StreamCall(device_->Unprepare(&header_));
  // Closing waits for the device's thread: after this no refill can run.
  StreamCall(device_->Close());
  device_.reset();
}

bool TMidiStream::ReadSong(const std::string& file_name) {
  std::ifstream in(file_name, std::ios::binary);
  if (!in) return false;
  song_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (in.bad()) return false;
  MidiCursor cursor{song_.data(), song_.size(), 0};
  TSmfHeader header;
  if (!ReadSmfHeaders(cursor, header)) return false;
  if (!CheckMidiFormat(header.Format)) return false;
  if (!CheckMidiFileLength(song_.size(), header.HeaderLength, header.TrackLength)) return false;
  format_ = header.Format;
  tracks_ = header.Tracks;
  division_ = header.Division;
  track_start_ = header.TrackStart;
  track_end_ = header.TrackStart + header.TrackLength;
  pos_ = track_start_;
  return true;
}

bool TMidiStream::Rewind() {
  pos_ = track_start_;
  running_status_ = 0x80;
  track_ended_ = false;
  pending_delta_ = 0;
  MidiCursor cursor{song_.data(), track_end_, pos_};
  if (ReadVarLen(cursor, pending_delta_)) {
    pos_ = cursor.pos;
  } else {
    track_ended_ = true;
  }
  play_state_.store(kLoaded);
  tempo_.store(kDefaultTempo);
  if (!StreamCall(device_->SetTempo(kDefaultTempo))) return false;
  if (!StreamCall(device_->SetTimeDivision(division_))) return false;
  const uint32_t n = FillBuffer();
  // A song with nothing to play queues nothing and still opens.
  return n == 0 || SendBuffer(n);
}

void TMidiStream::Play() {
  if (!loaded_.load() || !device_) {
    playing_.store(false);
    return;
  }
  if (play_state_.load() != kEnded) play_state_.store(kPlaying);
  playing_.store(StreamCall(device_->Restart()));
}

void TMidiStream::Close() { CloseSong(true); }

void TMidiStream::CloseSong(bool process_messages) {
  CloseDevice();
  playing_.store(false);
  if (process_messages) PumpMessages();
  song_.clear();
  song_.shrink_to_fit();
  loaded_.store(false);
}

void TMidiStream::OnBufferDone() {
  if (play_state_.load() == kEnded) return;
  const uint32_t n = FillBuffer();
  if (n > 0) SendBuffer(n);
}

bool TMidiStream::SendBuffer(uint32_t n) {
  header_.bytes_recorded = n;
  header_.flags = (header_.flags & ~plat::kMhdrDone) | plat::kMhdrPrepared;
  return StreamCall(device_->Out(&header_));
}

void TMidiStream::EndOfTrack() {
  play_state_.store(kEnded);
  track_ended_ = true;
}

void TMidiStream::PutWord(uint32_t offset, uint32_t value) {
  buffer_[offset] = uint8_t(value);
  buffer_[offset + 1] = uint8_t(value >> 8);
  buffer_[offset + 2] = uint8_t(value >> 16);
  buffer_[offset + 3] = uint8_t(value >> 24);
}

uint32_t TMidiStream::FillBuffer() {
  uint32_t n = 0;
  while (!track_ended_ && FillEvent(n)) {
    // The next event's delta time joins what is still pending.
    MidiCursor cursor{song_.data(), track_end_, pos_};
    uint32_t delta = 0;
    if (!ReadVarLen(cursor, delta)) {
      EndOfTrack();
      break;
    }
    pos_ = cursor.pos;
    pending_delta_ += delta;
  }
  return n;
}

// One event at the read position; false when the buffer is full or the track
// is over (the position then stays where the next fill must begin).
bool TMidiStream::FillEvent(uint32_t& n) {
  if (pos_ >= track_end_) {
    EndOfTrack();
    return false;
  }
  const size_t event_start = pos_;
  uint8_t status = song_[pos_];
  if (status & 0x80) {
    ++pos_;
    if (status < 0xF0) running_status_ = status;
  } else {
    status = running_status_;  // running status: the byte is data
  }

  if (status < 0xF0) {
    if (n > kFillLimit) return false;  // the status stays the running status for the next buffer
    const int length = ChannelDataLength(status);
    if (pos_ + size_t(length) > track_end_) {
      EndOfTrack();
      return false;
    }
    uint32_t event = status;
    if (length >= 1) event |= uint32_t(song_[pos_]) << 8;
    if (length >= 2) event |= uint32_t(song_[pos_ + 1]) << 16;
    PutWord(n, pending_delta_);
    PutWord(n + 4, 0);
    PutWord(n + 8, event);
    pending_delta_ = 0;
    n += 12;
    pos_ += size_t(length);
    return true;
  }

  MidiCursor cursor{song_.data(), track_end_, pos_};
  if (status == 0xF0 || status == 0xF7) {
    uint32_t data_length = 0;
    if (!ReadVarLen(cursor, data_length) || cursor.Left() < data_length) {
      EndOfTrack();  // a length that runs past the track ends it
      return false;
    }
    const uint32_t length = status == 0xF0 ? data_length + 1 : data_length;
    const uint32_t padded = Padded(length);
    if (padded > kFillLimit) {
      // It would not fit even an empty buffer: skip it, keep its delta time.
      pos_ = cursor.pos + data_length;
      return true;
    }
    if (n + padded > kFillLimit) {
      pos_ = event_start;
      return false;
    }
    PutWord(n, pending_delta_);
    PutWord(n + 4, 0);
    PutWord(n + 8, plat::kMevtFLong | length);
    uint32_t out = n + 12;
    if (status == 0xF0) buffer_[out++] = 0xF0;
    for (uint32_t i = 0; i < data_length; ++i) buffer_[out++] = song_[cursor.pos + i];
    while (out < n + 12 + padded) buffer_[out++] = 0;
    pending_delta_ = 0;
    n += 12 + padded;
    pos_ = cursor.pos + data_length;
    return true;
  }

  if (status == 0xFF) {
    uint32_t meta_length = 0;
    if (cursor.Left() < 1) {
      EndOfTrack();
      return false;
    }
    const uint8_t type = cursor.data[cursor.pos++];
    if (!ReadVarLen(cursor, meta_length) || cursor.Left() < meta_length) {
      EndOfTrack();
      return false;
    }
    if (type == 0x2F) {
      EndOfTrack();
      pos_ = event_start;
      return false;
    }
    if (type == 0x51 && meta_length >= 3) {
      const uint8_t* t = cursor.data + cursor.pos;
      const uint32_t tempo = uint32_t(t[0]) << 16 | uint32_t(t[1]) << 8 | uint32_t(t[2]);
      tempo_.store(tempo);
      if (n > kFillLimit) {
        pos_ = event_start;
        return false;
      }
      PutWord(n, pending_delta_);
      PutWord(n + 4, 0);
      PutWord(n + 8, (plat::kMevtTempo << 24) | tempo);
      pending_delta_ = 0;
      n += 12;
    }
    pos_ = cursor.pos + meta_length;
    return true;
  }

  const size_t skip = size_t(SystemDataLength(status));
  if (pos_ + skip > track_end_) {
    EndOfTrack();
    return false;
  }
  pos_ += skip;
  return true;
}
