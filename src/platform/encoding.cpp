/*
 * Converts between UTF-8 and CP932 through iconv, with one converter for each direction and
 * thread. The public functions share Converter::Run, which goes on past bytes that fail, so the
 * strict form differs only in reporting them: its output is filled even when it answers false.
 */
#include "platform/encoding.h"

#include <iconv.h>

#include <cerrno>
#include <stdexcept>

namespace plat {
namespace {

class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {
    if (cd_ == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error(std::string("iconv cannot convert to ") + to);
  }
  ~Converter() { iconv_close(cd_); }

  // Converts all of `in`; returns false when some input did not convert.
  bool Run(std::string_view in, std::string& out) {
    // The descriptor keeps its conversion state between calls; without this reset an earlier run
    // could affect this one.
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    out.clear();
    bool clean = true;
    char* src = const_cast<char*>(in.data());
    size_t left = in.size();
    char buffer[256];
    while (left > 0) {
      char* dst = buffer;
      size_t room = sizeof buffer;
      size_t r = iconv(cd_, &src, &left, &dst, &room);
      out.append(buffer, size_t(dst - buffer));
      if (r != size_t(-1)) continue;
      if (errno == E2BIG) continue;
      // An invalid or cut sequence: one '?' for the byte, then go on after it.
      clean = false;
      out.push_back('?');
      ++src;
      --left;
      iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    }
    char* dst = buffer;
    size_t room = sizeof buffer;
    iconv(cd_, nullptr, nullptr, &dst, &room);
    out.append(buffer, size_t(dst - buffer));
    return clean;
  }

 private:
  iconv_t cd_;
};

Converter& ToCp932() {
  // One descriptor must not serve two threads at once, so each thread opens its own on first use.
  static thread_local Converter c("CP932", "UTF-8");
  return c;
}
Converter& FromCp932() {
  static thread_local Converter c("UTF-8", "CP932");
  return c;
}

}  // namespace

std::string Utf8ToCp932(std::string_view utf8) {
  std::string out;
  ToCp932().Run(utf8, out);
  return out;
}

bool Utf8ToCp932Strict(std::string_view utf8, std::string& out) { return ToCp932().Run(utf8, out); }

std::string Cp932ToUtf8(std::string_view cp932) {
  std::string out;
  FromCp932().Run(cp932, out);
  return out;
}

}  // namespace plat
