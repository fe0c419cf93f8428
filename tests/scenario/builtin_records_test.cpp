/*
 * Tests the scrambled text format and the script lines built into the program. Texts go through
 * ScrambleText and back, which pins down the group size, the printable output and the trimming of
 * blanks at the end. The built-in lines are then fetched by number and run through the script
 * checker in the mode that fits their runner.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/text.h"
#include "engine/text/descramble.h"
#include "scenario/builtin_records.h"
#include "scenario/compiler/script_compiler.h"

namespace {

TEST(Descramble, ScrambledTextsComeBackWithTrailingBlanksTrimmed) {
  struct Case {
    const char* what;
    std::string plain;
    std::string back;
  };
  const Case cases[] = {
      {"empty", "", ""},
      {"even length", "A8;", "A8;"},
      {"odd length is padded and trimmed", "DK>abc", "DK>abc"},
      {"blanks between words stay", "a  b", "a  b"},
      {"blank groups at the end go", "ab    ", "ab"},
      {"a double-byte character across two groups", "a表示b"_sj, "a表示b"_sj},
      {"bytes that xor to anything", std::string("\x00\xff\xa5\x5a", 4), std::string("\x00\xff\xa5\x5a", 4)},
  };
  for (const auto& c : cases) {
    const std::string scrambled = ScrambleText(c.plain);
    // Two bytes of text become one group of three characters, so an odd length needs padding to
    // fill its last group.
    EXPECT_EQ(scrambled.size() % 3, 0u) << c.what;
    for (char ch : scrambled) EXPECT_TRUE(ch > ' ' && ch < 127) << c.what;
    EXPECT_EQ(DescrambleText(scrambled), c.back) << c.what;
  }
}

TEST(Descramble, AGroupCutShortIsReadAsFarAsItGoes) {
  // Four letters make two groups of three characters. Cutting at 4 or 5 keeps the first whole, so
  // AB must survive, and leaves one or two characters of the second.
  const std::string scrambled = ScrambleText("ABCD");
  for (size_t cut = 4; cut <= 5; ++cut) {
    const std::string back = DescrambleText(scrambled.substr(0, cut));
    ASSERT_GE(back.size(), 2u);
    EXPECT_EQ(back.substr(0, 2), "AB");
    EXPECT_LE(back.size(), 4u);
  }
  // Characters outside the alphabet do not stop the text.
  EXPECT_EQ(DescrambleText("~~~").size(), 2u);
}

TEST(BuiltinRecords, EveryBuiltInLineIsAValidLineForItsRunner) {
  for (int n : kBuiltinRecords) {
    const auto text = BuiltinRecordText(n);
    ASSERT_TRUE(text.has_value()) << n;
    // The help viewer runs 1896 and 1930 as short scripts; the others are event lines.
    const bool sub = n == 1896 || n == 1930;
    // The checker returns its complaints as a list, so an empty list means the line is valid.
    EXPECT_EQ(CheckScriptLine(*text, sub), std::vector<std::string>{}) << n << ": " << ToUtf8(*text);
    EXPECT_EQ(text->back(), ';') << n;
  }
  // A number outside the table gives an empty optional, not an empty text.
  EXPECT_FALSE(BuiltinRecordText(693).has_value());
  EXPECT_EQ(*BuiltinRecordText(1930), "NK>HELP008:NC;");
  EXPECT_EQ(ToUtf8(*BuiltinRecordText(1896)),
            "NJ:ND>0>45>100>510>フル画面時は外部ヘルプを表示する事が出来ません。"
            "ヘルプの内容は内蔵ヘルプと同じですので内蔵ヘルプの方を参照して下さい。:NC;");
}

}  // namespace
