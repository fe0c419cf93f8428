#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace plat {

// The resources built into the program: pictures and help pages, each stored
// under its file name as it was built ("P002.bmp", "HELP001.rtf") and looked
// up by the upper-case base name ("P002", "HELP001").
struct ResourceEntry {
  const char* file_name;
  const uint8_t* data;
  size_t size;
};

// Makes the given table the program's resources, replacing any earlier one.
// The table and its bytes must outlive every later lookup (the built-in table
// is static data of the program).
void InstallResources(std::span<const ResourceEntry> entries);

// The bytes of the resource with that base name, compared without regard to
// case; nothing when the program carries no such resource.
std::optional<std::span<const uint8_t>> FindResource(std::string_view name);

// The upper-case base of a file name: everything before the last dot.
std::string ResourceBaseName(std::string_view file_name);

// Every installed resource (the tests walk them).
std::span<const ResourceEntry> InstalledResources();

// Installs the table of the k3_resources library. Defined by that library,
// which only the game, the headless runner and the test programs link.
void InstallBuiltInResources();

}  // namespace plat
