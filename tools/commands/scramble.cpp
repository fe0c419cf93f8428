// scramble: the form in which a text is built into the program.
#include <cstdio>
#include <string>
#include <vector>

#include "engine/text/descramble.h"
#include "platform/encoding.h"
#include "tool.h"

namespace {

int Run(const std::vector<std::string>& args) {
  if (args.size() != 1) {
    std::fprintf(stderr, "usage: korven3-tool scramble TEXT\n");
    return 2;
  }
  std::string plain;
  // A character with no CP932 form ends the run with status 1, so no scrambled text comes out for
  // input that did not convert whole.
  if (!plat::Utf8ToCp932Strict(args[0], plain)) {
    std::fprintf(stderr, "the text holds characters CP932 cannot hold\n");
    return 1;
  }
  // Tests the converted bytes, so it is the ASCII space that is refused; an empty text passes.
  if (!plain.empty() && plain.back() == ' ') {
    std::fprintf(stderr, "trailing blanks would be lost: the descrambler trims them\n");
    return 1;
  }
  std::printf("%s\n", ScrambleText(plain).c_str());
  return 0;
}

RegisterTool reg({"scramble", "TEXT  the scrambled form of a built-in text (UTF-8 in)", &Run});

}  // namespace
