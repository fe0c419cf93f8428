#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "scenario/field/field_state.h"

// The map file "KORVEN3D.MAP": no header, one fixed record per map, map n at
// byte n * kMapRecordBytes. A record is kMapRecordWords little-endian 16-bit
// words: the tile layer (word x * 60 + y for cell (x, y)), then the event
// layer in the same order, then one word nobody reads. Each word is stored
// XORed with kMaskByte in its low byte; the plain word is signed.

inline constexpr const char* kMapFileName = "KORVEN3D.MAP";
inline constexpr int kMapLayerWords = kMapColumns * kMapRows;  // 4200
inline constexpr int kMapRecordWords = 2 * kMapLayerWords + 1;  // 8401
inline constexpr int kMapRecordBytes = 2 * kMapRecordWords;     // 16802

struct MapLayers {
  MapLayer<int> tiles{};
  MapLayer<int> events{};
};

// Index of cell (x, y)'s word inside a layer.
constexpr int MapWordIndex(int x, int y) { return x * kMapRows + y; }

// One plain signed word stored masked, and back.
uint16_t MaskMapWord(int16_t plain);
int16_t UnmaskMapWord(uint16_t stored);

// The stored bytes of one map; every value must fit a signed 16-bit word.
std::string EncodeMapRecord(const MapLayers& layers);
// The layers of one record; anything but kMapRecordBytes bytes is a short
// read, the run time's input/output error.
MapLayers DecodeMapRecord(std::string_view record);

// Map n of the map file in GameDir. A missing file, or a record that is not
// wholly inside it, is the run time's input/output error (plat::RuntimeError).
MapLayers ReadMapRecord(int n);
