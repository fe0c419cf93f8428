// Any map source: the builder answers with a map file or diagnostics; a map
// file it writes reads back record by record, and the source's CR LF twin
// builds the same file.
#include "fuzz_support.h"
#include "scenario/field/map_builder.h"
#include "scenario/field/map_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view source = fuzz::Bytes(data, size);
  const ScriptLabels labels{{"GATE", 3500}, {"A", 1}, {"FAR", 70000}};
  const std::string named = ScriptNamedBy(source);
  const MapBuild build = BuildMapFile(source, labels);
  if (source.find('\r') != std::string_view::npos) return 0;
  std::string crlf;
  for (const char c : source) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  fuzz::Require(ScriptNamedBy(crlf) == named, "a CR LF source names the same script");
  const MapBuild twin = BuildMapFile(crlf, labels);
  fuzz::Require(twin.ok() == build.ok() && twin.image == build.image, "a CR LF source builds the same map file");
  if (!build.ok()) return 0;
  fuzz::Require(!build.image.empty() && build.image.size() % kMapRecordBytes == 0, "a map file is whole records");
  for (size_t at = 0; at < build.image.size(); at += kMapRecordBytes) {
    const std::string_view record = std::string_view(build.image).substr(at, kMapRecordBytes);
    fuzz::Require(EncodeMapRecord(DecodeMapRecord(record)) == record, "a built record reads back");
  }
  return 0;
}
