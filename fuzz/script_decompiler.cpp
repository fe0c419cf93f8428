// Any data file: unscript then script gives it back byte for byte, whatever
// its records hold, reserved records included.
#include <algorithm>

#include "data/mask.h"
#include "fuzz_support.h"
#include "scenario/compiler/script_compiler.h"
#include "scenario/record_store.h"

namespace {

// Where the input's records start: the first byte picks the beginning, the
// settings records or the built-in ones, so the fuzzer reaches all of them.
constexpr int kFirstRecords[] = {1, 536, 1544, 1928};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const int first = kFirstRecords[data[0] % std::size(kFirstRecords)];
  const std::string_view records = fuzz::Bytes(data + 1, size - 1);
  const size_t offset = size_t(first - 1) * kRecordSize;
  const size_t whole = (offset + records.size() + kRecordSize - 1) / kRecordSize;
  std::string image(std::max(whole, size_t(kMinDataFileRecords)) * kRecordSize, ' ');
  image.replace(offset, records.size(), records);
  ApplyMask(image);
  const std::string source = DecompileDataFile(image);
  const CompiledScript script = CompileScript(source);
  fuzz::Require(script.ok(), "a decompiled data file compiles");
  fuzz::Require(BuildDataFileImage(script) == image, "unscript then script gives the data file back");
  return 0;
}
