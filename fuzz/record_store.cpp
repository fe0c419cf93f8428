// Any data file: a record reads as its unmasked bytes up to the first line
// end, writing that line back reads back the same and leaves its neighbours
// alone.
#include <algorithm>

#include "data/mask.h"
#include "fuzz_support.h"
#include "scenario/builtin_records.h"
#include "scenario/record_store.h"

namespace {

std::string ExpectedLine(std::string_view file, int n) {
  const size_t at = size_t(n - 1) * kRecordSize;
  std::string record(at < file.size() ? file.substr(at, kRecordSize) : std::string_view());
  ApplyMask(record);
  return record.substr(0, record.find_first_of("\r\n"));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view file = fuzz::Bytes(data, size);
  fuzz::PutGameFile(kDataFileName, file);
  fuzz::Require(OpenDataFile(), "the data file opens");
  const int records = int((size + kRecordSize - 1) / kRecordSize);
  for (int n = 1; n <= records + 1; ++n) {
    const std::string line = ReadDataRecord(n);
    fuzz::Require(line == ExpectedLine(file, n), "a record reads up to its first line end");
    const std::string scenario = GetScenarioLine(n);
    fuzz::Require(scenario.empty() || uint8_t(scenario.back()) > 0x20 || IsBuiltinRecord(n),
                  "a script line has no trailing blanks");
  }
  for (int n = 1; n <= records; ++n) {
    const std::string before = ReadDataRecord(n - 1 < 1 ? 1 : n - 1), after = ReadDataRecord(n + 1);
    const std::string line = ReadDataRecord(n);
    WriteDataRecord(n, line);
    // The write fills the record with blanks to its end, also past a short file's end.
    std::string padded = line;
    padded.resize(kRecordSize, ' ');
    fuzz::Require(ReadDataRecord(n) == padded, "a line written back reads back, padded with blanks");
    fuzz::Require(ReadDataRecord(n + 1) == after, "a write leaves the next record alone");
    if (n > 1) fuzz::Require(ReadDataRecord(n - 1) == before, "a write leaves the record before alone");
  }
  CloseDataFile();
  return 0;
}
