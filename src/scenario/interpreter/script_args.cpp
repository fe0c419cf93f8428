/*
 * Cuts arguments out of a script line and turns them into numbers. The position is a reference to
 * the caller's own variable, so each read goes on where the last one stopped. Text steps over the
 * separator and lets ReadScenarioArg collect the characters; Strict and Lenient convert that text
 * through ScanNumber and differ in how they treat bad input.
 */
#include "scenario/interpreter/script_args.h"

#include <climits>
#include <cstdint>

#include "data/session_state.h"
#include "data/text.h"
#include "engine/timing/timing_state.h"
#include "platform/runtime_error.h"
#include "scenario/state.h"

namespace {

bool EndsArgument(char c) { return c == ':' || c == ';' || c == '>'; }
bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

struct DigitScan {
  bool negative = false;
  bool any_digit = false;
  int64_t magnitude = 0;  // capped just past the int range
  size_t end = 0;         // first character after the digits
};

DigitScan ScanNumber(std::string_view text) {
  DigitScan scan;
  size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) scan.negative = text[i++] == '-';
  for (; i < text.size() && IsDigit(text[i]); ++i) {
    scan.any_digit = true;
    // Growth stops once the value passes 2147483648, so it stays below 21474836490 and cannot
    // overflow 64 bits. Further digits are still stepped over, which keeps `end` right.
    if (scan.magnitude <= int64_t(INT_MAX) + 1) scan.magnitude = scan.magnitude * 10 + (text[i] - '0');
  }
  scan.end = i;
  return scan;
}

int Clamp(int64_t value) {
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return int(value);
}

}  // namespace

int StrictNumber(std::string_view text) {
  const DigitScan scan = ScanNumber(text);
  // Negated in 64 bits, so "-2147483648" is accepted while "2147483648" is out of range.
  const int64_t value = scan.negative ? -scan.magnitude : scan.magnitude;
  if (!scan.any_digit || scan.end != text.size() || value > INT_MAX || value < INT_MIN) {
    throw plat::RuntimeError(plat::RuntimeError::Kind::Conversion,
                             "'" + ToUtf8(text) + "' is not a valid integer value");
  }
  return int(value);
}

int LenientNumber(std::string_view text) {
  const DigitScan scan = ScanNumber(text);
  if (!scan.any_digit) return 0;
  // A trailing blank counts as a stray character too: "-5 " gives 5, "-5" gives -5.
  if (scan.end != text.size()) return Clamp(scan.magnitude);
  return Clamp(scan.negative ? -scan.magnitude : scan.magnitude);
}

// Returns a reference to the shared ScenarioArg, which the next read overwrites; Text hands out a
// copy.
const std::string& ScriptArgs::ReadScenarioArg() {
  std::string& arg = Scenario.ScenarioArg;
  arg.clear();
  Scenario.ScenarioChar.clear();
  if (!InLine(pos_)) return arg;
  for (;;) {
    arg.push_back(At(pos_));
    ++pos_;
    if (!InLine(pos_)) {
      // Otherwise ScenarioChar would keep the character just added to the argument.
      Scenario.ScenarioChar.clear();
      break;
    }
    const char next = At(pos_);
    Scenario.ScenarioChar.assign(1, next);
    if (EndsArgument(next) || Session.QuitRequested == 1) break;
  }
  return arg;
}

std::string ScriptArgs::Text() {
  SkipSeparator();
  return ReadScenarioArg();
}

int ScriptArgs::Strict() { return StrictNumber(Text()); }
int ScriptArgs::Lenient() { return LenientNumber(Text()); }

std::string ScriptArgs::Fixed(int width) {
  std::string field;
  for (int k = 0; k < width; ++k, ++pos_) {
    if (InLine(pos_)) field.push_back(At(pos_));
  }
  return field;
}

char ScriptArgs::NextChar() {
  const char c = At(pos_);
  ++pos_;
  Scenario.ScenarioChar = c ? std::string(1, c) : std::string();
  return c;
}

// A '>' does not stop it, so several arguments come back unsplit: from "a>b:c" it takes "a>b".
std::string ScriptArgs::RestOfCommand() {
  std::string rest;
  while (InLine(pos_) && At(pos_) != ':' && At(pos_) != ';') rest.push_back(At(pos_++));
  return rest;
}
