// Any source: the compiler never fails but by its diagnostics, and what it
// compiles decompiles to a source that compiles to the same data file.
#include "fuzz_support.h"
#include "scenario/compiler/script_compiler.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const CompiledScript script = CompileScript(fuzz::Bytes(data, size));
  if (!script.ok()) return 0;
  const std::string image = BuildDataFileImage(script);
  const CompiledScript again = CompileScript(DecompileDataFile(image));
  fuzz::Require(again.ok(), "a decompiled data file compiles");
  fuzz::Require(BuildDataFileImage(again) == image, "compile, decompile, compile gives the same data file");
  return 0;
}
