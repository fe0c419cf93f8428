/*
 * Turns a help page's bytes into paragraphs of text runs, either by one forward pass over RTF or
 * by splitting plain text at line breaks. For RTF, a stack of looks follows the braces: a group
 * starts with a copy of its parent's look, control words change the top entry, and closing the
 * group brings the parent's look back. Text reaches the page through Char, which starts a new run
 * when the look differs from the last run's. Bytes must be taken in order, because the colour
 * table and the current look affect only what is read after them.
 */
#include "platform/controls/rtf_reader.h"

#include <array>
#include <cctype>

namespace plat::ctl {

namespace {

constexpr int kDefaultHalfPoints = 24;
constexpr size_t kMaxDepth = 200;  // deeper groups share their parent's look

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Groups whose text is not the page's.
bool IsSkippedDestination(std::string_view word) {
  static constexpr std::array<std::string_view, 9> kWords = {
      "fonttbl", "stylesheet", "info", "pict", "header", "footer", "object", "filetbl", "listtable"};
  for (std::string_view w : kWords) {
    if (w == word) return true;
  }
  return false;
}

// The state a group inherits and gives back at its closing brace. The colour is kept as a table
// index and resolved for each text byte, against the table as read so far.
struct Look {
  bool bold = false;
  int color_index = 0;
  int half_points = kDefaultHalfPoints;
  bool skipping = false;
  bool in_color_table = false;
};

class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  RtfDocument Read() {
    // The base look serves text outside any group and is never popped, so look() has an entry even
    // after stray braces; likewise Char needs a paragraph to write to.
    stack_.push_back(Look{});
    paragraphs_.emplace_back();
    while (pos_ < text_.size()) Step();
    // A last paragraph with no text is the end of the one before it.
    if (paragraphs_.size() > 1 && paragraphs_.back().runs.empty()) paragraphs_.pop_back();
    return RtfDocument{std::move(paragraphs_)};
  }

 private:
  Look& look() { return stack_.back(); }

  void Step() {
    const char c = text_[pos_++];
    switch (c) {
      case '{': return Open();
      case '}': return Close();
      case '\\': return Control();
      // Raw line breaks in the source are not text. They also leave group_start_ as it is, so a
      // destination word on the line after its brace is still recognised.
      case '\r':
      case '\n': return;
      default: return Char(c);
    }
  }

  void Open() {
    ++depth_;
    // Levels 1 to 199 push a look; from level 200 on only the depth is counted. Close makes the
    // same test before it lowers the depth, so pushes and pops stay paired.
    if (depth_ < kMaxDepth) {
      Look copy = look();
      // Skipping is inherited by inner groups, but colour-table mode is not.
      copy.in_color_table = false;
      stack_.push_back(copy);
    }
    group_start_ = true;
  }

  void Close() {
    if (depth_ == 0) return;  // a stray brace
    if (depth_ < kMaxDepth) stack_.pop_back();
    --depth_;
    group_start_ = false;
  }

  void Control() {
    if (pos_ >= text_.size()) return;
    const char c = text_[pos_];
    if (IsAsciiLetter(c)) return Word();
    ++pos_;
    const bool at_group_start = group_start_;
    group_start_ = false;
    switch (c) {
      case '\'': return Escape();
      case '\\':
      case '{':
      case '}': return Char(c, false);
      case '*':
        if (at_group_start) look().skipping = true;
        return;
      case '~': return Char(' ', false);
      // A backslash before a line break ends the paragraph. With "\r\n" the "\r" does it here and
      // Step drops the "\n", so one break gives one paragraph.
      case '\r':
      case '\n': return Paragraph();
      default: return;  // other symbols: nothing to show
    }
  }

  void Escape() {
    if (pos_ + 2 > text_.size()) {
      pos_ = text_.size();
      return;
    }
    const int hi = HexValue(text_[pos_]);
    const int lo = HexValue(text_[pos_ + 1]);
    if (hi < 0 || lo < 0) return;  // not an escape after all: the characters are read as text
    pos_ += 2;
    // Passed as not plain, so that \'3b, which is the byte of ';', does not end a colour entry. A
    // double-byte character comes as two escapes, whose bytes join in the same run.
    Char(char(hi * 16 + lo), false);
  }

  void Word() {
    const size_t start = pos_;
    while (pos_ < text_.size() && IsAsciiLetter(text_[pos_])) ++pos_;
    const std::string_view word = text_.substr(start, pos_ - start);
    bool has_number = false;
    bool negative = false;
    long long number = 0;
    if (pos_ < text_.size() && text_[pos_] == '-') {
      negative = true;
      ++pos_;
    }
    while (pos_ < text_.size() && IsDigit(text_[pos_])) {
      has_number = true;
      // Stops growing at seven digits (at most 9999999), so the value fits an int; further digits
      // are still consumed and do not leak into the text.
      if (number < 1000000) number = number * 10 + (text_[pos_] - '0');
      ++pos_;
    }
    if (pos_ < text_.size() && text_[pos_] == ' ') ++pos_;  // the delimiter belongs to the word
    const int n = int(negative ? -number : number);
    const bool at_group_start = group_start_;
    group_start_ = false;
    Apply(word, has_number, n, at_group_start);
  }

  void Apply(std::string_view word, bool has_number, int n, bool at_group_start) {
    if (at_group_start && IsSkippedDestination(word)) {
      look().skipping = true;
      return;
    }
    // Tested before the skipping check, so a colour table is read even inside a skipped group. A
    // later table replaces the earlier one.
    if (word == "colortbl") {
      look().in_color_table = true;
      colors_.clear();
      pending_color_ = 0;
      return;
    }
    if (look().in_color_table) return ColorWord(word, n);
    if (look().skipping) return;
    if (word == "par" || word == "line") return Paragraph();
    if (word == "tab") return Char(' ', false);
    if (word == "b") {
      // \b and \b1 turn bold on, \b0 turns it off; has_number tells \b from \b0, as n is 0 for
      // both.
      look().bold = !has_number || n != 0;
    } else if (word == "cf") {
      look().color_index = n;
    } else if (word == "fs") {
      look().half_points = has_number && n > 0 ? n : kDefaultHalfPoints;
    } else if (word == "plain") {
      look().bold = false;
      look().color_index = 0;
      look().half_points = kDefaultHalfPoints;
    }
    // Every other word (fonts, paragraph layout, \u with its substitute, ...) is skipped.
  }

  void ColorWord(std::string_view word, int n) {
    // Each component is clamped to a byte and put in its own place, red lowest:
    // \red255\green128\blue0 gives 0x0080FF. The entry is stored when Char meets its ';'.
    const uint32_t v = uint32_t(n < 0 ? 0 : n > 255 ? 255 : n);
    if (word == "red") pending_color_ = (pending_color_ & ~0xFFu) | v;
    if (word == "green") pending_color_ = (pending_color_ & ~0xFF00u) | (v << 8);
    if (word == "blue") pending_color_ = (pending_color_ & ~0xFF0000u) | (v << 16);
  }

  uint32_t ColorOf(int index) const {
    // Entry 0 (and a missing one) is the automatic colour: black text.
    if (index <= 0 || size_t(index) >= colors_.size()) return 0;
    return colors_[size_t(index)];
  }

  // `plain`: a literal text byte (a ';' ends a colour-table entry only then).
  void Char(char c, bool plain = true) {
    group_start_ = false;
    if (look().in_color_table) {
      if (plain && c == ';') {
        colors_.push_back(pending_color_);
        pending_color_ = 0;
      }
      return;
    }
    if (look().skipping) return;
    RtfParagraph& p = paragraphs_.back();
    const RtfRun wanted{{}, look().bold, ColorOf(look().color_index), look().half_points};
    // A byte joins the last run if bold, colour and size all match, which keeps neighbouring runs
    // different. A look that changes and changes back with no text between makes no new run.
    if (p.runs.empty() || p.runs.back().bold != wanted.bold || p.runs.back().color != wanted.color ||
        p.runs.back().half_points != wanted.half_points) {
      p.runs.push_back(wanted);
    }
    p.runs.back().text.push_back(c);
  }

  void Paragraph() {
    if (look().skipping || look().in_color_table) return;
    // The look lives on the stack, not in the paragraph, so bold, colour and size carry on into
    // the new one. Two breaks in a row leave a paragraph without runs: a blank line.
    paragraphs_.emplace_back();
  }

  std::string_view text_;
  size_t pos_ = 0;
  size_t depth_ = 0;
  bool group_start_ = false;
  std::vector<Look> stack_;
  std::vector<uint32_t> colors_;
  uint32_t pending_color_ = 0;
  std::vector<RtfParagraph> paragraphs_;
};

RtfDocument PlainDocument(std::string_view text) {
  RtfDocument doc;
  doc.paragraphs.emplace_back();
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // In "\r\n" the "\r" is passed over and the "\n" makes the break; a lone "\r" or "\n" breaks
    // by itself.
    if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    if (c == '\r' || c == '\n') {
      doc.paragraphs.emplace_back();
      continue;
    }
    auto& runs = doc.paragraphs.back().runs;
    if (runs.empty()) runs.emplace_back();
    runs.back().text.push_back(c);
  }
  // A break at the very end adds no paragraph: "a\n" gives one, "a\n\n" gives "a" and a blank one.
  if (doc.paragraphs.size() > 1 && doc.paragraphs.back().runs.empty()) doc.paragraphs.pop_back();
  return doc;
}

}  // namespace

std::string RtfDocument::PlainText() const {
  std::string out;
  for (size_t i = 0; i < paragraphs.size(); ++i) {
    // Each join adds two bytes, which offsets into this text must count; nothing follows the last
    // paragraph.
    if (i > 0) out += "\r\n";
    for (const RtfRun& run : paragraphs[i].runs) out += run.text;
  }
  return out;
}

RtfDocument ReadRtf(std::string_view text) {
  if (text.substr(0, 5) != "{\\rtf") return PlainDocument(text);
  return Reader(text).Read();
}

}  // namespace plat::ctl
