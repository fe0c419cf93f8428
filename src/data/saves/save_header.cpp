/*
 * Packs a save's date, version, leader level, marker and place into two numbers, and takes them
 * apart again by digit position. Numbers lose their leading zeros when stored, so they pass
 * through PadHeaderNumber before any position is read. Reading needs just the start of the file,
 * and a failure there comes back as the default header, which IsBrokenHeader recognises.
 */
#include "data/saves/save_header.h"

#include <cstdlib>

#include "data/mask.h"
#include "data/saves/save_files.h"
#include "data/saves/save_lines.h"
#include "data/state.h"

namespace {

// Two times eight digits plus CR LF.
constexpr size_t kHeaderBytes = 20;  // two lines of up to eight digits
constexpr int kHeaderWidth = 8;

bool InField(int value, int max) { return value >= 0 && value <= max; }

std::string Digits(int value, int width) {
  // The value must be non-negative and have no more digits than the width, or the subtraction
  // wraps round; callers check or reduce it first. 12 at width 3 gives "012".
  std::string s = std::to_string(value);
  return std::string(size_t(width) - s.size(), '0') + s;
}

}  // namespace

std::string PadHeaderNumber(int value) {
  std::string s = std::to_string(value);
  if (value >= 0 && s.size() < size_t(kHeaderWidth)) s.insert(0, size_t(kHeaderWidth) - s.size(), '0');
  return s;
}

SaveHeader HeaderOfLines(int stamp, int info) { return {PadHeaderNumber(stamp), PadHeaderNumber(info)}; }

SaveHeader ReadSaveHeader(const std::string& path) {
  auto head_bytes = ReadSaveFileBytes(path, kHeaderBytes);
  if (!head_bytes) return {};
  std::string head = std::move(*head_bytes);
  ApplyMask(head);
  SaveLineReader lines(head);
  const auto first = lines.Next();
  const auto second = lines.Next();
  const auto stamp = first ? ParseSaveNumber(*first) : std::nullopt;
  const auto info = second ? ParseSaveNumber(*second) : std::nullopt;
  // One unreadable line spoils both, so half a header is never returned.
  if (!stamp || !info) return {};
  return HeaderOfLines(*stamp, *info);
}

bool IsBrokenHeader(const SaveHeader& header) {
  return header.Stamp == kBrokenHeaderText || header.Info == kBrokenHeaderText;
}

std::optional<int> HeaderDigits(const std::string& text, int first, int count) {
  // Positions count from 1: in "00121105", first 6 and count 3 read "105". The range check comes
  // before any character is touched.
  if (first < 1 || count < 1 || size_t(first - 1 + count) > text.size()) return std::nullopt;
  int value = 0;
  for (int i = 0; i < count; ++i) {
    const char c = text[size_t(first - 1 + i)];
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

int SaveStampOf(const plat::LocalDateTime& m) {
  // The month leads, so the largest stamp, 31 December 23:59, is 12312359 and fits an int easily.
  return ((m.month * 100 + m.day) * 100 + m.hour) * 100 + m.minute;
}

std::optional<int> SaveInfoOf(int version, int leader_level, int marker, int place) {
  if (!InField(version, 9) || !InField(marker, 9) || !InField(place, 999)) return std::nullopt;
  // Keeps the level within its three digits: 1234 is stored as 234, and a negative level loses its
  // sign.
  const int level = std::abs(leader_level % 1000);
  const std::string text = std::to_string(version) + Digits(level, 3) + std::to_string(marker) + Digits(place, 3);
  // The text always has eight digits; "00121105" becomes 121105 here and gets its zeros back from
  // HeaderOfLines.
  return std::atoi(text.c_str());
}

bool SetHeaderMarker(int value) {
  if (!InField(value, 9)) return false;
  Game.HeaderMarker = value;
  return true;
}

bool SetCurrentPlace(int code) {
  if (!InField(code, 999)) return false;
  Game.CurrentPlace = code;
  return true;
}
