// Help pages: UTF-8 sources with a tiny markup turned into the RTF the page
// viewer reads. "# " starts a title line, "## " a heading, an empty line is an
// empty paragraph, every other line is one paragraph. Text goes out as CP932
// with both bytes of every double-byte character written as \'xx, so a trail
// byte that happens to be a backslash or a brace never reaches the RTF reader
// as one.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "data/text.h"
#include "picturegen/catalogue.h"
#include "platform/encoding.h"

namespace picgen {

namespace {

constexpr int kHelpPages = 18;

const char kRtfHead[] =
    "{\\rtf1\\ansi\\ansicpg932\\deff0"
    "{\\colortbl;\\red0\\green0\\blue0;\\red0\\green64\\blue160;\\red160\\green32\\blue32;}\n"
    "\\cf1\\fs20\n";

bool EscapeText(std::string_view utf8, std::string& rtf, std::string& error) {
  std::string cp932;
  if (!plat::Utf8ToCp932Strict(utf8, cp932)) {
    error = "text that CP932 cannot hold: " + std::string(utf8);
    return false;
  }
  for (size_t i = 0; i < cp932.size();) {
    const size_t length = CharLength(cp932, i);
    const unsigned char c = static_cast<unsigned char>(cp932[i]);
    if (length == 2 || c >= 0x80) {
      // Both bytes of a double-byte character go as escapes: its trail byte
      // may be a backslash, a brace or a letter.
      for (size_t k = i; k < i + length; ++k) {
        char hex[8];
        std::snprintf(hex, sizeof hex, "\\'%02x", static_cast<unsigned char>(cp932[k]));
        rtf += hex;
      }
    } else if (c == '\\' || c == '{' || c == '}') {
      rtf += '\\';
      rtf += char(c);
    } else if (c >= 0x20) {
      rtf += char(c);
    }
    i += length;
  }
  return true;
}

bool LineToRtf(const std::string& line, std::string& rtf, std::string& error) {
  if (line.rfind("## ", 0) == 0) {
    rtf += "\\cf3\\b ";
    if (!EscapeText(line.substr(3), rtf, error)) return false;
    rtf += "\\b0\\cf1\\par\n";
  } else if (line.rfind("# ", 0) == 0) {
    rtf += "\\cf2\\b\\fs28 ";
    if (!EscapeText(line.substr(2), rtf, error)) return false;
    rtf += "\\b0\\fs20\\cf1\\par\n";
  } else {
    if (!EscapeText(line, rtf, error)) return false;
    rtf += "\\par\n";
  }
  return true;
}

}  // namespace

bool MarkupToRtf(const std::string& markup, std::string& rtf, std::string& error) {
  rtf = kRtfHead;
  std::istringstream lines(markup);
  std::string line;
  while (std::getline(lines, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!LineToRtf(line, rtf, error)) return false;
  }
  rtf += "}\n";
  return true;
}

bool WriteHelpPages(const std::string& source_dir, const std::string& dir, std::string& error) {
  for (int page = 1; page <= kHelpPages; ++page) {
    const std::string name = CodeName("HELP", page);
    std::ifstream source(source_dir + "/" + name + ".txt", std::ios::binary);
    if (!source) {
      error = "missing help source " + source_dir + "/" + name + ".txt";
      return false;
    }
    std::stringstream markup;
    markup << source.rdbuf();
    std::string rtf;
    if (!MarkupToRtf(markup.str(), rtf, error)) {
      error = name + ": " + error;
      return false;
    }
    if (!WriteFile(dir + "/" + name + ".rtf", std::vector<uint8_t>(rtf.begin(), rtf.end()), error)) return false;
  }
  return true;
}

}  // namespace picgen
