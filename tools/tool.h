#pragma once
#include <string>
#include <vector>

// A subcommand of korven3-tool. Each file under tools/commands registers one.
struct ToolCommand {
  const char* name;
  const char* usage;
  int (*run)(const std::vector<std::string>& args);
};

struct RegisterTool {
  explicit RegisterTool(const ToolCommand& command);
};
