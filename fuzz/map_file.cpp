// Any map file: a record wholly inside it reads as its stored words, and
// re-encodes to the same bytes but its unread last word; any other is the
// run time's error.
#include "fuzz_support.h"
#include "platform/runtime_error.h"
#include "scenario/field/map_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view file = fuzz::Bytes(data, size);
  fuzz::PutGameFile(kMapFileName, file);
  const int records = int(size / kMapRecordBytes);
  for (int n = -1; n <= records; ++n) {
    const bool inside = n >= 0 && n < records;
    try {
      const MapLayers layers = ReadMapRecord(n);
      fuzz::Require(inside, "only a record inside the file reads");
      // The record's last word is read by nobody and not kept.
      const size_t kept = kMapRecordBytes - 2;
      const std::string_view stored = file.substr(size_t(n) * kMapRecordBytes, kept);
      fuzz::Require(EncodeMapRecord(layers).substr(0, kept) == stored, "a map record re-encodes to its bytes");
    } catch (const plat::RuntimeError&) {
      fuzz::Require(!inside, "a record inside the file reads");
    }
  }
  return 0;
}
