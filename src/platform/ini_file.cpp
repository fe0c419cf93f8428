#include "platform/ini_file.h"

#include "platform/files.h"


#include <charconv>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/runtime_error.h"

namespace plat {
namespace {

bool IsLead(uint8_t b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

char FoldAscii(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }

// Case folding touches single-byte letters only: the trail byte of a double-byte
// character may look like a letter and must stay as it is.
bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (IsLead(uint8_t(a[i])) && i + 1 < a.size()) {
      if (a[i] != b[i] || a[i + 1] != b[i + 1]) return false;
      ++i;
      continue;
    }
    if (FoldAscii(a[i]) != FoldAscii(b[i])) return false;
  }
  return true;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// One line of the file: its text and its line end, kept apart so that writes
// can give every untouched line back byte for byte.
struct Line {
  std::string text;
  std::string end;
};

// CR, LF and CR LF all end a line, as they did for the old reader.
std::vector<Line> SplitLines(std::string_view content) {
  std::vector<Line> lines;
  size_t pos = 0;
  while (pos < content.size()) {
    const size_t text_end = content.find_first_of("\r\n", pos);
    if (text_end == std::string_view::npos) {
      lines.push_back({std::string(content.substr(pos)), ""});
      break;
    }
    const bool crlf = content[text_end] == '\r' && text_end + 1 < content.size() && content[text_end + 1] == '\n';
    const size_t next = text_end + (crlf ? 2 : 1);
    lines.push_back({std::string(content.substr(pos, text_end - pos)), std::string(content.substr(text_end, next - text_end))});
    pos = next;
  }
  return lines;
}

// A file saved by an editor that marks UTF-8 starts with a byte order mark;
// the first line is read after it, and writes give it back.
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

struct IniText {
  std::string mark;
  std::vector<Line> lines;
};

IniText ParseIniText(std::string_view content) {
  IniText ini;
  if (content.starts_with(kUtf8Mark)) {
    ini.mark = kUtf8Mark;
    content.remove_prefix(kUtf8Mark.size());
  }
  ini.lines = SplitLines(content);
  return ini;
}

std::optional<std::string_view> SectionName(std::string_view text) {
  std::string_view t = Trim(text);
  if (t.empty() || t.front() != '[') return std::nullopt;
  t.remove_prefix(1);
  size_t close = t.find(']');
  return Trim(close == std::string_view::npos ? t : t.substr(0, close));
}

// The key of a "key=value" line; comments and other lines have none.
std::optional<std::string_view> KeyName(std::string_view text) {
  std::string_view t = Trim(text);
  if (t.empty() || t.front() == ';' || t.front() == '[') return std::nullopt;
  size_t eq = t.find('=');
  if (eq == std::string_view::npos) return std::nullopt;
  return Trim(t.substr(0, eq));
}

std::string_view ValueOf(std::string_view text) {
  std::string_view v = Trim(text.substr(text.find('=') + 1));
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
    v = v.substr(1, v.size() - 2);
  }
  return v;
}

// Where a section starts and ends: [header, end) with end the next header or the end of the file.
struct SectionSpan {
  size_t header = 0;
  size_t end = 0;
};

std::optional<SectionSpan> FindSection(const std::vector<Line>& lines, std::string_view section) {
  for (size_t i = 0; i < lines.size(); ++i) {
    auto name = SectionName(lines[i].text);
    if (!name || !SameName(*name, section)) continue;
    size_t end = i + 1;
    while (end < lines.size() && !SectionName(lines[end].text)) ++end;
    return SectionSpan{i, end};
  }
  return std::nullopt;
}

std::optional<size_t> FindKey(const std::vector<Line>& lines, const SectionSpan& span, std::string_view key) {
  for (size_t i = span.header + 1; i < span.end; ++i) {
    auto name = KeyName(lines[i].text);
    if (name && SameName(*name, key)) return i;
  }
  return std::nullopt;
}

bool StorableText(std::string_view s) { return s.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos; }

void CheckStorable(std::string_view section, std::string_view key, std::string_view value) {
  const bool ok = !section.empty() && !key.empty() && StorableText(section) && StorableText(key) &&
                  StorableText(value) && section.find(']') == std::string_view::npos &&
                  key.find('=') == std::string_view::npos && key.front() != '[' && key.front() != ';';
  if (!ok) throw RuntimeError(RuntimeError::Kind::InputOutput, "cannot store this setting in a settings file");
}

std::optional<int> ParseInteger(std::string_view s) {
  bool negative = false;
  if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  int base = 10;
  if (!s.empty() && s.front() == '$') {
    base = 16;
    s.remove_prefix(1);
  } else if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
    base = 16;
    s.remove_prefix(2);
  }
  if (s.empty()) return std::nullopt;
  uint64_t value = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value, base);
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  // Hexadecimal spells the 32 bits themselves; decimal must fit the range.
  if (base == 16) {
    if (value > 0xFFFFFFFFull) return std::nullopt;
    int32_t bits = int32_t(uint32_t(value));
    return negative ? int(-int64_t(bits)) : bits;
  }
  int64_t signed_value = negative ? -int64_t(value) : int64_t(value);
  if (value > 0x80000000ull || signed_value > INT32_MAX) return std::nullopt;
  return int(signed_value);
}

}  // namespace

std::string IniFile::ReadString(std::string_view section, std::string_view key,
                                std::string_view default_value) const {
  auto content = ReadWholeFile(path_);
  if (!content) return std::string(default_value);
  const auto lines = ParseIniText(*content).lines;
  auto span = FindSection(lines, Trim(section));
  if (!span) return std::string(default_value);
  auto at = FindKey(lines, *span, Trim(key));
  if (!at) return std::string(default_value);
  return std::string(ValueOf(lines[*at].text));
}

int IniFile::ReadInteger(std::string_view section, std::string_view key, int default_value) const {
  return ParseInteger(ReadString(section, key, "")).value_or(default_value);
}

void IniFile::WriteString(std::string_view section_in, std::string_view key_in, std::string_view value) {
  const std::string_view section = Trim(section_in);
  const std::string_view key = Trim(key_in);
  CheckStorable(section, key, value);
  const std::string content = ReadWholeFile(path_).value_or("");
  IniText ini = ParseIniText(content);
  auto& lines = ini.lines;
  std::string eol = "\r\n";  // the old files' line end, unless the file has its own
  for (const auto& l : lines) {
    if (!l.end.empty()) {
      eol = l.end;
      break;
    }
  }
  if (!lines.empty() && lines.back().end.empty()) lines.back().end = eol;

  auto span = FindSection(lines, section);
  if (!span) {
    std::string header(1, '[');
    header.append(section).push_back(']');
    lines.push_back({header, eol});
    lines.push_back({std::string(key) + "=" + std::string(value), eol});
  } else if (auto at = FindKey(lines, *span, key)) {
    // The key keeps its spelling in the file.
    lines[*at].text = std::string(*KeyName(lines[*at].text)) + "=" + std::string(value);
  } else {
    // After the section's last non-blank line, so a blank line before the next header stays there.
    size_t insert = span->end;
    while (insert > span->header + 1 && Trim(lines[insert - 1].text).empty()) --insert;
    lines.insert(lines.begin() + long(insert), Line{std::string(key) + "=" + std::string(value), eol});
  }

  std::string out = ini.mark;
  for (const auto& l : lines) out += l.text + l.end;
  ReplaceFileAtomically(path_, out);
}

void IniFile::WriteInteger(std::string_view section, std::string_view key, int value) {
  WriteString(section, key, std::to_string(value));
}

}  // namespace plat
