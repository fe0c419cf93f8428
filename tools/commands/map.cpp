// map: build the map file from a map source.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/runtime_error.h"
#include "scenario/compiler/script_compiler.h"
#include "scenario/field/map_builder.h"
#include "tool.h"

namespace {

// The labels of the script the map source names, relative to the source's folder.
bool ReadScriptLabels(const std::string& source_path, const std::string& source, ScriptLabels& labels) {
  const std::string named = ScriptNamedBy(source);
  // A source that names no script is valid: labels stays as the caller passed it, and the build
  // goes on.
  if (named.empty()) return true;
  // The path operator drops the folder when the name is absolute, so such a name is used as it
  // stands.
  const std::string script_path = (std::filesystem::path(source_path).parent_path() / named).string();
  const auto script_source = plat::ReadWholeFile(script_path);
  if (!script_source) {
    std::fprintf(stderr, "%s: cannot read the script %s\n", source_path.c_str(), script_path.c_str());
    return false;
  }
  const CompiledScript script = CompileScript(*script_source);
  for (const auto& e : script.errors) std::fprintf(stderr, "%s:%d: %s\n", script_path.c_str(), e.line, e.message.c_str());
  // Labels are handed over even after compile errors, so the caller may use them only when the
  // result is true.
  labels = script.labels;
  return script.ok();
}

int Run(const std::vector<std::string>& args) {
  // Exit codes: 2 for wrong usage, 1 for a failed read, compile, build or write, 0 for success.
  if (args.size() != 2) {
    std::fprintf(stderr, "usage: korven3-tool map SRC OUT.MAP\n");
    return 2;
  }
  const auto source = plat::ReadWholeFile(args[0]);
  if (!source) {
    std::fprintf(stderr, "cannot read %s\n", args[0].c_str());
    return 1;
  }
  ScriptLabels labels;
  if (!ReadScriptLabels(args[0], *source, labels)) return 1;
  const MapBuild build = BuildMapFile(*source, labels);
  for (const auto& e : build.errors) std::fprintf(stderr, "%s:%d: %s\n", args[0].c_str(), e.line, e.message.c_str());
  // Nothing is written until the build has succeeded, so a faulty source leaves an existing map
  // file as it was.
  if (!build.ok()) return 1;
  try {
    plat::ReplaceFileAtomically(args[1], build.image);
  } catch (const plat::RuntimeError& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}

RegisterTool reg({"map", "SRC OUT.MAP  build the map file from a map source", &Run});

}  // namespace
