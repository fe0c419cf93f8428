#include "data/saves/save_files.h"

#include "data/mask.h"
#include "platform/files.h"
#include "platform/game_dir.h"

namespace {
constexpr size_t kMaskBlock = 16;
}

std::string SaveSlotFileName(int slot) {
  return std::string(slot <= 9 ? "Save0" : "Save") + std::to_string(slot) + ".dat";
}

std::optional<std::string> FindSaveSlotFile(int slot) {
  if (!IsSaveSlot(slot)) return std::nullopt;
  return plat::FindFileNoCase(plat::GameDir(), SaveSlotFileName(slot));
}

std::string SaveSlotPathForWrite(int slot) {
  if (auto existing = FindSaveSlotFile(slot)) return *existing;
  return plat::GamePath(SaveSlotFileName(slot));
}

std::string MaskSaveBytes(std::string_view plain) {
  // The filler is what a zeroed block buffer holds past the text, masked.
  std::string stored(plain);
  stored.resize((plain.size() / kMaskBlock + 1) * kMaskBlock, '\0');
  ApplyMask(stored);
  return stored;
}

std::string UnmaskSaveBytes(std::string_view stored) {
  std::string plain(stored);
  ApplyMask(plain);
  return plain;
}
