// Any settings file: writing one key changes no other key's value, the key
// reads back what was written, and a setting that cannot be stored leaves the
// file byte for byte as it was.
#include <fstream>
#include <iterator>
#include <vector>

#include "fuzz_support.h"
#include "platform/ini_file.h"
#include "platform/runtime_error.h"

namespace {

const char* const kSections[] = {"KORVEN3", "Other", "korven3"};
const char* const kKeys[] = {"DirectX", "MidiFile", "A", "B", "Fuzz"};

std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = fuzz::PutGameFile("Korven3.Ini", fuzz::Bytes(data, size));
  plat::IniFile ini(path);
  std::vector<std::string> values;
  for (const char* section : kSections)
    for (const char* key : kKeys) values.push_back(ini.ReadString(section, key, "<none>"));

  const std::string original = FileBytes(path);
  bool refused = false;
  try {
    ini.WriteString("KORVEN3", "Fuzz", "a\r\nb");
  } catch (const plat::RuntimeError&) {
    refused = true;
  }
  fuzz::Require(refused && FileBytes(path) == original, "a setting that cannot be stored changes nothing");

  ini.WriteString("KORVEN3", "Fuzz", "written");
  size_t i = 0;
  for (const char* section : kSections) {
    for (const char* key : kKeys) {
      const std::string now = ini.ReadString(section, key, "<none>");
      const bool written = std::string_view(key) == "Fuzz" && std::string_view(section) != "Other";
      fuzz::Require(written ? now == "written" : now == values[i], "a write changes that key alone");
      ++i;
    }
  }
  return 0;
}
