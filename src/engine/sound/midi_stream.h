#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/midi_stream_device.h"

// The game's own MIDI player: a format-0 Standard MIDI File read into memory,
// turned into stream event records in one 10000-byte buffer and handed to the
// MIDI stream device. Each time the device has played the buffer it calls back
// on its own thread and the buffer is refilled there from where it stopped.
// The refill touches nothing outside the player.
class TMidiStream {
 public:
  static constexpr uint32_t kBufferSize = 10000;
  // Events stop being added above this many bytes, leaving room for the
  // record that crosses the line.
  static constexpr uint32_t kFillLimit = 9987;
  static constexpr uint32_t kDefaultTempo = 500000;

  TMidiStream();
  ~TMidiStream();
  TMidiStream(const TMidiStream&) = delete;
  TMidiStream& operator=(const TMidiStream&) = delete;

  // Opens the device, reads and checks the file and queues the first buffer;
  // false, with nothing left open, when any of it fails.
  bool Open(const std::string& file_name);
  void Play();
  // Stops the device and frees the song. Pending window messages are
  // processed before the song is freed.
  void Close();

  bool Playing() const { return playing_.load(); }
  bool LoopMode = false;  // kept, never read
  int DeviceID = -1;      // -1 = the mapper
  uint16_t MidiFormat() const { return format_; }
  uint16_t MidiTracks() const { return tracks_; }
  uint16_t MidiDivision() const { return division_; }
  uint32_t Tempo() const { return tempo_.load(); }
  int NumDevs() const;

 private:
  enum PlayState : int { kLoaded = 0, kPlaying = 1, kEnded = 3 };

  bool OpenDevice();
  void CloseDevice();
  bool ReadSong(const std::string& file_name);
  bool Rewind();
  // Fills the event buffer from the read position; returns the bytes used.
  uint32_t FillBuffer();
  bool FillEvent(uint32_t& n);
  bool SendBuffer(uint32_t n);
  void OnBufferDone();
  void CloseSong(bool process_messages);
  // A failing stream call: the error text is taken, the song is marked not
  // loaded and not playing.
  bool StreamCall(uint32_t result);
  void EndOfTrack();
  void PutWord(uint32_t offset, uint32_t value);

  std::unique_ptr<plat::MidiStreamDevice> device_;
  plat::MidiHeader header_{};
  std::vector<uint8_t> buffer_;
  std::vector<uint8_t> song_;
  std::atomic<bool> loaded_{false};
  std::atomic<bool> playing_{false};
  std::atomic<int> play_state_{kLoaded};
  std::atomic<uint32_t> tempo_{kDefaultTempo};

  // Read position and running state; only the refill moves them once playing.
  size_t pos_ = 0;
  size_t track_start_ = 0;
  size_t track_end_ = 0;
  uint8_t running_status_ = 0x80;
  uint32_t pending_delta_ = 0;
  bool track_ended_ = false;

  uint16_t format_ = 0;
  uint16_t tracks_ = 0;
  uint16_t division_ = 0;
};
