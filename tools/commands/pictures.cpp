// korven3-tool pictures OUTDIR [HELPSOURCES] [--sheet]: draws every picture
// and writes every help page the program carries, as files named like the
// resources; with --sheet also a contact sheet per picture family.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "picturegen/catalogue.h"
#include "tool.h"

#ifndef K3_HELP_SOURCE_DIR
#define K3_HELP_SOURCE_DIR "content/help"
#endif

namespace {

int Run(const std::vector<std::string>& all_args) {
  std::vector<std::string> args;
  bool sheets = false;
  for (const std::string& a : all_args) {
    if (a == "--sheet") sheets = true;
    else args.push_back(a);
  }
  if (args.empty() || args.size() > 2) {
    std::fprintf(stderr, "usage: korven3-tool pictures OUTDIR [HELPSOURCES] [--sheet]\n");
    return 2;
  }
  const std::string& dir = args[0];
  const std::string help_sources = args.size() > 1 ? args[1] : K3_HELP_SOURCE_DIR;
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    std::fprintf(stderr, "pictures: cannot create %s: %s\n", dir.c_str(), ec.message().c_str());
    return 1;
  }
  std::string error;
  if (!picgen::WritePictures(picgen::AllPictures(), dir, error, sheets) ||
      !picgen::WriteHelpPages(help_sources, dir, error)) {
    std::fprintf(stderr, "pictures: %s\n", error.c_str());
    return 1;
  }
  return 0;
}

RegisterTool reg({"pictures", "OUTDIR [HELPSOURCES] [--sheet]", &Run});

}  // namespace
