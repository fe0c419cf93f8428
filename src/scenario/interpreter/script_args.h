#pragma once
#include <string>
#include <string_view>

// Reads a command's arguments from a script line at a 1-based position, the
// one way every handler reads them. Outside the line the reader sees the end
// of the line, a terminator, never the bytes beyond it.
//
// An argument is introduced by a separator (">") and runs up to the next ":",
// ";" or ">"; it always takes at least one character, so ">:" takes the ":"
// and whatever follows up to the next terminator. Each read leaves the
// position on the character that ended it and records the argument in
// `ScenarioArg` and the peeked character in `ScenarioChar`.
class ScriptArgs {
 public:
  ScriptArgs(const std::string& text, int& pos) : text_(text), pos_(pos) {}

  // The next argument as text, CP932 as written.
  std::string Text();
  // The next argument as a number, strictly: anything but an optional sign and
  // decimal digits (after leading blanks) is the run time's conversion error.
  int Strict();
  // The next argument as a number, never failing (see LenientNumber).
  int Lenient();
  // A fixed-width field read straight from the line (picture codes, two-digit
  // coordinates); shorter when the line ends inside it. The position moves on
  // by `width` either way.
  std::string Fixed(int width);
  // Steps over the separator in front of a field, whatever character it is.
  void SkipSeparator() { ++pos_; }
  // The character at the position, then one further; '\0' at the end of the line.
  char NextChar();
  char Peek() const { return At(pos_); }
  // The rest of the command up to (not including) the next ':' or ';', the
  // position left on that terminator.
  std::string RestOfCommand();
  // ReadScenarioArg itself: the caller has stepped over the separator.
  const std::string& ReadScenarioArg();

  char At(int pos) const { return InLine(pos) ? text_[size_t(pos - 1)] : '\0'; }
  bool InLine(int pos) const { return pos >= 1 && size_t(pos) <= text_.size(); }
  int pos() const { return pos_; }

 private:
  const std::string& text_;
  int& pos_;
};

// The strict conversion: optional leading blanks, an optional sign, decimal
// digits and nothing else, within the range of an int. Throws
// plat::RuntimeError (conversion) otherwise.
int StrictNumber(std::string_view text);

// The lenient conversion: skips leading blanks, takes an optional sign and the
// digits up to the first other character. No digits give 0; when a stray
// character follows the digits, they count without their sign ("-5x" is 5).
int LenientNumber(std::string_view text);
