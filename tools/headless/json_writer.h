/*
 * Declares a JSON writer that keeps only the text and two comma flags, so callers must pair each
 * Begin with its End and put a Key before each member of an object.
 */
#pragma once
#include <string>
#include <string_view>

// Just enough JSON for the runner's dumps: objects, arrays, numbers, UTF-8 strings.
class JsonWriter {
 public:
  void BeginObject() { Open('{'); }
  void EndObject() { Close('}'); }
  void BeginArray() { Open('['); }
  void EndArray() { Close(']'); }
  void Key(std::string_view key);
  void Int(long long v);
  void String(std::string_view utf8);
  void Bool(bool v) { Value(v ? "true" : "false"); }
  const std::string& str() const { return out_; }

 private:
  void Open(char c);
  void Close(char c);
  void Value(std::string_view raw);
  void Separate();
  std::string out_;
  bool first_ = true;
  // True between a key and its value, where no comma may stand.
  bool after_key_ = false;
};
