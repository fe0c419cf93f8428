/*
 * Commands register themselves in a shared map, from which main picks one by its first argument
 * and returns its result as the exit code.
 */
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "tool.h"

namespace {
// Built on first call, so registrations made during static initialisation find it ready in
// whatever order they run.
std::map<std::string, ToolCommand>& Commands() {
  static std::map<std::string, ToolCommand> commands;
  return commands;
}

int Usage() {
  std::fprintf(stderr, "usage: korven3-tool COMMAND ARGS...\n");
  for (const auto& [name, command] : Commands()) std::fprintf(stderr, "  %s %s\n", name.c_str(), command.usage);
  return 2;
}
}  // namespace

// A repeated name replaces the earlier entry.
RegisterTool::RegisterTool(const ToolCommand& command) { Commands()[command.name] = command; }

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  auto it = Commands().find(argv[1]);
  if (it == Commands().end()) {
    std::fprintf(stderr, "unknown command: %s\n", argv[1]);
    return Usage();
  }
  // Drops the program and command names; may be empty.
  std::vector<std::string> args(argv + 2, argv + argc);
  return it->second.run(args);
}
