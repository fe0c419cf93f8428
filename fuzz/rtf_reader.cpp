// Any text as a help page: the reader never lets two neighbouring runs share
// a look or keeps an empty run, and the page text laid out in lines of the
// viewer's width loses and invents no byte: the lines joined again, with the
// paragraph breaks between them, are the plain text.
#include <string>

#include "fuzz_support.h"
#include "platform/controls/rich_edit.h"
#include "platform/controls/rtf_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text = fuzz::Bytes(data, size);
  const plat::ctl::RtfDocument doc = plat::ctl::ReadRtf(text);
  for (const auto& paragraph : doc.paragraphs) {
    for (size_t i = 0; i < paragraph.runs.size(); ++i) {
      const auto& run = paragraph.runs[i];
      fuzz::Require(!run.text.empty(), "no run is empty");
      if (i == 0) continue;
      const auto& before = paragraph.runs[i - 1];
      fuzz::Require(before.bold != run.bold || before.color != run.color || before.half_points != run.half_points,
                    "neighbouring runs differ in their look");
    }
  }

  static plat::ctl::RichEdit page("BFP");
  page.SetBounds(8, 39, 584, 393);
  page.LoadRtf(text);
  fuzz::Require(page.PlainText() == doc.PlainText(), "the page holds the document's text");
  std::string joined;
  for (int line = 0; line < page.LineCount(); ++line) joined += page.LineText(line);
  std::string plain_without_breaks;
  for (const auto& paragraph : doc.paragraphs) {
    for (const auto& run : paragraph.runs) plain_without_breaks += run.text;
  }
  fuzz::Require(joined == plain_without_breaks, "the lines hold every byte of the page once, in order");
  page.SelectAll();
  fuzz::Require(page.SelectedText() == page.PlainText(), "selecting all selects the whole text");
  return 0;
}
