/*
 * Compiles scripts to numbered records, builds the masked data file image from them and turns
 * images back into source, checking that neither direction loses anything. Further cases fix the
 * rules at the border between good and bad input: record length, escapes, labels, reserved records
 * and the codes each runner accepts. Errors are matched by source line and part of the message.
 * The last case drives the command-line tool over real files and checks its exit codes.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "data/mask.h"
#include "data/text.h"
#include "platform/files.h"
#include "scenario/compiler/script_compiler.h"
#include "scenario/record_store.h"

namespace {

// Records count from 1, so record 2 starts at byte 500. ApplyMask is its own inverse here, since
// ImageWith puts the mask on with the same call. It is applied to one record cut from the image,
// which works because the mask lines up with the record's start.
std::string RecordOf(const std::string& image, int n) {
  std::string record = image.substr(size_t(n - 1) * kRecordSize, kRecordSize);
  ApplyMask(record);
  return record;
}

// Takes a string because one Japanese character is several bytes in UTF-8, which the fill
// constructor of std::string cannot repeat.
std::string Repeat(const char* utf8, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += utf8;
  return out;
}

// The line must match exactly but the message just in part, and other errors may stand beside the
// wanted one. A case therefore stays valid when one bad line sets off several complaints.
bool HasError(const CompiledScript& s, int line, const std::string& part) {
  for (const auto& e : s.errors) {
    if (e.line == line && e.message.find(part) != std::string::npos) return true;
  }
  return false;
}

// A script in the decompiler's own form: record lines, "@N" where numbers jump.
const char* const kCanonicalScript =
    "A8;\n"
    "A5>000>旅の声:A6>表示してソ能十:A7:A4:A8;\n"
    "AQ>5>1>40:B7>500\n"
    "A8;\n"
    "@40\n"
    "DK>ここは村の入り口です。:A8;\n"
    "@691\n"
    "A8;\n"
    "@693\n"
    "M8:A8;\n"
    "@2000\n"
    "PW>1>0>2:A8;\n";

// Goes from text to image and back to text, so the script must already be in the form the output
// uses. Its highest record is 2000, which alone decides the size: 2000 records of 500 bytes.
TEST(ScriptCompiler, ADataFileDecompilesToTheSourceItCameFrom) {
  const CompiledScript script = CompileScript(kCanonicalScript);
  ASSERT_TRUE(script.ok()) << script.errors[0].message;
  const std::string image = BuildDataFileImage(script);
  EXPECT_EQ(image.size(), size_t(2000) * kRecordSize);
  EXPECT_EQ(DecompileDataFile(image), kCanonicalScript);
}

// A data file of `count` blank records with the given texts stored in theirs.
std::string ImageWith(int count, const std::map<int, std::string>& records) {
  std::string image(size_t(count) * kRecordSize, ' ');
  for (const auto& [n, text] : records) image.replace(size_t(n - 1) * kRecordSize, text.size(), text);
  // The mask goes on last and over the blanks too, so the image has the same form as one from
  // BuildDataFileImage and can be compared with it byte for byte.
  ApplyMask(image);
  return image;
}

TEST(ScriptCompiler, EveryDataFileComesBackByteForByte) {
  // These texts would be misread as directives, comments or commands if printed plainly, or hold
  // bytes that a source line cannot. Record 9 gives its length of 11 because the NUL inside would
  // otherwise end the string early.
  const std::map<int, std::string> stored = {
      {1, "A8;"},
      {2, "#memo"},
      {3, "@20"},
      {4, "!runner sub"},
      {5, ToGameText("A6>{X}です:A7;")},
      {6, "=A8;"},
      {7, "NC;"},  // a sub-scenario line among event lines
      {8, ToGameText("メモ：何でも書ける")},
      {9, std::string("DK>a\rb\nc\0d;", 11)},
      {10, "A8;\t"},
      {11, "\x80\xA0\xFD ok \x81"},
      {12, "a\\b\\\\"},
      {13, ToGameText("表示してソ能十") + "\\x41"},
      {14, " leading blank"},
      {538, "3"},
      {539, ""},
      {1930, ToGameText("組み込みの上書き")},
      {2500, std::string(kRecordSize, 'z')},
  };
  for (const int count : {kMinDataFileRecords, 2500, 3000}) {
    std::map<int, std::string> records = stored;
    // Records past the end of a shorter image have to go first: std::string::replace throws when
    // its position lies beyond the string.
    if (count < 2500) records.erase(2500);
    if (count < 1930) records.erase(1930);
    const std::string image = ImageWith(count, records);
    const std::string source = DecompileDataFile(image);
    const CompiledScript script = CompileScript(source);
    ASSERT_TRUE(script.ok()) << script.errors[0].line << ": " << script.errors[0].message << "\n" << source;
    // Comparing whole images also covers the blank records between the texts, so a gap filled with
    // anything else would fail here.
    EXPECT_EQ(BuildDataFileImage(script), image) << source;
  }
  const std::string source = DecompileDataFile(ImageWith(3000, stored));
  // A leading "=" marks text stored as it is, with "\x0D" and the like for bytes that need
  // spelling out. The lone "=" after record 538 stands for a blank record 539. It has to be
  // written, because the builder puts "0" into that reserved record when the source says nothing
  // about it.
  for (const char* line : {"\nA8;\n", "\n=#memo\n", "\n=@20\n", "\n=!runner sub\n", "\n=A6>{X}です:A7;\n",
                           "\n==A8;\n", "\n=NC;\n", "\n=メモ：何でも書ける\n", "\n=DK>a\\x0Db\\x0Ac\\x00d;\n",
                           "\n=\\x80\\xA0\\xFD ok \\x81\n", "\n=a\\\\b\\\\\\\\\n", "\n@538\n=3\n=\n"})
    EXPECT_NE(("\n" + source).find(line), std::string::npos) << line << " in\n" << source;
}

TEST(ScriptCompiler, AStoredRecordMustSpellItsBytes) {
  // In turn: an unknown escape letter, "\x" with one hex digit instead of two, a backslash with
  // nothing after it, and a character that CP932 lacks.
  const std::pair<const char*, const char*> cases[] = {
      {"=a\\qb\n", "takes"}, {"=ab\\x4\n", "takes"}, {"=ab\\\n", "takes"}, {"=😀\n", "CP932"},
  };
  for (const auto& [source, message] : cases)
    EXPECT_TRUE(HasError(CompileScript(source), 1, message)) << source;
  EXPECT_TRUE(HasError(CompileScript("=" + std::string(501, 'a') + "\n"), 1, "501 bytes"));
  // Both spellings of a backslash give the same byte, so the record is three bytes long: A and two
  // backslashes.
  const CompiledScript fine = CompileScript("=\\x41\\x5c\\\\\n");
  ASSERT_TRUE(fine.ok());
  EXPECT_EQ(fine.records.at(1), "A\\\\");
}

TEST(ScriptCompiler, TheFileHasRoomForTheSettingsAndKeepsReservedRecordsFree) {
  // One short record still yields a file of the minimum size. The listed reserved records start as
  // "0" padded to 500 bytes, while 692, reserved as well, stays blank.
  const std::string image = BuildDataFileImage(CompileScript("@2\nA8;\n"));
  ASSERT_EQ(image.size(), size_t(kMinDataFileRecords) * kRecordSize);
  EXPECT_EQ(RecordOf(image, 2), "A8;" + std::string(497, ' '));
  for (int n : {538, 539, 540, 541, 1546}) EXPECT_EQ(RecordOf(image, n), "0" + std::string(499, ' ')) << n;
  EXPECT_EQ(RecordOf(image, 692), std::string(500, ' '));
}

TEST(ScriptCompiler, LabelsResolveBothWaysAndTheListingNamesSourceLines) {
  // {town} is used before its label stands and {field} after, so both directions are covered.
  // Counting on from "@field" at record 3 would give 4 for "@town", but the "@300" below it moves
  // the next record, and the label follows that record.
  const CompiledScript script = CompileScript(
      "# opening\n"
      "@2\n"
      "B5>{town}\n"
      "@field\n"
      "A8;\n"
      "\n"
      "@town\n"
      "@300\n"
      "AQ>5>1>{field}:A8;\n");
  ASSERT_TRUE(script.ok()) << script.errors[0].message;
  EXPECT_EQ(script.records.at(2), "B5>300");
  EXPECT_EQ(script.records.at(300), "AQ>5>1>3:A8;");
  EXPECT_EQ(script.labels.at("field"), 3);
  const std::string listing = FormatListing(script, "demo.k3s");
  EXPECT_NE(listing.find("2\t3\tB5>300\n"), std::string::npos) << listing;
  EXPECT_NE(listing.find("300\t9\tAQ>5>1>3:A8;\n"), std::string::npos) << listing;
}

TEST(ScriptCompiler, RejectsWhatTheInterpreterWouldMisread) {
  struct Case {
    const char* what;
    std::string source;
    // The source line, counted from 1, on which the error must be reported. For a record reached
    // by counting on, that is the line of the text, not of the "@" above it.
    int line;
    const char* message;
  };
  // The length limit counts CP932 bytes: 3 for "DK>", 248 letters and 125 characters of two bytes
  // make 501, although the same line is 626 bytes in UTF-8. The NUL case passes its length of 8 so
  // that the text after the NUL reaches the compiler.
  const Case cases[] = {
      {"501 bytes", "DK>" + std::string(498, 'a') + "\n", 1, "501 bytes"},
      {"501 bytes of CP932", "DK>" + std::string(248, 'a') + Repeat("表", 125) + "\n", 1, "501 bytes"},
      {"empty argument before ':'", "AP>5>:A8;\n", 1, "empty argument after AP"},
      {"empty argument before '>'", "AP>>1;\n", 1, "empty argument"},
      {"empty argument at the end", "AP>5>\n", 1, "empty argument"},
      {"CR inside", "A8;\r\n", 1, "CR, LF or NUL"},
      {"NUL inside", std::string("DK>a\0b;\n", 8), 1, "CR, LF or NUL"},
      {"trailing blank", "A8; \n", 1, "trailing blanks"},
      {"unknown code", "A8:ZZ;\n", 1, "unknown command \"ZZ\""},
      {"lowercase code", "a8;\n", 1, "unknown command"},
      {"loop-listed non-command", "CZ;\n", 1, "unknown command \"CZ\""},
      {"sub-runner code in an event", "NC;\n", 1, "unknown command \"NC\" for the interpreter"},
      {"event code in a sub-script", "!runner sub\nA9;\n", 2, "for the sub-scenario runner"},
      {"line ending after ':'", "A8:\n", 1, "no command follows"},
      {"line ending inside a command", "A8:A\n", 1, "inside a command"},
      {"text after ';'", "A8;A8;\n", 1, "never run"},
      {"settings record", "@538\nA8;\n", 2, "reserved"},
      {"music-format record", "@1546\nA8;\n", 2, "reserved"},
      {"built-in record", "@1930\nA8;\n", 2, "reserved"},
      {"record reached by counting on", "@691\nA8;\nA8;\n", 3, "record 692 is reserved"},
      {"two lines for one record", "@5\nA8;\n@5\nA8;\n", 4, "already holds line 2"},
      {"record 0", "@0\nA8;\n", 2, "outside"},
      {"label twice", "@a\nA8;\n@a\nA8;\n", 3, "label defined twice"},
      {"unknown label", "B5>{nowhere}\n", 1, "unknown label: nowhere"},
      {"label naming nothing", "A8;\n@end\n", 2, "names no record"},
      {"bad placement", "@1x\nA8;\n", 1, "record number or a label"},
      {"unknown directive", "!runner battle\n", 1, "unknown directive"},
      {"text CP932 cannot hold", "DK>😀;\n", 1, "CP932"},
  };
  for (const auto& c : cases) {
    const CompiledScript script = CompileScript(c.source);
    // On failure the first error found is printed, or "no error", to tell a wrong message from
    // input that was accepted.
    EXPECT_TRUE(HasError(script, c.line, c.message)) << c.what << ": "
                                                     << (script.errors.empty() ? "no error" : script.errors[0].message);
  }
}

TEST(ScriptCompiler, ChecksEachCodeAgainstTheRunnerOfItsRecords) {
  struct Case {
    const char* code;
    bool event;  // accepted in an event script
    bool sub;    // accepted after "!runner sub"
  };
  const Case cases[] = {
      {"A2", true, true},    // shared, the runner's own variant
      {"B7", true, true},    // shared unchanged
      {"PG", true, true},    // shared, of the last selection
      {"A9", true, false},   // the interpreter's alone
      {"M8", true, false},
      {"LA", true, false},   // the interpreter's, its handler not written yet
      {"NC", false, true},   // the runner's own
      {"Q2", false, true},
      {"CZ", false, false},  // listed by the loop, no command
      {"ZZ", false, false},
  };
  for (const auto& c : cases) {
    const std::string line = std::string(c.code) + ";\n";
    EXPECT_EQ(CompileScript(line).ok(), c.event) << c.code << " in an event";
    EXPECT_EQ(CompileScript("!runner sub\n" + line).ok(), c.sub) << c.code << " in a sub-script";
    // Switching to the sub-scenario runner and back must leave no trace: the answer has to equal
    // that of a script without directives.
    EXPECT_EQ(CompileScript("!runner sub\n!runner event\n" + line).ok(), c.event) << c.code << " back in an event";
  }
}

TEST(ScriptCompiler, AHugeLineOfBracesIsRefusedAsOverlong) {
  // Every "{" once looked for its "}" from where it stood, so two megabytes of
  // them took minutes; the line is now refused once it is known to be too long.
  const size_t size = size_t(2) << 20;
  // Three shapes of the same two megabytes: braces never closed, braces closed once at the very
  // end, and braces with a letter between them.
  const std::string sources[] = {"DK>" + std::string(size, '{') + "\n", "DK>" + std::string(size, '{') + "}\n",
                                 "DK>" + Repeat("{a", int(size / 2)) + "\n"};
  for (const auto& source : sources) {
    const CompiledScript script = CompileScript(source);
    EXPECT_TRUE(HasError(script, 1, "500 bytes")) << (script.errors.empty() ? "no error" : script.errors[0].message);
  }
}

TEST(ScriptCompiler, AcceptsTheEdgesOfTheRules) {
  // Both long lines come to exactly 500 bytes in CP932: 3 + 497, and 3 + 248 * 2 + 1. The trail
  // byte 0x5C has the value of a backslash, so reading the text byte by byte could take it for an
  // escape.
  const std::string fine[] = {
      "DK>" + std::string(497, 'a') + "\n",      // exactly 500 bytes
      "DK>" + Repeat("表", 248) + "a\n",         // 500 bytes, a 0x5C trail byte before the end
      "!runner sub\nNJ:NK>HELP008:NC;\n",
      "B7\n",                     // goes on with the next record
      "DK>{not a label}:A8;\n",   // braces around no label name stay text
      "M8:A8;\n",
  };
  for (const auto& source : fine) {
    const CompiledScript script = CompileScript(source);
    EXPECT_TRUE(script.ok()) << source << ": " << (script.ok() ? "" : script.errors[0].message);
  }
}

TEST(ScriptTool, CompilesListsAndPrintsBack) {
  namespace fs = std::filesystem;
  // The process number keeps runs at the same time out of each other's files.
  const fs::path dir = fs::temp_directory_path() / ("k3-tool-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  plat::ReplaceFileAtomically((dir / "story.k3s").string(), kCanonicalScript);
  const std::string tool = std::string(K3_BINARY_DIR) + "/korven3-tool";
  // std::system returns a wait status, not an exit code, so it has to be unpacked. A tool ended by
  // a signal gives 128, which matches neither the 0 nor the 1 expected below.
  auto run = [&](const std::string& args) {
    const int status = std::system((tool + " " + args).c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
  };
  const std::string d = dir.string();
  ASSERT_EQ(run("script " + d + "/story.k3s " + d + "/KORVEN3.DAT --listing " + d + "/story.lst"), 0);
  ASSERT_EQ(run("unscript " + d + "/KORVEN3.DAT > " + d + "/back.k3s"), 0);
  EXPECT_EQ(plat::ReadWholeFile(d + "/back.k3s"), std::string(kCanonicalScript));
  EXPECT_NE(plat::ReadWholeFile(d + "/story.lst")->find("40\t6\t"), std::string::npos);
  // The trailing blank makes the compile fail. The tool must then exit with 1 and leave no data
  // file behind, not even a partial one.
  plat::ReplaceFileAtomically(d + "/bad.k3s", "A8; \n");
  EXPECT_EQ(run("script " + d + "/bad.k3s " + d + "/BAD.DAT 2>/dev/null"), 1);
  EXPECT_FALSE(fs::exists(dir / "BAD.DAT"));
  fs::remove_all(dir);
}

}  // namespace
