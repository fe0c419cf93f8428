/*
 * Builds small QDA archives in memory and checks how the reader finds, expands and rejects their
 * members. BuildArchive lays out a valid archive, and the tests then overwrite single fields or
 * cut the end off to get broken ones. Two kinds of failure are kept apart: EQDAError for a file
 * that is no archive or lacks the name, and an InputOutput RuntimeError for damaged data or a file
 * that cannot be opened.
 */
#include "engine/archive/archive_reader.h"

#include <gtest/gtest.h>

#include <sstream>

#include "data/text.h"
#include "platform/temp_dir.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Writes v in place with the lowest byte first, so 0x01000000 is stored as 00 00 00 01. The string
// does not grow: at + 4 must lie within it.
void PutU32(std::string& out, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) out[at + size_t(i)] = char(uint8_t(v >> (8 * i)));
}

struct Member {
  std::string name;
  Bytes stored;
  // Written to the entry as given and not checked against the stored bytes, which lets a test
  // claim a wrong size.
  uint32_t expanded;
};

// An archive laid out as the reader expects: header, entry table, then each member's bytes.
std::string BuildArchive(uint32_t flag, const std::vector<Member>& members) {
  std::string out(kQdaHeaderSize + members.size() * kQdaEntrySize, '\0');
  PutU32(out, 0, flag);
  out.replace(4, 4, "QDA0");
  PutU32(out, 8, uint32_t(members.size()));
  for (size_t i = 0; i < members.size(); ++i) {
    const size_t entry = kQdaHeaderSize + i * kQdaEntrySize;
    // The member's bytes are appended at the end of this pass, so the current size is the offset
    // they will start at. The first member begins right behind the entry table.
    PutU32(out, entry, uint32_t(out.size()));
    PutU32(out, entry + 4, uint32_t(members[i].stored.size()));
    PutU32(out, entry + 8, members[i].expanded);
    // Replaces as many bytes as the name has, so the table keeps its length and the rest of the
    // field stays zero. The name must fit into what the entry has left after its first 12 bytes.
    out.replace(entry + 12, members[i].name.size(), members[i].name);
    out.append(members[i].stored.begin(), members[i].stored.end());
  }
  return out;
}

Bytes Text(const std::string& s) { return Bytes(s.begin(), s.end()); }

Bytes Read(const std::string& archive, const std::string& name) {
  // A new stream for each call, so that a read starts at the header whatever was read before.
  std::istringstream in(archive);
  return QdaReadMember(in, name);
}

// One block: codes 0x80 = "AB" and 0x81 = 0x80 'C' (so "ABC"); all others stand for themselves.
const Bytes kNestedBlock = {0xFF, 'A', 'B', 0x00, 0x80, 'C', 0xFD, 3, 0, 0, 0, 0x81, 0x81, 'x'};
// A block whose table says every code stands for itself.
const Bytes kIdentityBlock = {0xFF, 0x80, 0xFE, 4, 0, 0, 0, 0x80, 0x81, 'h', 'i'};

Bytes Concat(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(ArchiveTest, PlainMembersAreFoundWithoutRegardToCaseFirstOneWinning) {
  const std::string archive = BuildArchive(0, {{"Pic01.bmp", Text("first"), 5},
                                               {"PIC01.BMP", Text("second"), 6},
                                               {"other.dat", Text("other"), 5}});
  // The second entry matches this spelling exactly, yet the first one wins: order decides, not the
  // closer match.
  EXPECT_EQ(Read(archive, "PIC01.BMP"), Text("first"));
  EXPECT_EQ(Read(archive, "Other.Dat"), Text("other"));
}

TEST(ArchiveTest, CaseFoldingLeavesDoubleByteNamesAlone) {
  // 0x83 0x41 and 0x83 0x61 differ only in a trail byte that looks like 'A' / 'a'.
  const std::string archive = BuildArchive(0, {{"\x83\x41.bmp", Text("x"), 1}});
  EXPECT_EQ(Read(archive, "\x83\x41.BMP"), Text("x"));
  // Folding byte by byte would turn the trail byte 0x61 into 0x41 and wrongly find the member. The
  // extension after it is still folded, as the line above shows.
  EXPECT_THROW(Read(archive, "\x83\x61.bmp"), EQDAError);
}

TEST(ArchiveTest, CompressedMembersExpandBlockByBlockWithATableEach) {
  // The stored codes 0x81 0x81 'x' become "ABC", "ABC" and "x", which makes the 7 bytes asked for.
  EXPECT_EQ(QdaExpand(kNestedBlock, 7), Text("ABCABCx"));
  EXPECT_EQ(QdaExpand(kIdentityBlock, 4), (Bytes{0x80, 0x81, 'h', 'i'}));
  // The second block's table does not inherit the first one's pairs.
  EXPECT_EQ(QdaExpand(Concat(kNestedBlock, kIdentityBlock), 11),
            Concat(Text("ABCABCx"), Bytes{0x80, 0x81, 'h', 'i'}));

  const std::string archive = BuildArchive(1, {{"a", kIdentityBlock, 4}, {"b", kNestedBlock, 7}});
  EXPECT_EQ(Read(archive, "B"), Text("ABCABCx"));
}

TEST(ArchiveTest, TheTwoArchiveErrorsCarryTheirTexts) {
  std::string not_archive = BuildArchive(0, {{"a", Text("x"), 1}});
  not_archive.replace(4, 4, "QDA1");
  // With this count in place, the expected text can only come out if the signature is checked
  // before the entries are read.
  PutU32(not_archive, 8, 0xFFFFFFFFu);  // a count that reading the entries would trip over
  try {
    Read(not_archive, "a");
    FAIL();
  } catch (const EQDAError& e) {
    EXPECT_EQ(e.what(), "QDAファイルではありません"_sj);
  }
  try {
    Read(BuildArchive(0, {{"a", Text("x"), 1}}), "b");
    FAIL();
  } catch (const EQDAError& e) {
    EXPECT_EQ(e.what(), "指定されたIDを持つファイルが見つかりません"_sj);
  }
}

struct BrokenCase {
  const char* what;
  std::string archive;
};

// Each would read past the file, or expand forever or out of bounds, if the reader trusted it.
std::vector<BrokenCase> BrokenArchives() {
  std::vector<BrokenCase> cases;
  // The sound archive that the first six cases damage, each in its own copy, so that one fault is
  // tested at a time.
  const std::string good = BuildArchive(0, {{"a", Text("hello"), 5}});
  cases.push_back({"cut inside the member", good.substr(0, good.size() - 2)});
  cases.push_back({"cut inside the header", good.substr(0, 100)});
  cases.push_back({"cut inside the entry table", good.substr(0, kQdaHeaderSize + 100)});
  std::string far = good;
  PutU32(far, kQdaHeaderSize, 0xFFFFFFF0u);
  cases.push_back({"offset beyond the end", far});
  std::string wide = good;
  PutU32(wide, kQdaHeaderSize + 8, 0xFFFFFFFFu);
  cases.push_back({"plain size beyond the end", wide});
  std::string many = good;
  // Claims 16777216 entries where the file holds one.
  PutU32(many, 8, 0x01000000u);
  cases.push_back({"count beyond the file", many});

  // Wraps one compressed member named "a", with a stored block and a claimed size that need not
  // agree.
  auto packed = [](Bytes stored, uint32_t expanded) { return BuildArchive(1, {{"a", std::move(stored), expanded}}); };
  cases.push_back({"block count beyond the member", packed({0xFF, 0x80, 0xFE, 200, 0, 0, 0, 'x'}, 1)});
  cases.push_back({"pair table cut short", packed({0xFF, 'A'}, 1)});
  cases.push_back({"pair table past 256 codes", packed({0xFF, 'A', 'B', 0x7F}, 1)});
  // The two pairs refer to each other, so expanding the code without a limit would never end.
  cases.push_back({"pair table that loops", packed({0xFF, 0x81, 'x', 0x00, 0x80, 'y', 0xFD, 1, 0, 0, 0, 0x80}, 64)});
  // The block expands to exactly 7 bytes; 6 and 8 test the claimed size from both sides.
  cases.push_back({"expands past its size", packed(kNestedBlock, 6)});
  cases.push_back({"expands short of its size", packed(kNestedBlock, 8)});
  cases.push_back({"expanded size beyond reason", packed(kNestedBlock, 0xFFFFFFFFu)});
  std::string stored_far = packed(kNestedBlock, 7);
  PutU32(stored_far, kQdaHeaderSize + 4, 0x7FFFFFFFu);
  cases.push_back({"stored size beyond the end", stored_far});
  return cases;
}

TEST(ArchiveTest, BrokenArchivesAreReadErrorsNeverCrashesOrHangs) {
  for (const auto& c : BrokenArchives()) {
    try {
      Read(c.archive, "a");
      ADD_FAILURE() << c.what << ": no error";
    } catch (const EQDAError& e) {
      ADD_FAILURE() << c.what << ": archive error instead of a read error";
    } catch (const plat::RuntimeError& e) {
      EXPECT_EQ(e.kind(), plat::RuntimeError::Kind::InputOutput) << c.what;
    }
  }
}

TEST(ArchiveTest, OpenMemberReadsFromAFileAndAMissingFileIsAnIoError) {
  k3test::TempDir dir;
  k3test::WriteFileBytes(dir.File("pics.qda"), BuildArchive(1, {{"Pic01.bmp", kNestedBlock, 7}}));
  EXPECT_EQ(QdaOpenMember(dir.File("pics.qda"), "pic01.bmp"), Text("ABCABCx"));
  // A file that is not there must give the I/O error, not the EQDAError of a name missing from an
  // archive.
  EXPECT_THROW(QdaOpenMember(dir.File("none.qda"), "pic01.bmp"), plat::RuntimeError);
}

}  // namespace
