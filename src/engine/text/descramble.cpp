/*
 * Converts text to and from groups of three base-42 digits, each group carrying two XORed bytes.
 * Both directions share one alphabet, and the decoder's lookup table is derived from it at compile
 * time.
 */
#include "engine/text/descramble.h"

#include <array>
#include <cstdint>

namespace {

// One table for both directions, so the encoder and the decoder cannot drift apart.
constexpr std::string_view kAlphabet = "Q7xK2mVb9RzT4pWc8NhY3sLd6GfJ5tHa0EkU1rPeZn";
constexpr uint8_t kScrambleByte = 0xA5;
constexpr int kBase = 42;
// Three digits give 42 * 42 * 42 = 74088 values, enough for the 65536 that two bytes can take.
static_assert(kAlphabet.size() == kBase);

constexpr std::array<int8_t, 256> MakeDigitTable() {
  std::array<int8_t, 256> digits{};
  // Characters outside the alphabet keep the initial 0.
  for (size_t i = 0; i < kAlphabet.size(); ++i) digits[uint8_t(kAlphabet[i])] = int8_t(i);
  return digits;
}
constexpr std::array<int8_t, 256> kDigit = MakeDigitTable();

}  // namespace

std::string DescrambleText(std::string_view scrambled) {
  std::string plain;
  plain.reserve(scrambled.size() / 3 * 2 + 2);
  for (size_t i = 0; i < scrambled.size(); i += 3) {
    uint32_t v = 0;
    uint32_t weight = 1;
    for (size_t k = i; k < i + 3 && k < scrambled.size(); ++k) {
      // Digits 1, 2, 3 give 1 + 2 * 42 + 3 * 1764 = 5377, or 0x1501, which the XOR turns into the
      // bytes 0xB0 and 0xA4.
      v += uint32_t(kDigit[uint8_t(scrambled[k])]) * weight;
      weight *= kBase;
    }
    // A group can reach 74087, so anything above 16 bits is dropped.
    v &= 0xFFFF;
    plain.push_back(char(uint8_t(v >> 8) ^ kScrambleByte));
    plain.push_back(char(uint8_t(v) ^ kScrambleByte));
  }
  const size_t end = plain.find_last_not_of(' ');
  plain.resize(end == std::string::npos ? 0 : end + 1);
  return plain;
}

std::string ScrambleText(std::string_view plain) {
  std::string bytes(plain);
  if (bytes.size() % 2 != 0) bytes.push_back(' ');
  std::string scrambled;
  scrambled.reserve(bytes.size() / 2 * 3);
  for (size_t i = 0; i < bytes.size(); i += 2) {
    uint32_t v = uint32_t(uint8_t(bytes[i]) ^ kScrambleByte) << 8 | uint32_t(uint8_t(bytes[i + 1]) ^ kScrambleByte);
    for (int k = 0; k < 3; ++k) {
      scrambled.push_back(kAlphabet[v % kBase]);
      v /= kBase;
    }
  }
  return scrambled;
}
