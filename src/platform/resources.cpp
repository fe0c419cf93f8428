/*
 * Looks up resources by file name without extension, ignoring ASCII case. InstallResources
 * replaces the one process-wide table and rebuilds its index; FindResource upper-cases its
 * argument the same way and returns a view of the entry's bytes. Entries are not copied, so the
 * array given must outlive its use here, and nothing in this code takes a lock.
 */
#include "platform/resources.h"

#include <algorithm>
#include <cctype>
#include <unordered_map>

namespace plat {
namespace {

struct Registry {
  std::span<const ResourceEntry> entries;
  std::unordered_map<std::string, size_t> by_name;
};

Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

std::string UpperAscii(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = char(std::toupper(static_cast<unsigned char>(c)));
  return upper;
}

}  // namespace

std::string ResourceBaseName(std::string_view file_name) {
  // Only the last dot counts: a.b.png becomes A.B.
  const size_t dot = file_name.rfind('.');
  return UpperAscii(dot == std::string_view::npos ? file_name : file_name.substr(0, dot));
}

void InstallResources(std::span<const ResourceEntry> entries) {
  Registry& registry = TheRegistry();
  registry.entries = entries;
  registry.by_name.clear();
  // emplace keeps the first entry when two names collide, such as a.bmp and A.png.
  for (size_t i = 0; i < entries.size(); ++i) registry.by_name.emplace(ResourceBaseName(entries[i].file_name), i);
}

std::optional<std::span<const uint8_t>> FindResource(std::string_view name) {
  const Registry& registry = TheRegistry();
  auto it = registry.by_name.find(UpperAscii(name));
  if (it == registry.by_name.end()) return std::nullopt;
  const ResourceEntry& entry = registry.entries[it->second];
  return std::span<const uint8_t>(entry.data, entry.size);
}

std::span<const ResourceEntry> InstalledResources() { return TheRegistry().entries; }

}  // namespace plat
