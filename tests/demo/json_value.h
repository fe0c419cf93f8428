#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Just enough JSON for the headless runner's dumps: objects, arrays, integers
// and strings. A value that is not there reads as null, so a chain of look-ups
// on a missing key fails in the assertion that reads it, not with a crash.
class JsonValue {
 public:
  enum class Kind { Null, Int, String, Array, Object };

  // Null when the text is not one well-formed value of that kind.
  static JsonValue Parse(std::string_view text);

  Kind kind() const { return kind_; }
  bool is_null() const { return kind_ == Kind::Null; }
  // -1 for a value that is not an integer: dumps hold no such value where the
  // tests read one, and each test compares with what the story sets.
  long long Int() const { return kind_ == Kind::Int ? int_ : -1; }
  const std::string& Str() const { return string_; }
  size_t size() const { return items_.size(); }

  const JsonValue& operator[](std::string_view key) const;
  const JsonValue& operator[](size_t index) const;
  std::vector<long long> Ints() const;

 private:
  friend class JsonParser;
  Kind kind_ = Kind::Null;
  long long int_ = 0;
  std::string string_;
  std::vector<JsonValue> items_;
  std::map<std::string, JsonValue, std::less<>> members_;
};
