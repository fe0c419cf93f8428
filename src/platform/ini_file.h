#pragma once
#include <string>
#include <string_view>

namespace plat {

// A settings file with the old private-profile semantics: "[section]" headers
// and "key=value" lines, sections and keys matched without regard to case (the
// first match wins), blanks around names and values ignored, a value in
// matching quotes read without them. Writes keep every other line of the file
// as it was, comments included; a missing file is created by the first write.
// Every write replaces the whole file atomically. Texts are CP932 bytes.
class IniFile {
 public:
  explicit IniFile(std::string path) : path_(std::move(path)) {}

  std::string ReadString(std::string_view section, std::string_view key, std::string_view default_value) const;
  // A value that is not a whole integer (decimal, or hexadecimal after "$" or "0x") gives the default.
  int ReadInteger(std::string_view section, std::string_view key, int default_value) const;

  // Raise RuntimeError (input/output) when the file cannot be written, or when a
  // name or value could not be stored as one line (a line break, "=" in a key,
  // "]" in a section name, an empty name).
  void WriteString(std::string_view section, std::string_view key, std::string_view value);
  void WriteInteger(std::string_view section, std::string_view key, int value);

  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace plat
