/*
 * Maps slot numbers to file names and converts between a save's plain text and its masked bytes.
 * Lookups ignore case while new files get one fixed spelling, so both reading and writing go
 * through FindSaveSlotFile first. Reading hands back the bytes still masked; the caller unmasks
 * them. Clean-up deletes by name alone, which is why the name test is strict.
 */
#include "data/saves/save_files.h"

#include "data/mask.h"
#include "platform/files.h"
#include "platform/game_dir.h"

namespace {
constexpr size_t kMaskBlock = 16;
constexpr size_t kTemporarySuffixLetters = 6;

bool IsAsciiAlnum(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

char Lower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (Lower(text[i]) != Lower(prefix[i])) return false;
  return true;
}

// "SaveNN.dat." of a slot 1..99 in any case, then the six letters the atomic write adds.
bool IsSaveTemporaryName(std::string_view name) {
  const std::string_view slot_name = "save00.dat.";
  // 11 + 6 letters make 17. Checking the length first also keeps the fixed positions below inside
  // the name.
  if (name.size() != slot_name.size() + kTemporarySuffixLetters) return false;
  // The slot digits sit at positions 4 and 5, so the second fixed part starts at 6.
  if (!StartsWithIgnoringCase(name, "save") || !StartsWithIgnoringCase(name.substr(6), ".dat.")) return false;
  const char tens = name[4], ones = name[5];
  if (tens < '0' || tens > '9' || ones < '0' || ones > '9' || (tens == '0' && ones == '0')) return false;
  for (const char c : name.substr(slot_name.size()))
    if (!IsAsciiAlnum(c)) return false;
  return true;
}

}  // namespace

std::string SaveSlotFileName(int slot) {
  return std::string(slot <= 9 ? "Save0" : "Save") + std::to_string(slot) + ".dat";
}

std::optional<std::string> FindSaveSlotFile(int slot) {
  if (!IsSaveSlot(slot)) return std::nullopt;
  return plat::FindFileNoCase(plat::GameDir(), SaveSlotFileName(slot));
}

std::optional<std::string> ReadSaveFileBytes(const std::string& path, size_t max_bytes) {
  const auto size = plat::FileSize(path);
  // The limit is on the whole file and not on max_bytes, so an oversized file is refused even when
  // a few header bytes are wanted.
  if (!size || *size > kMaxSaveFileBytes) return std::nullopt;
  return plat::ReadFileHead(path, max_bytes);
}

void RemoveStaleSaveTemporaries() {
  for (const std::string& name : plat::FolderEntries(plat::GameDir()))
    if (IsSaveTemporaryName(name)) plat::RemoveFile(plat::GamePath(name));
}

std::string SaveSlotPathForWrite(int slot) {
  if (auto existing = FindSaveSlotFile(slot)) return *existing;
  return plat::GamePath(SaveSlotFileName(slot));
}

std::string MaskSaveBytes(std::string_view plain) {
  // The filler is what a zeroed block buffer holds past the text, masked.
  std::string stored(plain);
  // The + 1 adds a block even when the text already fills its last one: 20 bytes are stored as 32,
  // and 32 bytes as 48. The zero filler turns into 0x0D when masked.
  stored.resize((plain.size() / kMaskBlock + 1) * kMaskBlock, '\0');
  ApplyMask(stored);
  return stored;
}

std::string UnmaskSaveBytes(std::string_view stored) {
  std::string plain(stored);
  ApplyMask(plain);
  return plain;
}
