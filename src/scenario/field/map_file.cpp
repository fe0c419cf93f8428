/*
 * Converts maps between MapLayers and the masked records of the map file. EncodeMapRecord and
 * DecodeMapRecord undo each other for values that fit 16 bits, as both use MapWordIndex and the
 * same masking; ReadMapRecord cuts one record out of the file and decodes it.
 */
#include "scenario/field/map_file.h"

#include <cstdint>

#include "data/mask.h"
#include "platform/files.h"
#include "platform/runtime_error.h"

namespace {

// The uint8_t casts keep a signed char from being sign-extended over the high byte.
uint16_t WordAt(std::string_view bytes, int word) {
  const size_t at = size_t(word) * 2;
  return uint16_t(uint8_t(bytes[at]) | (uint16_t(uint8_t(bytes[at + 1])) << 8));
}

void PutWord(std::string& bytes, int word, uint16_t value) {
  const size_t at = size_t(word) * 2;
  bytes[at] = char(value & 0xFF);
  bytes[at + 1] = char(value >> 8);
}

[[noreturn]] void MapFileError(const std::string& what) {
  throw plat::RuntimeError(plat::RuntimeError::Kind::InputOutput, what);
}

}  // namespace

uint16_t MaskMapWord(int16_t plain) { return uint16_t(uint16_t(plain) ^ kMaskByte); }

int16_t UnmaskMapWord(uint16_t stored) { return int16_t(uint16_t(stored ^ kMaskByte)); }

std::string EncodeMapRecord(const MapLayers& layers) {
  std::string bytes(size_t(kMapRecordBytes), '\0');
  for (int x = 0; x < kMapColumns; ++x) {
    for (int y = 0; y < kMapRows; ++y) {
      const int word = MapWordIndex(x, y);
      PutWord(bytes, word, MaskMapWord(int16_t(layers.tiles[size_t(x)][size_t(y)])));
      // Cell (7, 45) is word 7 * 60 + 45 = 465 of the tiles, so its event is word 4200 + 465 =
      // 4665.
      PutWord(bytes, kMapLayerWords + word, MaskMapWord(int16_t(layers.events[size_t(x)][size_t(y)])));
    }
  }
  PutWord(bytes, kMapRecordWords - 1, MaskMapWord(0));
  return bytes;
}

MapLayers DecodeMapRecord(std::string_view record) {
  MapLayers layers;
  if (record.size() != size_t(kMapRecordBytes)) MapFileError("short map record");
  for (int x = 0; x < kMapColumns; ++x) {
    for (int y = 0; y < kMapRows; ++y) {
      const int word = MapWordIndex(x, y);
      layers.tiles[size_t(x)][size_t(y)] = UnmaskMapWord(WordAt(record, word));
      layers.events[size_t(x)][size_t(y)] = UnmaskMapWord(WordAt(record, kMapLayerWords + word));
    }
  }
  return layers;
}

MapLayers ReadMapRecord(int n) {
  const std::string path = plat::GameFilePath(kMapFileName);
  const auto image = plat::ReadWholeFile(path);
  if (!image) MapFileError("cannot open " + path);
  const uint64_t start = uint64_t(n) * uint64_t(kMapRecordBytes);
  // A negative n needs its own test: for -1 the unsigned end of the record would wrap round to 0
  // and pass the size check.
  if (n < 0 || start + uint64_t(kMapRecordBytes) > image->size()) {
    MapFileError("read beyond end of file " + path + " (map " + std::to_string(n) + ")");
  }
  return DecodeMapRecord(std::string_view(*image).substr(size_t(start), size_t(kMapRecordBytes)));
}
