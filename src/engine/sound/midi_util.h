#pragma once
#include <cstddef>
#include <cstdint>

// Readers and checks of Standard MIDI Files. Every reader stops at the end of
// the data it was given and says so instead of reading past it.

struct MidiCursor {
  const uint8_t* data = nullptr;
  size_t size = 0;
  size_t pos = 0;
  size_t Left() const { return pos < size ? size - pos : 0; }
};

// What the header and the first track chunk tell.
struct TSmfHeader {
  uint32_t HeaderLength = 0;
  uint16_t Format = 0;
  uint16_t Tracks = 0;
  uint16_t Division = 0;
  uint32_t TrackLength = 0;
  size_t TrackStart = 0;  // offset of the first track's data
};

// Big-endian numbers; false (and the cursor unmoved) when the data ends first.
bool ReadBE32(MidiCursor& cursor, uint32_t& value);
bool ReadBE16(MidiCursor& cursor, uint16_t& value);
// A variable-length number (7 bits a byte, high bit = more follow, at most four
// bytes); `used` gets how many bytes it took.
bool ReadVarLen(MidiCursor& cursor, uint32_t& value, int* used = nullptr);

// "MThd", header length, format, tracks, division; false (the three fields 0)
// when the identifier differs or the header is cut short.
bool GetHeaderChunk(MidiCursor& cursor, TSmfHeader& header);
// "MTrk" and the track length.
bool GetTrackChunk(MidiCursor& cursor, TSmfHeader& header);
// Both chunks in turn, reporting which one failed.
bool ReadSmfHeaders(MidiCursor& cursor, TSmfHeader& header);
// Only format 0 (one track) is played.
bool CheckMidiFormat(int format);
// The file must hold the header and the whole track it announces.
bool CheckMidiFileLength(size_t file_size, uint32_t header_length, uint32_t track_length);

// Takes a message and a title and shows nothing: the player fails silently.
void ReportMidiError(const char* message, const char* title);
