/*
 * Parses a dump by recursive descent: one cursor moves through the text, and each reader fills the
 * value it is given or returns false, which unwinds to a null result. Look-ups that find nothing
 * all refer to one shared null, so they can be chained.
 */
#include "json_value.h"

#include <cctype>

namespace {

// Static, because operator[] returns a reference that must outlive the call.
const JsonValue& Null() {
  static const JsonValue null;
  return null;
}

}  // namespace

class JsonParser {
 public:
  explicit JsonParser(std::string_view text) : text_(text) {}

  bool Document(JsonValue& out) {
    if (!Value(out)) return false;
    SkipBlanks();
    // Text left after the value fails the whole document, so "{} x" is null.
    return pos_ == text_.size();
  }

 private:
  void SkipBlanks() {
    while (pos_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[pos_]))) ++pos_;
  }
  bool Take(char c) {
    SkipBlanks();
    if (pos_ >= text_.size() || text_[pos_] != c) return false;
    ++pos_;
    return true;
  }
  char Peek() {
    SkipBlanks();
    return pos_ < text_.size() ? text_[pos_] : '\0';
  }

  bool Value(JsonValue& out) {
    const char c = Peek();
    if (c == '{') return Object(out);
    if (c == '[') return Array(out);
    if (c == '"') {
      out.kind_ = JsonValue::Kind::String;
      return String(out.string_);
    }
    // Whatever opens no other kind lands here, including the '\0' of ended text, and fails unless
    // it is an integer. For 1.5 this takes the 1, and the point then fails the caller's next
    // check.
    return Integer(out);
  }

  bool Object(JsonValue& out) {
    Take('{');
    out.kind_ = JsonValue::Kind::Object;
    if (Take('}')) return true;
    do {
      std::string key;
      JsonValue member;
      // Peek checks for the quote because String ignores whether its own opening Take succeeded.
      // After a trailing comma it finds '}' and the object fails.
      if (Peek() != '"' || !String(key) || !Take(':') || !Value(member)) return false;
      // A repeated key keeps its last value.
      out.members_[key] = std::move(member);
    } while (Take(','));
    return Take('}');
  }

  bool Array(JsonValue& out) {
    Take('[');
    out.kind_ = JsonValue::Kind::Array;
    if (Take(']')) return true;
    do {
      JsonValue item;
      if (!Value(item)) return false;
      out.items_.push_back(std::move(item));
    } while (Take(','));
    return Take(']');
  }

  // The writer escapes only quotes, backslashes and control characters.
  bool String(std::string& out) {
    Take('"');
    while (pos_ < text_.size() && text_[pos_] != '"') {
      char c = text_[pos_++];
      if (c == '\\') {
        if (pos_ >= text_.size()) return false;
        c = text_[pos_++];
        if (c == 'u') {
          if (pos_ + 4 > text_.size()) return false;
          c = char(std::stoi(std::string(text_.substr(pos_, 4)), nullptr, 16));
          pos_ += 4;
        }
      }
      out.push_back(c);
    }
    return Take('"');
  }

  bool Integer(JsonValue& out) {
    SkipBlanks();
    const size_t start = pos_;
    if (pos_ < text_.size() && text_[pos_] == '-') ++pos_;
    while (pos_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_]))) ++pos_;
    // Rejects no digits at all and a lone minus; testing for no progress first keeps pos_ - 1 from
    // going below zero.
    if (pos_ == start || text_[pos_ - 1] == '-') return false;
    out.kind_ = JsonValue::Kind::Int;
    out.int_ = std::stoll(std::string(text_.substr(start, pos_ - start)));
    return true;
  }

  std::string_view text_;
  size_t pos_ = 0;
};

JsonValue JsonValue::Parse(std::string_view text) {
  JsonValue out;
  // A failed parse may have filled out partly, so a fresh null is returned instead.
  if (!JsonParser(text).Document(out)) return JsonValue();
  return out;
}

const JsonValue& JsonValue::operator[](std::string_view key) const {
  auto found = members_.find(key);
  return found == members_.end() ? Null() : found->second;
}

const JsonValue& JsonValue::operator[](size_t index) const {
  return index < items_.size() ? items_[index] : Null();
}

std::vector<long long> JsonValue::Ints() const {
  std::vector<long long> out;
  // An item that is not an integer becomes -1 and keeps its place: [1,"a"] gives 1, -1.
  for (const auto& item : items_) out.push_back(item.Int());
  return out;
}
