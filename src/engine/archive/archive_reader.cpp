// The archive reader, unit QDArc.
#include "engine/archive/archive_reader.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>

#include "data/text.h"

namespace {

using plat::RuntimeError;

[[noreturn]] void ReadError(const char* what) {
  throw RuntimeError(RuntimeError::Kind::InputOutput, std::string("archive read error: ") + what);
}

// Each byte is widened to uint32_t before its shift, so a top byte of 0x80 or more never lands in
// the sign bit of an int. Bytes 34 12 00 00 (hex) give 0x1234. Nothing is checked here: the caller
// guarantees four bytes from `at`.
uint32_t U32At(std::span<const uint8_t> bytes, size_t at) {
  return uint32_t(bytes[at]) | uint32_t(bytes[at + 1]) << 8 | uint32_t(bytes[at + 2]) << 16 |
         uint32_t(bytes[at + 3]) << 24;
}

char Fold(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }

// Case is folded for single-byte letters only; a double-byte character compares as it is.
bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size();) {
    // The second byte of a double-byte character can equal an ASCII letter. Folding it would make
    // two different characters match, so the pair is compared and stepped over as a unit.
    const size_t n = CharLength(a, i);
    if (n == 2) {
      if (a.substr(i, 2) != b.substr(i, 2)) return false;
    } else if (Fold(a[i]) != Fold(b[i])) {
      return false;
    }
    i += n;
  }
  return true;
}

// The stream's length, leaving it where it was not required: every read seeks first.
uint64_t StreamSize(std::istream& in) {
  // An earlier failed read leaves the stream's fail flag set, and seekg does nothing while it is.
  in.clear();
  in.seekg(0, std::ios::end);
  const auto end = in.tellg();
  if (end < 0) ReadError("cannot seek");
  return uint64_t(end);
}

std::vector<uint8_t> ReadAt(std::istream& in, uint64_t offset, uint64_t length, uint64_t file_size) {
  // Subtracting instead of adding offset and length keeps the test from wrapping, and the first
  // half keeps the subtraction from going below zero. In a 1000-byte file, offset 900 allows at
  // most 100 bytes. The test stands before the allocation, so an absurd length never reaches the
  // vector.
  if (offset > file_size || length > file_size - offset) ReadError("past the end of the file");
  std::vector<uint8_t> out(static_cast<size_t>(length));
  in.clear();
  in.seekg(std::streamoff(offset));
  in.read(reinterpret_cast<char*>(out.data()), std::streamsize(length));
  if (uint64_t(in.gcount()) != length) ReadError("short read");
  return out;
}

struct Entry {
  uint32_t offset;
  uint32_t stored_size;
  uint32_t expanded_size;
  std::string name;
};

Entry EntryAt(std::span<const uint8_t> table, size_t index) {
  auto e = table.subspan(index * kQdaEntrySize, kQdaEntrySize);
  const char* name = reinterpret_cast<const char*>(e.data() + 12);
  // strnlen stops at the field's end, so a name that fills all 256 bytes needs no closing zero.
  return {U32At(e, 0), U32At(e, 4), U32At(e, 8), std::string(name, strnlen(name, kQdaNameSize))};
}

// Reads packed bytes in order; running out is a broken member.
class PackedReader {
 public:
  explicit PackedReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}
  bool AtEnd() const { return pos_ == bytes_.size(); }
  size_t Remaining() const { return bytes_.size() - pos_; }
  uint8_t Byte() {
    if (AtEnd()) ReadError("compressed member ends early");
    return bytes_[pos_++];
  }
  uint32_t U32() {
    if (Remaining() < 4) ReadError("compressed member ends early");
    uint32_t v = U32At(bytes_, pos_);
    pos_ += 4;
    return v;
  }

 private:
  std::span<const uint8_t> bytes_;
  size_t pos_ = 0;
};

struct PairTable {
  std::array<uint8_t, 256> left;
  std::array<uint8_t, 256> right;
};

// Runs of codes: a count byte c; above 127, c - 127 codes stand for themselves
// and c becomes 0; then c + 1 codes follow, each a left byte and, when that is
// not the code itself, a right byte.
PairTable ReadPairTable(PackedReader& in) {
  PairTable t;
  // Codes that the table skips keep this identity mapping, which ExpandBlock takes as a literal
  // byte.
  for (int i = 0; i < 256; ++i) t.left[size_t(i)] = uint8_t(i);
  t.right.fill(0);
  int code = 0;
  while (code < 256) {
    int c = in.Byte();
    // With code at 0, a count byte of 200 skips codes 0 to 72 and then describes code 73 alone.
    if (c > 127) {
      code += c - 127;
      c = 0;
    }
    // A skip may land exactly on 256; the table is then complete and no further code follows.
    if (code == 256) break;
    if (code > 256 || code + c > 255) ReadError("pair table runs past 256 codes");
    for (int i = 0; i <= c; ++i, ++code) {
      t.left[size_t(code)] = in.Byte();
      if (t.left[size_t(code)] != code) t.right[size_t(code)] = in.Byte();
    }
  }
  return t;
}

// A table without cycles never stacks deeper than one entry per code and one more.
constexpr size_t kMaxStack = 512;

void ExpandBlock(const PairTable& t, PackedReader& in, uint32_t packed_count, uint32_t size,
                 std::vector<uint8_t>& out) {
  if (packed_count > in.Remaining()) ReadError("block longer than the member");
  std::array<uint8_t, kMaxStack> stack;
  size_t depth = 0;
  uint32_t left = packed_count;
  for (;;) {
    uint8_t c;
    // Pending codes go before the next packed byte, which keeps the output in order. If 200 stands
    // for (201, 67) and 201 for (65, 66), the byte 200 comes out as 65, 66, 67.
    if (depth > 0) {
      c = stack[--depth];
    } else if (left > 0) {
      c = in.Byte();
      --left;
    } else {
      break;
    }
    if (t.left[c] == c) {
      // `out` collects all blocks, so the limit is the member's size, not the block's. It also
      // ends a cycle through right codes, which emits bytes without deepening the stack.
      if (out.size() == size) ReadError("member expands past its size");
      out.push_back(c);
      continue;
    }
    if (depth + 2 > kMaxStack) ReadError("pair table loops");
    // The right code is pushed first so that the left one is popped first.
    stack[depth++] = t.right[c];
    stack[depth++] = t.left[c];
  }
}

}  // namespace

bool QdaIsArchive(std::span<const uint8_t> header) {
  return header.size() >= 8 && std::memcmp(header.data() + 4, "QDA0", 4) == 0;
}

std::vector<uint8_t> QdaExpand(std::span<const uint8_t> packed, uint32_t size) {
  // The size comes from the archive entry, so it is bounded before reserve asks for that much
  // memory.
  if (size > kQdaMaxExpandedSize) ReadError("expanded size too large");
  std::vector<uint8_t> out;
  out.reserve(size);
  PackedReader in(packed);
  while (!in.AtEnd()) {
    const PairTable table = ReadPairTable(in);  // every block has its own
    const uint32_t count = in.U32();
    ExpandBlock(table, in, count, size, out);
  }
  if (out.size() != size) ReadError("member expands short of its size");
  return out;
}

std::vector<uint8_t> QdaReadMember(std::istream& stream, const std::string& name) {
  const uint64_t file_size = StreamSize(stream);
  // Reading no more than the file holds lets a short foreign file reach the magic test and be
  // reported as no archive, not as a read error.
  const auto header = ReadAt(stream, 0, std::min<uint64_t>(file_size, kQdaHeaderSize), file_size);
  if (!QdaIsArchive(header)) throw EQDAError("QDAファイルではありません"_sj);
  if (header.size() < kQdaHeaderSize) ReadError("header cut short");
  const bool compressed = U32At(header, 0) == 1;
  // Held in 64 bits so that count times the entry size cannot overflow; ReadAt then rejects a
  // table larger than the file.
  const uint64_t count = U32At(header, 8);
  const auto table = ReadAt(stream, kQdaHeaderSize, count * kQdaEntrySize, file_size);
  for (size_t i = 0; i < count; ++i) {
    const Entry e = EntryAt(table, i);
    if (!SameName(e.name, name)) continue;
    // A plain member is read by its expanded size; the stored size matters only for packed data.
    if (!compressed) return ReadAt(stream, e.offset, e.expanded_size, file_size);
    const auto packed = ReadAt(stream, e.offset, e.stored_size, file_size);
    return QdaExpand(packed, e.expanded_size);
  }
  throw EQDAError("指定されたIDを持つファイルが見つかりません"_sj);
}

std::vector<uint8_t> QdaOpenMember(const std::string& file_name, const std::string& member_name) {
  std::ifstream in(file_name, std::ios::binary);
  if (!in) throw RuntimeError(RuntimeError::Kind::InputOutput, "cannot open " + file_name);
  return QdaReadMember(in, member_name);
}
