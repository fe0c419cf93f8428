#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

// The script compiler: a readable script source to the data file's records.
//
// Source: UTF-8 text, one record per line, each a script line in the game's
// own syntax. Lines starting with "#" are comments and empty lines are
// skipped. "@NAME" on its own line names the next record, "@1234" places the
// next record at that number (the following ones continue from it); "{NAME}"
// inside a line becomes that label's record number. "!runner sub" checks the
// following records against the sub-scenario runner's commands, "!runner
// event" (the default) against the interpreter's. "=TEXT" is a record as the
// game stores it, unchecked and without labels, even in a reserved record:
// "\\" stands for a lone 0x5C byte and "\xHH" for any byte.

inline constexpr int kMinDataFileRecords = 1546;
inline constexpr int kMaxScriptRecord = 99999;

struct ScriptDiagnostic {
  int line = 0;  // 1-based line of the source
  std::string message;
};

struct CompiledScript {
  std::map<int, std::string> records;  // record number -> CP932 line
  std::map<int, int> source_lines;     // record number -> source line
  std::map<std::string, int> labels;   // label -> record number
  std::vector<ScriptDiagnostic> errors;
  bool ok() const { return errors.empty(); }
};

CompiledScript CompileScript(std::string_view utf8_source);

// Whether record n is kept free of script lines: the settings records and the
// records built into the program.
bool IsReservedRecord(int n);

// The problems of one CP932 script line for a runner: over-long, CR, LF or NUL
// inside, trailing blanks, empty arguments, unknown commands. Empty when fine.
std::vector<std::string> CheckScriptLine(std::string_view line, bool sub_scenario);

// The data file: every record CP932, padded with blanks to 500 bytes, masked;
// at least kMinDataFileRecords records; the settings records the script does
// not give hold their start values and the built-in records are left blank.
std::string BuildDataFileImage(const CompiledScript& script);

// The listing: one row per record, its number, source line and text (UTF-8).
std::string FormatListing(const CompiledScript& script, std::string_view source_name);

// A data file back in source form: "@N" wherever a record does not follow the
// one before, then its line in UTF-8, or "=" and its stored text when the
// line would not compile back to the same bytes. Blank records and reserved
// ones holding what the compiler puts there are left out, so that compiling
// the source gives the data file back byte for byte (one of whole records and
// at least kMinDataFileRecords of them).
std::string DecompileDataFile(std::string_view image);
