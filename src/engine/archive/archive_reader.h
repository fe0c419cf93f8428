// The archive reader, unit QDArc.
#pragma once
#include <cstdint>
#include <istream>
#include <span>
#include <string>
#include <vector>

#include "platform/runtime_error.h"

// Reader of "QDA0" archives: a 256-byte header (compressed flag, magic, entry
// count), a table of 268-byte named entries and the members' data, stored plain
// or byte-pair encoded. All integers 32-bit little-endian. Every offset, size
// and count read from a file is checked against the file before it is used.

// The archive's own complaints: not an archive, no member of that name.
class EQDAError : public plat::RuntimeError {
 public:
  explicit EQDAError(const std::string& message) : plat::RuntimeError(Kind::Other, message) {}
};

inline constexpr size_t kQdaHeaderSize = 256;
inline constexpr size_t kQdaEntrySize = 268;
inline constexpr size_t kQdaNameSize = 256;
// No member the loaders read comes near this; a larger expanded size is a broken entry.
inline constexpr uint32_t kQdaMaxExpandedSize = 256u << 20;

// True when the bytes at offset 4 are "QDA0".
bool QdaIsArchive(std::span<const uint8_t> header);

// The member whose name equals `name` without regard to case (the first such
// entry). Raises EQDAError "QDAファイルではありません" for a file that is not an
// archive, EQDAError "指定されたIDを持つファイルが見つかりません" when no entry has
// the name, and RuntimeError (input/output) when the file ends before what an
// entry describes or a compressed member is broken.
std::vector<uint8_t> QdaReadMember(std::istream& stream, const std::string& name);

// Opens the file read-only and reads one member from it.
std::vector<uint8_t> QdaOpenMember(const std::string& file_name, const std::string& member_name);

// Expands byte-pair encoded blocks to exactly `size` bytes.
std::vector<uint8_t> QdaExpand(std::span<const uint8_t> packed, uint32_t size);
