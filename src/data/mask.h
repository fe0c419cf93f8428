#pragma once
#include <cstdint>
#include <string>

// The one mask byte of the game's own files: every byte of the data file, every
// byte of a save file and the low byte of every word of the map file are XORed
// with it. 0x0D makes zero bytes (a file extended past a gap) read back as a
// line end, so a record nobody wrote reads as an empty line.
inline constexpr uint8_t kMaskByte = 0x0D;

// XORs every byte of `bytes` with the mask; applying it twice gives the bytes back.
inline void ApplyMask(std::string& bytes) {
  for (char& c : bytes) c = char(uint8_t(c) ^ kMaskByte);
}
