/*
 * Turns the runner's input script into timed commands, message-box answers and an optional end
 * time. ParseRunnerScript takes the text line by line, cuts comments, splits the rest into words
 * and chooses by the first word; timed lines go on to ParseAt, which fills one command. Parsing
 * stops at the first bad line, whose reason comes back through an error string and gets the line
 * number in front.
 */
#include "headless/runner_script.h"

#include <charconv>
#include <sstream>

namespace {

// The whole word must be consumed: "12" and "-5" pass, while "12x", "+5" and a number too large
// for long long fail.
bool ReadInt(const std::string& word, long long& out) {
  const char* end = word.data() + word.size();
  auto [p, ec] = std::from_chars(word.data(), end, out);
  return ec == std::errc() && p == end;
}

class LineParser {
 public:
  explicit LineParser(const std::string& line) {
    std::istringstream in(line);
    std::string w;
    while (in >> w) words_.push_back(w);
  }
  size_t size() const { return words_.size(); }
  const std::string& word(size_t i) const { return words_[i]; }
  // Both bounds are inclusive. A missing word and a bad one give the same message, but only the
  // bad one can be quoted.
  bool Int(size_t i, long long lo, long long hi, long long& out, std::string& error) const {
    if (i >= words_.size() || !ReadInt(words_[i], out) || out < lo || out > hi) {
      error = "expected a number from " + std::to_string(lo) + " to " + std::to_string(hi) +
              (i < words_.size() ? ", got '" + words_[i] + "'" : "");
      return false;
    }
    return true;
  }

 private:
  std::vector<std::string> words_;
};

bool ParseButton(const std::string& w, plat::MouseButton& out) {
  if (w == "left") out = plat::MouseButton::Left;
  else if (w == "right") out = plat::MouseButton::Right;
  else return false;
  return true;
}

bool ParseAt(const LineParser& p, RunnerCommand& c, std::string& error) {
  long long v = 0;
  // Word 0 is "at", word 1 the time and word 2 the verb, so a command's own arguments start at
  // word 3.
  if (!p.Int(1, 0, 0x7FFFFFFF, v, error)) return false;
  c.at = uint32_t(v);
  if (p.size() < 3) {
    error = "missing command after the time";
    return false;
  }
  const std::string& verb = p.word(2);
  // n counts all words of the line; the message takes off "at", the time and the verb, so need(5)
  // reports 2 arguments. The match is exact: surplus words are refused, and the word() calls after
  // it stay in range.
  auto need = [&](size_t n) {
    if (p.size() != n) error = "'" + verb + "' takes " + std::to_string(n - 3) + " arguments";
    return p.size() == n;
  };
  // Negative coordinates are allowed, and the command is filled only when both numbers are valid.
  auto xy = [&](size_t i) {
    long long x = 0, y = 0;
    if (!p.Int(i, -10000, 10000, x, error) || !p.Int(i + 1, -10000, 10000, y, error)) return false;
    c.x = int(x);
    c.y = int(y);
    return true;
  };
  if (verb == "key") {
    if (!need(5) || !p.Int(3, 1, 255, v, error)) return false;
    c.kind = RunnerCommand::Kind::Key;
    c.vk = int(v);
    if (p.word(4) != "down" && p.word(4) != "up") {
      error = "key takes down or up";
      return false;
    }
    c.down = p.word(4) == "down";
    return true;
  }
  if (verb == "click" || verb == "down" || verb == "up") {
    if (!need(6) || !xy(3)) return false;
    c.kind = verb == "click" ? RunnerCommand::Kind::Click
             : verb == "down" ? RunnerCommand::Kind::Down
                              : RunnerCommand::Kind::Up;
    if (!ParseButton(p.word(5), c.button)) {
      error = "the button is left or right";
      return false;
    }
    return true;
  }
  if (verb == "move") {
    c.kind = RunnerCommand::Kind::Move;
    return need(5) && xy(3);
  }
  if (verb == "joy") {
    // long long holds the full 32-bit button mask, which would not fit a signed int.
    long long n = 0, x = 0, y = 0, b = 0;
    if (!need(7) || !p.Int(3, 1, 2, n, error) || !p.Int(4, 0, 65535, x, error) || !p.Int(5, 0, 65535, y, error) ||
        !p.Int(6, 0, 0xFFFFFFFFLL, b, error))
      return false;
    c.kind = RunnerCommand::Kind::Joy;
    c.joystick = int(n);
    c.joy.present = true;
    c.joy.x = int(x);
    c.joy.y = int(y);
    c.joy.buttons = uint32_t(b);
    return true;
  }
  if (verb == "focus") {
    if (!need(4)) return false;
    if (p.word(3) != "on" && p.word(3) != "off") {
      error = "focus takes on or off";
      return false;
    }
    c.kind = RunnerCommand::Kind::Focus;
    c.down = p.word(3) == "on";
    return true;
  }
  if (verb == "close") {
    c.kind = RunnerCommand::Kind::Close;
    return need(3);
  }
  if (verb == "shot" || verb == "dump") {
    if (!need(4)) return false;
    const std::string& name = p.word(3);
    // Names become files in the out folder: keep them plain.
    for (char ch : name) {
      // The cast matters: isalnum is undefined for the negative values that bytes above 0x7F can
      // have as plain char. Refusing '/' and '.' keeps a name from choosing another folder or
      // extension.
      if (!(isalnum(static_cast<unsigned char>(ch)) || ch == '_' || ch == '-')) {
        error = "a name may hold letters, digits, '_' and '-' only";
        return false;
      }
    }
    c.kind = verb == "shot" ? RunnerCommand::Kind::Shot : RunnerCommand::Kind::Dump;
    c.name = name;
    return true;
  }
  error = "unknown command '" + verb + "'";
  return false;
}

}  // namespace

bool ParseRunnerScript(const std::string& text, RunnerScript& out, std::string& error) {
  // Drops the results of any earlier parse. After an error, out still holds what the lines before
  // the bad one gave.
  out = RunnerScript{};
  std::istringstream in(text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    auto hash = line.find('#');
    // A '#' cuts the line wherever it stands, even inside a word.
    if (hash != std::string::npos) line.erase(hash);
    LineParser p(line);
    // Blank and comment-only lines are skipped but were counted above, so reported numbers match
    // the script as an editor shows it.
    if (p.size() == 0) continue;
    std::string why;
    long long v = 0;
    bool ok = true;
    if (p.word(0) == "at") {
      RunnerCommand c;
      ok = ParseAt(p, c, why);
      if (ok) out.commands.push_back(c);
    } else if (p.word(0) == "answer") {
      // A wrong word count leaves why empty, while a bad number fills it; the general text below
      // serves the first case only.
      ok = p.size() == 2 && p.Int(1, 0, 16, v, why);
      if (ok) out.answers.push_back(int(v));
      else if (why.empty()) why = "answer takes one button index";
    } else if (p.word(0) == "end") {
      ok = p.size() == 2 && p.Int(1, 0, 0x7FFFFFFF, v, why);
      // With several end lines the last one counts.
      if (ok) out.end = uint32_t(v);
      else if (why.empty()) why = "end takes one time";
    } else {
      ok = false;
      why = "unknown command '" + p.word(0) + "'";
    }
    if (!ok) {
      error = "line " + std::to_string(number) + ": " + why;
      return false;
    }
  }
  return true;
}
