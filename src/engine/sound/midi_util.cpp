/*
 * Reads the numbers and chunk headers of a Standard MIDI File through a MidiCursor and checks that
 * the file can be played. Each single reader moves the cursor only on success, and the chunk
 * readers work on a copy to keep that rule. ReadSmfHeaders does not: if the track chunk fails, the
 * cursor already stands behind the header chunk.
 */
#include "engine/sound/midi_util.h"

#include <cstring>

bool ReadBE32(MidiCursor& cursor, uint32_t& value) {
  if (cursor.Left() < 4) return false;
  const uint8_t* p = cursor.data + cursor.pos;
  value = uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
  cursor.pos += 4;
  return true;
}

bool ReadBE16(MidiCursor& cursor, uint16_t& value) {
  if (cursor.Left() < 2) return false;
  const uint8_t* p = cursor.data + cursor.pos;
  value = uint16_t(p[0] << 8 | p[1]);
  cursor.pos += 2;
  return true;
}

// Seven bits per byte, highest first, with the top bit set on all but the last: 0x81 0x48 gives (1
// << 7) | 72 = 200. On failure value and used are left untouched.
bool ReadVarLen(MidiCursor& cursor, uint32_t& value, int* used) {
  uint32_t result = 0;
  size_t pos = cursor.pos;
  for (int n = 1; n <= 4; ++n) {
    if (pos >= cursor.size) return false;
    const uint8_t byte = cursor.data[pos++];
    result = (result << 7) | (byte & 0x7F);
    if (!(byte & 0x80)) {
      value = result;
      cursor.pos = pos;
      if (used) *used = n;
      return true;
    }
  }
  return false;  // a fifth byte would be needed: not a number the format allows
}

namespace {

bool ReadTag(MidiCursor& cursor, const char* tag) {
  if (cursor.Left() < 4 || std::memcmp(cursor.data + cursor.pos, tag, 4) != 0) return false;
  cursor.pos += 4;
  return true;
}

}  // namespace

bool GetHeaderChunk(MidiCursor& cursor, TSmfHeader& header) {
  header.Format = header.Tracks = header.Division = 0;
  MidiCursor c = cursor;
  uint32_t length = 0;
  uint16_t format = 0, tracks = 0, division = 0;
  // The test against 6 also protects the unsigned length - 6 below from wrapping.
  if (!ReadTag(c, "MThd") || !ReadBE32(c, length) || length < 6) return false;
  if (!ReadBE16(c, format) || !ReadBE16(c, tracks) || !ReadBE16(c, division)) return false;
  // A longer header carries fields this player does not use: skip them.
  if (c.Left() < length - 6) return false;
  c.pos += length - 6;
  header.HeaderLength = length;
  header.Format = format;
  header.Tracks = tracks;
  header.Division = division;
  cursor = c;
  return true;
}

// Accepts a track chunk only right at the cursor. The length is not compared with the bytes left;
// CheckMidiFileLength does that afterwards.
bool GetTrackChunk(MidiCursor& cursor, TSmfHeader& header) {
  MidiCursor c = cursor;
  uint32_t length = 0;
  if (!ReadTag(c, "MTrk") || !ReadBE32(c, length)) return false;
  header.TrackLength = length;
  header.TrackStart = c.pos;
  cursor = c;
  return true;
}

bool ReadSmfHeaders(MidiCursor& cursor, TSmfHeader& header) {
  if (!GetHeaderChunk(cursor, header)) {
    ReportMidiError("スタンダード・ミディ・フォーマットのファイルではありません", "Error : GetHeaderChunk");
    return false;
  }
  if (!GetTrackChunk(cursor, header)) {
    ReportMidiError("正しいMIDIフォーマットのファイルではありません", "Error : GetTrackChunk");
    return false;
  }
  return true;
}

bool CheckMidiFormat(int format) {
  if (format == 0) return true;
  ReportMidiError("フォーマット０ではありません", "Error : CheckMidiFormat");
  return false;
}

bool CheckMidiFileLength(size_t file_size, uint32_t header_length, uint32_t track_length) {
  // The 16 is two chunk headers of 4 tag and 4 length bytes: a 6-byte header and a 100-byte track
  // need 122 bytes. Extra bytes at the end are accepted, and the 64-bit sum cannot wrap.
  if (uint64_t(file_size) >= uint64_t(header_length) + uint64_t(track_length) + 16) return true;
  ReportMidiError("ファイルサイズがフォーマットと異なります", "Error : CheckMidiFileLength");
  return false;
}

// Discards both texts, so callers learn of a failure only from the false returned.
void ReportMidiError(const char*, const char*) {}
