#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace plat::ctl {

// The rich text the help pages are written in, as far as a page needs it:
// paragraphs (\par), bold (\b, \b0), the colour table (\colortbl with \cf),
// font sizes in half points (\fs), Shift-JIS bytes as \'xx escapes and the
// escaped symbols \\ \{ \}. Every other control word is skipped with its
// number; groups that hold no page text (font and style tables, document
// information, pictures, "\*" destinations) are skipped whole.
//
// A broken document is read as far as it goes: a stray "}" is ignored, an
// unclosed group ends with the text, a cut escape is dropped. A text that does
// not begin with "{\rtf" is plain text: each line a paragraph.

struct RtfRun {
  std::string text;    // CP932
  bool bold = false;
  uint32_t color = 0;  // a colour reference
  int half_points = 24;

  bool operator==(const RtfRun&) const = default;
};

struct RtfParagraph {
  std::vector<RtfRun> runs;  // neighbouring runs never share a look
  bool operator==(const RtfParagraph&) const = default;
};

struct RtfDocument {
  std::vector<RtfParagraph> paragraphs;

  // The text of the document: paragraphs joined by "\r\n".
  std::string PlainText() const;
};

RtfDocument ReadRtf(std::string_view text);

}  // namespace plat::ctl
