/*
 * Checks that the RTF reader turns a document into paragraphs of runs, each with its text,
 * boldness, colour and size. One table compares whole paragraphs for well-formed input and for
 * text that is no RTF. The other feeds cut or unbalanced input and compares only the plain text
 * that could be saved. Both put the same header, with its font and colour tables, before nearly
 * all their cases.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/controls/rtf_reader.h"

namespace {

using plat::ctl::ReadRtf;
using plat::ctl::RtfDocument;
using plat::ctl::RtfRun;

// Red is the lowest byte and blue the highest: 160 is A0 and 64 is 40, which gives A0 40 00.
constexpr uint32_t kBlue = 0xA04000;  // RGB(0, 64, 160) as a colour reference
constexpr uint32_t kRed = 0x2020A0;   // RGB(160, 32, 32)

struct Para {
  std::vector<RtfRun> runs;
};

RtfDocument Doc(std::vector<Para> paragraphs) {
  RtfDocument d;
  for (auto& p : paragraphs) d.paragraphs.push_back({std::move(p.runs)});
  return d;
}

// The defaults are the look of text before any formatting word: not bold, colour 0 and 24 half
// points, which is 12 points.
RtfRun Plain(std::string text, int half_points = 24) { return {std::move(text), false, 0, half_points}; }

// The colour table opens with an empty entry, number 0. So \cf1 is black, \cf2 is kBlue and \cf3
// is kRed.
const char kHead[] = "{\\rtf1\\ansi\\ansicpg932\\deff0{\\fonttbl{\\f0 MS Gothic;}}"
                     "{\\colortbl;\\red0\\green0\\blue0;\\red0\\green64\\blue160;\\red160\\green32\\blue32;}";

TEST(RtfReader, ReadsTheLooksOfASmallDocument) {
  struct Case {
    std::string name;
    std::string rtf;
    RtfDocument expected;
  };
  const std::string head = kHead;
  // The blank after a control word ends the word and is no text, so "\par two" gives "two".
  // Neighbouring pieces of the same look must come out as one run, as in "textmore", where skipped
  // words stand between them.
  const std::vector<Case> cases = {
      {"paragraphs", head + "one\\par two\\par}", Doc({{{Plain("one")}}, {{Plain("two")}}})},
      {"an empty paragraph stays", head + "a\\par\\par b\\par}", Doc({{{Plain("a")}}, {{}}, {{Plain("b")}}})},
      {"bold on and off", head + "x\\b bold\\b0 y\\par}",
       Doc({{{Plain("x"), {"bold", true, 0, 24}, Plain("y")}}})},
      {"colour and size", head + "\\cf2\\fs28 Title\\cf3\\fs20 red\\par}",
       Doc({{{{"Title", false, kBlue, 28}, {"red", false, kRed, 20}}}})},
      {"a group keeps its look to itself", head + "{\\b in}out\\par}",
       Doc({{{{"in", true, 0, 24}, Plain("out")}}})},
      // あ is 82 a0 in CP932; 表 ends in the backslash byte 5c.
      {"CP932 escapes", head + "\\'82\\'a0\\'95\\'5c\\par}", Doc({{{Plain("\x82\xa0\x95\x5c")}}})},
      {"escaped symbols", head + "a\\\\b\\{c\\}\\par}", Doc({{{Plain("a\\b{c}")}}})},
      {"unknown words and their numbers are skipped", head + "\\pard\\sa120\\qc\\lang1041 text\\unknownword7 more\\par}",
       Doc({{{Plain("textmore")}}})},
      {"star destinations are skipped", head + "{\\*\\generator Writer 1.0;}visible\\par}", Doc({{{Plain("visible")}}})},
      {"plain resets the look", head + "\\b\\cf2 a\\plain b\\par}", Doc({{{{"a", true, kBlue, 24}, Plain("b")}}})},
      {"line breaks in the source are nothing", head + "ab\r\ncd\\par}", Doc({{{Plain("abcd")}}})},
      {"no RTF: plain text lines", "first\r\nsecond\nthird", Doc({{{Plain("first")}}, {{Plain("second")}}, {{Plain("third")}}})},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadRtf(c.rtf).paragraphs, c.expected.paragraphs) << c.name;
}

TEST(RtfReader, ABrokenDocumentIsReadAsFarAsItGoes) {
  struct Case {
    std::string name;
    std::string rtf;
    std::string plain;
  };
  const std::string head = kHead;
  // PlainText puts \r\n between paragraphs and none after the last. Text after the last \par still
  // counts, even when its group is never closed.
  const std::vector<Case> cases = {
      {"no closing brace", head + "text\\par more", "text\r\nmore"},
      {"a stray closing brace", head + "a}}}b\\par}", "ab"},
      {"an escape cut at the end", head + "ok\\'8", "ok"},
      {"an escape of no hex digits", head + "x\\'zzy\\par}", "xzzy"},
      {"a backslash at the end", head + "end\\", "end"},
      {"a colour past the table is black", head + "\\cf9 dark\\par}", "dark"},
      {"an unclosed skipped group hides the rest", head + "{\\*\\x hidden", ""},
      {"deep groups", head + std::string(5000, '{') + "deep" + std::string(5000, '}') + "\\par}", "deep"},
      {"empty", "", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadRtf(c.rtf).PlainText(), c.plain) << c.name;
  // The plain text carries no colour, so the case with \cf9 is read again here. The table ends at
  // entry 3.
  EXPECT_EQ(ReadRtf(head + "\\cf9 dark\\par}").paragraphs[0].runs[0].color, 0u);
}

}  // namespace
