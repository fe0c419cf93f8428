/*
 * Appends JSON to one string in call order; each key, value and opening bracket first passes
 * Separate, which adds a comma unless it comes first in its container or follows a key.
 */
#include "headless/json_writer.h"

#include <cstdio>

void JsonWriter::Separate() {
  if (after_key_) {
    after_key_ = false;
    return;
  }
  if (!first_) out_ += ',';
  first_ = false;
}

void JsonWriter::Open(char c) {
  Separate();
  out_ += c;
  first_ = true;
}

void JsonWriter::Close(char c) {
  out_ += c;
  // The closed container is itself an element of its parent, so whatever follows there needs a
  // comma.
  first_ = false;
}

void JsonWriter::Value(std::string_view raw) {
  Separate();
  out_ += raw;
}

void JsonWriter::Key(std::string_view key) {
  String(key);
  out_ += ':';
  after_key_ = true;
}

void JsonWriter::Int(long long v) { Value(std::to_string(v)); }

void JsonWriter::String(std::string_view utf8) {
  Separate();
  out_ += '"';
  for (unsigned char ch : utf8) {
    if (ch == '"' || ch == '\\') {
      out_ += '\\';
      out_ += char(ch);
    } else if (ch < 0x20) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", ch);
      out_ += buf;
    } else {
      out_ += char(ch);
    }
  }
  out_ += '"';
}
