/*
 * Pins the conversion between UTF-8 and CP932 byte for byte, and the functions that walk CP932
 * text by character. The two belong together because a two-byte character may end in 0x5C, the
 * code of a backslash, which a search by single bytes would mistake for one.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/text.h"
#include "platform/encoding.h"

namespace {

struct EncodingCase {
  const char* what;
  std::string utf8;
  std::string cp932;
};

TEST(Encoding, PinnedCp932Table) {
  const EncodingCase cases[] = {
      {"ascii", "A1", "A1"},
      {"backslash stays 0x5C", "\\", "\x5C"},
      {"tilde stays 0x7E", "~", "\x7E"},
      {"half-width katakana", "ｱｲ", "\xB1\xB2"},
      {"full-width tilde (CP932, not the wave dash)", "～", "\x81\x60"},
      {"NEC special circled one", "①", "\x87\x40"},
      {"hyou ends in 0x5C", "表", "\x95\x5C"},
      {"so ends in 0x5C", "ソ", "\x83\x5C"},
      {"full-width digits", "１２", "\x82\x50\x82\x51"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(plat::Utf8ToCp932(c.utf8), c.cp932) << c.what;
    EXPECT_EQ(plat::Cp932ToUtf8(c.cp932), c.utf8) << c.what;
  }
}

TEST(Encoding, BrokenInputBecomesMarksAndNeverStopsTheText) {
  // A record cut after a lead byte, and a stray control byte in the middle.
  EXPECT_EQ(plat::Cp932ToUtf8("A\x95"), "A?");
  // The literal is split because a hex escape takes in every hex digit after it, so \x01B would be
  // read as one escape.
  EXPECT_EQ(plat::Cp932ToUtf8("\x01" "B"), "\x01" "B");
  std::string out;
  EXPECT_FALSE(plat::Utf8ToCp932Strict("a\xFF" "b", out));
  // The strict call reports failure but still fills the output, with a mark in place of the bad
  // byte.
  EXPECT_EQ(out, "a?b");
  EXPECT_TRUE(plat::Utf8ToCp932Strict("セーブ", out));
}

TEST(Encoding, LiteralConvertsOnceAndKeepsItsBytes) {
  const std::string& a = "表示"_sj;
  const std::string& b = "表示"_sj;
  // Equal addresses show that both uses share one converted string; comparing the text alone would
  // also pass with two conversions.
  EXPECT_EQ(&a, &b);
  EXPECT_EQ(a, "\x95\x5C\x8E\xA6");
}

TEST(CharacterWalk, TrailByte5CIsPartOfItsCharacter) {
  struct Case {
    std::string text;
    std::string last;
    size_t count;
  };
  // Whether a final 0x5C stands alone depends on the bytes before it, so text is counted from its
  // start: \x83\x5C followed by a backslash is two characters.
  const Case cases[] = {
      {"", "", 0},
      {"a", "a", 1},
      {"ab\\", "\\", 3},
      {"\x95\x5C", "\x95\x5C", 1},             // 表
      {"x\x83\x5C", "\x83\x5C", 2},            // xソ
      {"\x83\x5C\\", "\\", 2},                 // ソ then a real backslash
      {"\x82\xA0\x95", "\x95", 2},             // cut after a lead byte
      {"\xB1\x95\x5C", "\x95\x5C", 2},         // half-width katakana is one byte
  };
  for (const auto& c : cases) {
    EXPECT_EQ(std::string(LastChar(c.text)), c.last) << c.text;
    EXPECT_EQ(CharCount(c.text), c.count) << c.text;
  }
}

}  // namespace
