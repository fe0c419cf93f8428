/*
 * Turns UTF-8 script source into numbered CP932 records, packs them into the masked data-file
 * image, and turns such an image back into source. Compiling takes two passes: the first numbers
 * the lines and binds labels, the second resolves, converts and checks, so a label may be used
 * above its definition. Problems are gathered with their source lines, and a record that has one
 * is left out of the result. The way back uses the same checks to choose between a plain line and
 * the verbatim "=" form.
 */
#include "scenario/compiler/script_compiler.h"

#include <algorithm>
#include <optional>

#include "data/mask.h"
#include "data/text.h"
#include "platform/encoding.h"
#include "scenario/builtin_records.h"
#include "scenario/command_table.h"
#include "scenario/record_store.h"

namespace {

constexpr int kSettingsRecords[] = {538, 539, 540, 541, 1546};
constexpr std::string_view kSettingsStart = "0";
// A CP932 byte comes from at most three UTF-8 bytes: a longer text cannot fit a record.
constexpr size_t kMaxUtf8RecordBytes = size_t(kRecordSize) * 3;

struct SourceRecord {
  int record = 0;
  int line = 0;
  std::string text;  // UTF-8, labels not yet resolved
  // The runner in force where the line stood. It is kept per record because the commands are
  // checked after the whole source is read, when the last directive may differ.
  bool sub_scenario = false;
  bool verbatim = false;
};

bool IsIdentStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool IsIdentChar(char c) { return IsIdentStart(c) || (c >= '0' && c <= '9'); }

// The first character may not be a digit, so after "@" a name cannot be confused with a record
// number.
bool IsIdentifier(std::string_view s) {
  if (s.empty() || !IsIdentStart(s[0])) return false;
  for (char c : s) {
    if (!IsIdentChar(c)) return false;
  }
  return true;
}

// Six digits at most keep the value within 999999, so the int cannot overflow. The record range is
// not tested here but in AddRecord, when a line is placed.
std::optional<int> ParseRecordNumber(std::string_view s) {
  if (s.empty() || s.size() > 6) return std::nullopt;
  int n = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + (c - '0');
  }
  return n;
}

// The label a "{" at `i` opens ("{NAME}"), or empty. `close` caches where the
// next "}" lies, so a scan of a whole line looks each one up only once.
std::string_view LabelAt(std::string_view text, size_t i, size_t& close) {
  if (text[i] != '{') return {};
  // Callers start `close` at 0 and move `i` only forward. In "{{AB}" the brace at 0 finds the "}"
  // at 4 and rejects "{AB"; the brace at 1 reuses that 4 and yields "AB". Once no "}" is left,
  // npos stays and nothing is searched again.
  if (close != std::string_view::npos && close <= i) close = text.find('}', i);
  if (close == std::string_view::npos) return {};
  const std::string_view name = text.substr(i + 1, close - i - 1);
  return IsIdentifier(name) ? name : std::string_view();
}

bool HoldsLabel(std::string_view text) {
  size_t close = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (!LabelAt(text, i, close).empty()) return true;
  }
  return false;
}

// A record's text given as it is stored: "=" and the text, "\\" for a lone
// 0x5C byte and "\xHH" for a byte UTF-8 cannot carry. No label, no check:
// the game writes any text into any record, and such records come back.
constexpr char kVerbatimMark = '=';

// Compares the bytes after a round trip, since CP932 has several codes for some characters and
// only one of them comes back. `utf8` is filled in either case.
bool ReadsBackThroughUtf8(std::string_view cp932, std::string& utf8) {
  utf8 = ToUtf8(cp932);
  std::string back;
  return plat::Utf8ToCp932Strict(utf8, back) && back == cp932;
}

std::string HexEscape(uint8_t byte) {
  const char* digits = "0123456789ABCDEF";
  return std::string("\\x") + digits[byte >> 4] + digits[byte & 15];
}

std::string VerbatimLine(std::string_view cp932) {
  std::string out(1, kVerbatimMark);
  std::string utf8;
  for (size_t i = 0; i < cp932.size();) {
    // Goes by whole characters: the second byte of a two-byte CP932 character may be 0x5C, and
    // must not be doubled like a lone backslash.
    const std::string_view ch = cp932.substr(i, CharLength(cp932, i));
    i += ch.size();
    if (ch == "\\") {
      out += "\\\\";
    } else if (uint8_t(ch[0]) >= 0x20 && uint8_t(ch[0]) != 0x7F && ReadsBackThroughUtf8(ch, utf8)) {
      out += utf8;
    } else {
      // Control bytes end up here too, so a line feed inside a record becomes \x0A and the record
      // still fills just one source line.
      for (const char c : ch) out += HexEscape(uint8_t(c));
    }
  }
  return out;
}

std::optional<int> HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return std::nullopt;
}

// The CP932 bytes of a verbatim record's source text; false, with the
// problem, for a broken escape or text CP932 cannot hold.
bool VerbatimBytes(std::string_view utf8, std::string& out, std::string& problem) {
  out.clear();
  std::string run, bytes;
  // Plain text collects in `run` and is converted in one piece, as a UTF-8 character spans several
  // bytes; escaped bytes go straight to `out` without conversion.
  auto flush = [&] {
    const bool ok = plat::Utf8ToCp932Strict(run, bytes);
    out += bytes;
    run.clear();
    if (!ok) problem = "text that CP932 cannot hold";
    return ok;
  };
  for (size_t i = 0; i < utf8.size(); ++i) {
    if (utf8[i] != '\\') {
      run.push_back(utf8[i]);
      continue;
    }
    // The text before the escape must be written first, or the bytes would change their order.
    if (!flush()) return false;
    // For a backslash at the very end this is an empty view, which falls through to the error. The
    // length test on the digits keeps a cut-off "\x4" from being read past its end.
    const std::string_view escape = utf8.substr(i + 1, 3);
    const auto high = escape.size() == 3 ? HexDigit(escape[1]) : std::nullopt;
    const auto low = escape.size() == 3 ? HexDigit(escape[2]) : std::nullopt;
    if (escape.starts_with('\\')) {
      out.push_back('\\');
      i += 1;
    } else if (escape.starts_with('x') && high && low) {
      // "\x5C" gives 5 * 16 + 12 = 92. The 3 added to `i` and the loop's own step then pass all
      // four characters.
      out.push_back(char(*high * 16 + *low));
      i += 3;
    } else {
      problem = "\"\\\" takes \"\\\\\" or \"\\xHH\"";
      return false;
    }
  }
  return flush();
}

// The views point into `source`, which must outlive them. Empty lines are kept so that the line
// numbers in errors stay right; a final line feed adds no extra line.
std::vector<std::string_view> SplitLines(std::string_view source) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  while (start < source.size()) {
    size_t end = source.find('\n', start);
    if (end == std::string_view::npos) end = source.size();
    lines.push_back(source.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// Holds the state of one compilation. Run moves the result out, so an object serves for a single
// source.
class Compiler {
 public:
  CompiledScript Run(std::string_view source) {
    const auto lines = SplitLines(source);
    for (size_t i = 0; i < lines.size(); ++i) ReadLine(int(i) + 1, lines[i]);
    // Labels wait for the next accepted record; any still waiting at the end have nothing to point
    // to.
    if (!pending_labels_.empty()) Error(pending_line_, "label names no record");
    for (const auto& r : records_) Emit(r);
    return std::move(out_);
  }

 private:
  void Error(int line, std::string message) { out_.errors.push_back({line, std::move(message)}); }

  void ReadLine(int line, std::string_view text) {
    // Blank lines and remarks use up no record number. To leave a record empty on purpose, the
    // source needs a lone "=" or a jump with "@".
    if (text.empty() || text[0] == '#') return;
    if (text[0] == '@') return ReadPlacement(line, text.substr(1));
    if (text[0] == '!') return ReadDirective(line, text);
    if (text[0] == kVerbatimMark) return AddRecord(line, text.substr(1), true);
    AddRecord(line, text, false);
  }

  void ReadDirective(int line, std::string_view text) {
    if (text == "!runner sub") {
      sub_scenario_ = true;
    } else if (text == "!runner event") {
      sub_scenario_ = false;
    } else {
      Error(line, "unknown directive (\"!runner sub\" or \"!runner event\")");
    }
  }

  void ReadPlacement(int line, std::string_view name) {
    if (auto number = ParseRecordNumber(name)) {
      // Later lines count on from here: "@50" and two text lines fill 50 and 51. Waiting labels
      // are kept, so "@NAME" followed by "@50" names record 50.
      next_record_ = *number;
      return;
    }
    if (!IsIdentifier(name)) return Error(line, "\"@\" takes a record number or a label name");
    // Both places must be searched: a label enters `out_.labels` only once a record has taken it.
    // Several different names may wait for the same record.
    if (out_.labels.count(std::string(name)) || LabelPending(name)) {
      return Error(line, "label defined twice: " + std::string(name));
    }
    pending_labels_.emplace_back(name);
    pending_line_ = line;
  }

  bool LabelPending(std::string_view name) const {
    for (const auto& p : pending_labels_) {
      if (p == name) return true;
    }
    return false;
  }

  void AddRecord(int line, std::string_view text, bool verbatim) {
    // The number is used up even if the line is refused below, so one bad line does not shift the
    // records after it.
    const int record = next_record_++;
    if (record < 1 || record > kMaxScriptRecord) {
      return Error(line, "record number " + std::to_string(record) + " outside 1.." + std::to_string(kMaxScriptRecord));
    }
    // Only a record given as stored may fill a reserved one: the game keeps its own values there.
    if (IsReservedRecord(record) && !verbatim) return Error(line, "record " + std::to_string(record) + " is reserved");
    if (out_.source_lines.count(record)) {
      return Error(line, "record " + std::to_string(record) + " already holds line " +
                             std::to_string(out_.source_lines[record]));
    }
    for (auto& label : pending_labels_) out_.labels[label] = record;
    pending_labels_.clear();
    out_.source_lines[record] = line;
    records_.push_back({record, line, std::string(text), sub_scenario_, verbatim});
  }

  // Replaces every {NAME} by its record number; false (with an error) for an
  // unknown label or a line that has grown past what any record could hold.
  bool ResolveLabels(const SourceRecord& r, std::string& text) {
    text.clear();
    const std::string_view in = r.text;
    size_t close = 0;
    for (size_t i = 0; i < in.size(); ++i) {
      // A coarse stop that bounds the growth from many labels in one line. The exact limit counts
      // CP932 bytes and is tested by CheckScriptLine after conversion.
      if (text.size() > kMaxUtf8RecordBytes) {
        Error(r.line, "the line is over " + std::to_string(kRecordSize) + " bytes, what a record holds");
        return false;
      }
      const std::string_view name = LabelAt(in, i, close);
      if (name.empty()) {
        // A brace that opens no valid name is ordinary text and stays as written.
        text.push_back(in[i]);
        continue;
      }
      auto found = out_.labels.find(std::string(name));
      if (found == out_.labels.end()) {
        Error(r.line, "unknown label: " + std::string(name));
        return false;
      }
      text += std::to_string(found->second);
      // Stands on the "}", which the loop's step then passes. With NAME at record 120, "{NAME}"
      // has become "120".
      i = close;
    }
    return true;
  }

  void EmitVerbatim(const SourceRecord& r) {
    std::string line, problem;
    if (!VerbatimBytes(r.text, line, problem)) return Error(r.line, problem);
    // Measured after the escapes are resolved: "\x41" is four characters in the source but one
    // byte in the record.
    if (line.size() > size_t(kRecordSize)) {
      return Error(r.line, "the record is " + std::to_string(line.size()) + " bytes, a record holds " +
                               std::to_string(kRecordSize));
    }
    out_.records[r.record] = std::move(line);
  }

  void Emit(const SourceRecord& r) {
    if (r.verbatim) return EmitVerbatim(r);
    std::string utf8;
    if (!ResolveLabels(r, utf8)) return;
    std::string line;
    // Conversion comes before the check because the record size and the command codes are both
    // judged on the stored bytes.
    if (!plat::Utf8ToCp932Strict(utf8, line)) return Error(r.line, "text that CP932 cannot hold");
    const auto problems = CheckScriptLine(line, r.sub_scenario);
    for (const auto& p : problems) Error(r.line, p);
    if (problems.empty()) out_.records[r.record] = std::move(line);
  }

  CompiledScript out_;
  std::vector<SourceRecord> records_;
  std::vector<std::string> pending_labels_;
  int pending_line_ = 0;
  int next_record_ = 1;
  bool sub_scenario_ = false;
};

// Returns the first problem, or an empty string. A line is a chain of two-byte codes, each with
// its arguments up to ":" or ";"; the last command may also end with the line, without ";".
std::string CheckCommands(std::string_view line, bool sub_scenario) {
  size_t pos = 0;
  while (pos < line.size()) {
    if (pos + 2 > line.size()) return "the line ends inside a command";
    const std::string_view code = line.substr(pos, 2);
    const bool known = RunnerKnowsCode(sub_scenario ? Runner::SubScenario : Runner::Interpreter, code);
    if (!known) {
      return "unknown command \"" + ToUtf8(code) + "\" for the " + (sub_scenario ? "sub-scenario runner" : "interpreter");
    }
    pos += 2;
    // A bytewise search is enough: ":", ";" and ">" lie below 0x40, where no second byte of a
    // CP932 character falls.
    for (; pos < line.size() && line[pos] != ':' && line[pos] != ';'; ++pos) {
      if (line[pos] != '>') continue;
      // The end of the line counts as ";", so in "MG>5:P9>1>" the last ">" is reported as an empty
      // argument of P9.
      const char next = pos + 1 < line.size() ? line[pos + 1] : ';';
      if (next == ':' || next == ';' || next == '>') return "empty argument after " + std::string(code);
    }
    if (pos >= line.size()) return {};
    if (line[pos] == ';') return pos + 1 < line.size() ? "text after \";\" is never run" : std::string();
    ++pos;
    if (pos >= line.size()) return "the line ends after \":\" (no command follows)";
  }
  return {};
}

}  // namespace

CompiledScript CompileScript(std::string_view utf8_source) { return Compiler().Run(utf8_source); }

bool IsReservedRecord(int n) {
  for (int s : kSettingsRecords) {
    if (s == n) return true;
  }
  return IsBuiltinRecord(n);
}

// Takes the line as stored, in CP932 with labels resolved. Commands are looked at only when the
// line passes the tests of its bytes.
std::vector<std::string> CheckScriptLine(std::string_view line, bool sub_scenario) {
  std::vector<std::string> problems;
  if (line.size() > size_t(kRecordSize)) {
    problems.push_back("the line is " + std::to_string(line.size()) + " bytes, a record holds " +
                       std::to_string(kRecordSize));
  }
  // The length 3 is needed: without it the view would end before the NUL and a NUL in the line
  // would go unnoticed.
  if (line.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos) {
    problems.push_back("CR, LF or NUL inside the line");
  }
  // Records are padded with blanks, so a blank at the end could not be told from padding. The cast
  // matters where char is signed: a byte from 0x80 up would be negative and pass for a blank.
  if (!line.empty() && uint8_t(line.back()) <= 0x20) problems.push_back("trailing blanks are cut off when read");
  if (problems.empty()) {
    if (auto p = CheckCommands(line, sub_scenario); !p.empty()) problems.push_back(std::move(p));
  }
  return problems;
}

// Expects record numbers from 1 and texts of at most kRecordSize bytes; a longer one would run
// into the next record. For a short script kMinDataFileRecords alone sets the size, so it must
// reach the highest settings record, 1546.
std::string BuildDataFileImage(const CompiledScript& script) {
  int count = kMinDataFileRecords;
  if (!script.records.empty()) count = std::max(count, script.records.rbegin()->first);
  std::string image(size_t(count) * kRecordSize, ' ');
  auto put = [&](int record, std::string_view text) {
    std::copy(text.begin(), text.end(), image.begin() + std::ptrdiff_t(record - 1) * kRecordSize);
  };
  for (const auto& [record, text] : script.records) put(record, text);
  for (int s : kSettingsRecords) {
    // A settings record given in the source wins, even an empty one, which stays blank.
    if (!script.records.count(s)) put(s, kSettingsStart);
  }
  // Comes last so that the padding is masked along with the texts.
  ApplyMask(image);
  return image;
}

std::string FormatListing(const CompiledScript& script, std::string_view source_name) {
  std::string out = "# record\tline of " + std::string(source_name) + "\ttext\n";
  for (const auto& [record, text] : script.records) {
    // `at` throws for a record without a source line; the compiler notes the line before it stores
    // the record, so its own results have one.
    out += std::to_string(record) + "\t" + std::to_string(script.source_lines.at(record)) + "\t" + ToUtf8(text) + "\n";
  }
  return out;
}

namespace {

bool IsSettingsRecord(int n) { return std::find(std::begin(kSettingsRecords), std::end(kSettingsRecords), n) != std::end(kSettingsRecords); }

// What the compiler puts in a record the source does not give.
std::string_view CompiledDefault(int n) { return IsSettingsRecord(n) ? kSettingsStart : std::string_view(); }

// The record's source line: the text itself when it compiles back to the same
// bytes, else the text as stored.
std::string SourceLineOf(int n, std::string_view record) {
  std::string utf8;
  // ReadsBackThroughUtf8 must run before the tests that follow, as it fills `utf8`. The check is
  // made for the interpreter because no "!runner" line is written: a record with codes only the
  // sub-scenario runner knows comes back verbatim.
  const bool plain = !IsReservedRecord(n) && ReadsBackThroughUtf8(record, utf8) &&
                     std::string_view("#@!=").find(utf8[0]) == std::string_view::npos && !HoldsLabel(utf8) &&
                     CheckScriptLine(record, false).empty();
  return plain ? utf8 : VerbatimLine(record);
}

}  // namespace

std::string DecompileDataFile(std::string_view image) {
  std::string out;
  int previous = 0;
  auto emit = [&](int n, const std::string& line) {
    // A placement is written only after a gap: for records 1, 2 and 5, just the last gets its
    // "@5".
    if (n != previous + 1) out += "@" + std::to_string(n) + "\n";
    out += line;
    out.push_back('\n');
    previous = n;
  };
  // Bytes after the last whole record are ignored.
  const int count = int(image.size() / kRecordSize);
  for (int n = 1; n <= count; ++n) {
    std::string record(image.substr(size_t(n - 1) * kRecordSize, kRecordSize));
    // The same call masks and unmasks. It runs here on one record but in BuildDataFileImage on the
    // whole image, so the round trip needs a mask that starts afresh with each record.
    ApplyMask(record);
    // The padding is blanks; whatever else the record holds is kept.
    record.resize(record.find_last_not_of(' ') + 1);
    // A blank settings record differs from its default "0" and is written as "="; left out, it
    // would compile to "0".
    if (record == CompiledDefault(n)) continue;
    emit(n, SourceLineOf(n, record));
  }
  // Blank records at the end still count: the file keeps its length.
  if (count > std::max(previous, kMinDataFileRecords)) emit(count, std::string(1, kVerbatimMark));
  return out;
}
