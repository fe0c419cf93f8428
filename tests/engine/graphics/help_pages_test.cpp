// The built-in help pages say what their sources say: the RTF, read back with
// its escapes, gives the source lines in CP932.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/graphics/picture_state.h"
#include "engine/graphics/pictures.h"
#include "platform/encoding.h"
#include "engine/ports.h"
#include "support/headless.h"

namespace {

int HexDigit(char c) { return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10; }

// The text of an RTF page, one line per paragraph; groups that start with a
// control word (the colour table) are skipped.
std::vector<std::string> PageLines(const std::string& rtf) {
  std::vector<std::string> lines(1);
  int skip_depth = 0, depth = 0;
  for (size_t i = 0; i < rtf.size(); ++i) {
    const char c = rtf[i];
    if (c == '{') {
      ++depth;
      if (depth > 1 && i + 1 < rtf.size() && rtf[i + 1] == '\\' && !skip_depth) skip_depth = depth;
    } else if (c == '}') {
      if (depth == skip_depth) skip_depth = 0;
      --depth;
    } else if (c == '\\' && i + 1 < rtf.size()) {
      const char n = rtf[i + 1];
      if (n == '\'') {
        if (!skip_depth) lines.back() += char(HexDigit(rtf[i + 2]) * 16 + HexDigit(rtf[i + 3]));
        i += 3;
      } else if (n == '\\' || n == '{' || n == '}') {
        if (!skip_depth) lines.back() += n;
        ++i;
      } else {
        size_t j = i + 1;
        while (j < rtf.size() && (isalnum(static_cast<unsigned char>(rtf[j])) || rtf[j] == '-')) ++j;
        if (rtf.compare(i + 1, j - i - 1, "par") == 0 && !skip_depth) lines.emplace_back();
        if (j < rtf.size() && rtf[j] == ' ') ++j;
        i = j - 1;
      }
    } else if (c != '\n' && c != '\r' && !skip_depth && depth > 0) {
      lines.back() += c;
    }
  }
  if (lines.back().empty()) lines.pop_back();
  return lines;
}

std::string SourceLine(std::string line) {
  if (!line.empty() && line.back() == '\r') line.pop_back();
  if (line.rfind("## ", 0) == 0) return line.substr(3);
  if (line.rfind("# ", 0) == 0) return line.substr(2);
  return line;
}

class HelpPagesTest : public k3test::HeadlessTest {
 protected:
  void TearDown() override {
    ClearShellPorts();
    HeadlessTest::TearDown();
  }
};

TEST_F(HelpPagesTest, EveryPageReadsBackAsItsSource) {
  std::string page;
  ShellPort.RichTextLoad = [&](const std::string& rtf) { page = rtf; };
  bool saw_backslash_trail = false;
  for (int n = 1; n <= 18; ++n) {
    char name[16];
    std::snprintf(name, sizeof name, "HELP%03d", n);
    std::ifstream file(std::string(K3_SOURCE_DIR) + "/content/help/" + name + ".txt");
    ASSERT_TRUE(file) << name;
    std::vector<std::string> expected;
    for (std::string line; std::getline(file, line);) expected.push_back(plat::Utf8ToCp932(SourceLine(line)));
    page.clear();
    LoadPictureResource(std::string(name) + ".rtf");
    ASSERT_FALSE(page.empty()) << name;
    EXPECT_EQ(PageLines(page), expected) << name;
    // A trail byte 0x5C (as in 表) must travel as an escape, never as a bare backslash.
    saw_backslash_trail = saw_backslash_trail || page.find("\\'5c") != std::string::npos;
  }
  EXPECT_TRUE(saw_backslash_trail);
}

}  // namespace
