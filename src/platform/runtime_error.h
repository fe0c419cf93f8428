#pragma once
#include <stdexcept>
#include <string>

namespace plat {

// The run time's error: a failed conversion, an I/O error or a missing resource.
// The message loop catches it where it dispatches a handler, shows the error box
// and goes on; the handler that raised it is abandoned.
class RuntimeError : public std::runtime_error {
 public:
  enum class Kind { Conversion, InputOutput, Resource, Other };
  RuntimeError(Kind kind, const std::string& message) : std::runtime_error(message), kind_(kind) {}
  Kind kind() const { return kind_; }

 private:
  Kind kind_;
};

}  // namespace plat
