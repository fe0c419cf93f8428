// Any slot file: its header is either the broken one or two numbers padded
// as the list shows them, and the slot list shows a caption for it.
#include "data/saves/save_header.h"
#include "data/saves/save_lines.h"
#include "data/saves/save_slots.h"
#include "data/state.h"
#include "fuzz_support.h"
#include "shell/reset.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = fuzz::PutGameFile("Save01.dat", fuzz::Bytes(data, size));
  const SaveHeader header = ReadSaveHeader(path);
  if (header.Stamp != kBrokenHeaderText || header.Info != kBrokenHeaderText) {
    const auto stamp = ParseSaveNumber(header.Stamp);
    const auto info = ParseSaveNumber(header.Info);
    fuzz::Require(stamp && info, "a header read is two numbers");
    const SaveHeader again = HeaderOfLines(*stamp, *info);
    fuzz::Require(again.Stamp == header.Stamp && again.Info == header.Info, "a header reads as it is written");
  }
  ResetGameState();
  ScanSaveSlots();
  fuzz::Require(!Game.SaveSlotCaption[1].empty(), "a slot with a file has a caption");
  fuzz::Require(Game.SaveSlotPlace[1] >= 0 && Game.SaveSlotPlace[1] <= 999, "a slot's place is a place code");
  return 0;
}
