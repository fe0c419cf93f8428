#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Save slots 1..99 and their files in the game folder.

inline bool IsSaveSlot(int slot) { return slot >= 1 && slot <= 99; }

// "Save07.dat" for slot 7, "Save12.dat" for slot 12.
std::string SaveSlotFileName(int slot);

// The slot's file when it exists, its name matched without regard to case
// (an old "SAVE07.DAT" is slot 7's file). None for a slot outside 1..99.
std::optional<std::string> FindSaveSlotFile(int slot);

// A save is about 20 KB; a slot file far above that is no save of ours and
// is refused unread, so that a huge file cannot stall the slot list.
constexpr int64_t kMaxSaveFileBytes = 1 << 20;

// The stored bytes of a slot file, at most `max_bytes` of them; none when it
// cannot be read or is larger than kMaxSaveFileBytes.
std::optional<std::string> ReadSaveFileBytes(const std::string& path, size_t max_bytes = kMaxSaveFileBytes);

// Removes the temporary files a save killed mid-write leaves beside its slot
// ("Save07.dat.a1B2c3": the slot's name, a dot and six letters or digits).
void RemoveStaleSaveTemporaries();

// Where a save to the slot goes: its existing file, whatever the case of its
// name, so that it is replaced and never doubled; else a new "SaveNN.dat".
std::string SaveSlotPathForWrite(int slot);

// The stored form of a save's plain text: every byte XORed with the mask byte
// in 16-byte blocks, the last block always whole, so the stored file is
// (plain size div 16 + 1) x 16 bytes and 1 to 16 filler bytes follow the text.
std::string MaskSaveBytes(std::string_view plain);
// The plain text of a stored save, filler included (every byte unmasked).
std::string UnmaskSaveBytes(std::string_view stored);
