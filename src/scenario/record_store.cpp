#include "scenario/record_store.h"

#include <array>
#include <climits>
#include <cstdint>

#include "data/mask.h"
#include "data/session_state.h"
#include "data/text.h"
#include "engine/ports.h"
#include "engine/timing/timing_state.h"
#include "platform/files.h"
#include "scenario/builtin_records.h"
#include "scenario/ports.h"

namespace {

plat::RecordFile& DataFileHandle() {
  static plat::RecordFile file;
  return file;
}

// The file position of record n, or -1 when the file cannot be positioned
// there: record numbers start at 1, and an offset must fit the signed 32-bit
// file position the data file has always been addressed with.
int64_t RecordOffset(int n) {
  if (n < 1) return -1;
  const int64_t offset = (int64_t(n) - 1) * kRecordSize;
  if (offset > INT32_MAX) return -1;
  return offset;
}

bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

void PositioningFailed(const std::string& message) {
  ShowScenarioMessage(message);
  TerminateGame();
}

}  // namespace

bool OpenDataFile() { return DataFileHandle().Open(plat::GameFilePath(kDataFileName)); }
void CloseDataFile() { DataFileHandle().Close(); }
bool DataFileOpen() { return DataFileHandle().IsOpen(); }

std::string ReadDataRecord(int n) {
  if (Session.QuitRequested == 1) return {};
  const int64_t offset = RecordOffset(n);
  if (offset < 0 || !DataFileOpen()) {
    PositioningFailed("Korven3.Datが読み込めません"_sj);
    return {};
  }
  std::array<char, kRecordSize> record{};
  const size_t got = DataFileHandle().ReadAt(offset, record.data(), record.size());
  // Bytes past the end of the file count as absent: the line stops there.
  std::string line;
  for (size_t i = 0; i < got; ++i) {
    const char c = char(uint8_t(record[i]) ^ kMaskByte);
    if (IsLineEnd(c)) break;
    line.push_back(c);
  }
  return line;
}

void WriteDataRecord(int n, const std::string& text) {
  std::string record = text.substr(0, kRecordSize);
  record.resize(kRecordSize, ' ');
  ApplyMask(record);
  const int64_t offset = RecordOffset(n);
  if (offset < 0 || !DataFileOpen()) {
    PositioningFailed("Korven3.Datが開けません"_sj);
    return;
  }
  DataFileHandle().WriteAt(offset, record.data(), record.size());
}

std::string GetScenarioLine(int n) {
  if (auto builtin = BuiltinRecordText(n)) return *builtin;
  std::string line = ReadDataRecord(n);
  size_t end = line.size();
  while (end > 0 && uint8_t(line[end - 1]) <= 0x20) --end;
  line.resize(end);
  return line;
}
