// script: compile a script source into the data file; unscript: print one back.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/runtime_error.h"
#include "scenario/compiler/script_compiler.h"
#include "tool.h"

namespace {

// Returns 0 on success, 1 after a failure it has already reported, and 2 for bad arguments without
// printing anything, which leaves the usage text to Run.
int CompileScriptFile(const std::vector<std::string>& args) {
  std::string source_path, out_path, listing_path;
  for (size_t i = 0; i < args.size(); ++i) {
    // The ++i consumes the file name as well, so the option may stand before, between or after the
    // two paths.
    if (args[i] == "--listing" && i + 1 < args.size()) {
      listing_path = args[++i];
    } else if (source_path.empty()) {
      source_path = args[i];
    } else if (out_path.empty()) {
      out_path = args[i];
    } else {
      return 2;
    }
  }
  if (source_path.empty() || out_path.empty()) return 2;
  const auto source = plat::ReadWholeFile(source_path);
  if (!source) {
    std::fprintf(stderr, "cannot read %s\n", source_path.c_str());
    return 1;
  }
  const CompiledScript script = CompileScript(*source);
  // The whole error list is printed before ok() is asked, so one run shows every error, and a
  // failed script leaves the output files untouched.
  for (const auto& e : script.errors) std::fprintf(stderr, "%s:%d: %s\n", source_path.c_str(), e.line, e.message.c_str());
  if (!script.ok()) return 1;
  try {
    // The data file goes out first: when the listing then fails, the status is 1 although the new
    // data file is already in place.
    plat::ReplaceFileAtomically(out_path, BuildDataFileImage(script));
    if (!listing_path.empty()) plat::ReplaceFileAtomically(listing_path, FormatListing(script, source_path));
  } catch (const plat::RuntimeError& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}

int Run(const std::vector<std::string>& args) {
  const int status = CompileScriptFile(args);
  if (status == 2) std::fprintf(stderr, "usage: korven3-tool script SRC OUT.DAT [--listing FILE]\n");
  return status;
}

int RunUnscript(const std::vector<std::string>& args) {
  if (args.size() != 1) {
    std::fprintf(stderr, "usage: korven3-tool unscript DAT\n");
    return 2;
  }
  const auto image = plat::ReadWholeFile(args[0]);
  if (!image) {
    std::fprintf(stderr, "cannot read %s\n", args[0].c_str());
    return 1;
  }
  const std::string source = DecompileDataFile(*image);
  // The explicit size writes the text byte for byte, so neither a zero byte nor a percent sign in
  // it has any special effect.
  std::fwrite(source.data(), 1, source.size(), stdout);
  return 0;
}

RegisterTool reg_script({"script", "SRC OUT.DAT [--listing FILE]  compile a script into the data file", &Run});
RegisterTool reg_unscript({"unscript", "DAT  print a data file's script records", &RunUnscript});

}  // namespace
