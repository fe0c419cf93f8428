#include "engine/graphics/picture_names.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

#include "data/state.h"
#include "data/text_format.h"

namespace {

std::string Upper(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = char(std::toupper(static_cast<unsigned char>(c)));
  return upper;
}

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// Codes come from scripts and save files and are read the lenient way, as
// the script runners read their arguments: leading blanks, an optional sign,
// the digits up to the first other character (which then drop the sign);
// never an error.
int LenientNumber(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  int value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    if (value < 100000000) value = value * 10 + (text[i] - '0');
  }
  return negative && i == text.size() ? -value : value;
}

// The first slot of [first, last] that holds a character of this kind in a
// costume (and, for the reserve, is on the roster).
std::optional<std::string> CostumeIn(int kind, int first, int last, bool roster_only) {
  for (int slot = first; slot <= last; ++slot) {
    const TUnitSlot& unit = Game.Units[size_t(slot)];
    if (roster_only && unit.SlotRosterState != 2) continue;
    if (unit.SlotKind == kind && unit.SlotCostume != 0) return FormatCode3(unit.SlotCostume);
  }
  return std::nullopt;
}

// Party slot 0..4 standing in for an empty slot's code.
constexpr std::array<const char*, 5> kEmptySlotFallback = {"002", "051", "057", "074", "056"};

struct FixedName {
  const char* name;
  const char* file;
};
constexpr FixedName kFixedNames[] = {
    {"ASE", "Ase.bmp"},         {"HEART", "Heart.bmp"},       {"FIRLD1", "Firld1.jpg"},
    {"FIRLD2", "Firld2.jpg"},   {"FIRLD3", "Firld3.jpg"},     {"FUNE", "FUNE.bmp"},
    {"QEN65H3", "Qen65h3.jpg"}, {"QEN83H3", "Qen83h3.jpg"},   {"QEN86", "Qen86.jpg"},
    {"MAGIC05", "Magic05.bmp"}, {"MAGIC06", "Magic06.jpg"},   {"MAGIC07", "Magic07.jpg"},
    {"MAGIC08", "Magic08.jpg"}, {"MAGIC09C", "Magic09C.jpg"}, {"MAGIC11", "Magic11.jpg"},
    {"MAGIC12", "Magic12.jpg"}, {"MAGIC13", "Magic13.jpg"},   {"MAGIC14", "Magic14.jpg"},
    {"PUTI", "Puti.bmp"},       {"PUTINERU", "PutiNeru.bmp"}, {"REX1", "Rex1.bmp"},
    {"REX2", "Rex2.bmp"},       {"TXT001", "TXT001.bmp"},     {"WINBTN", "WinBtn.bmp"},
    {"WINBTND", "WinBtnD.bmp"},
};

// Prefixes that load the name itself, in the order they are tried.
struct PrefixRule {
  const char* prefix;
  const char* extension;
};
constexpr PrefixRule kPlainPrefixesBeforeK[] = {
    {"MASK", ".bmp"}, {"ROOT", ".bmp"}, {"ONI", ".bmp"}, {"LOW", ".jpg"}, {"CHR", ".bmp"}, {"PART", ".bmp"},
};

// Monsters drawn with a character's picture.
constexpr FixedName kBorrowedMonsters[] = {
    {"M342", "P051.bmp"}, {"M343", "P064.bmp"}, {"M344", "P063.bmp"}, {"M345", "P018.bmp"}, {"M358", "P012.bmp"},
    {"M365", "P080.bmp"}, {"M398", "P023.bmp"}, {"M420", "P083.bmp"}, {"M425", "P072.bmp"}, {"M426", "P079.bmp"},
    {"M431", "P033.bmp"}, {"M432", "P075.bmp"}, {"M433", "P050.bmp"},
};

// family + code + extension (built by appending: g++ 12 warns falsely about
// "literal" + std::string here).
std::string FileName(const char* family, const std::string& code, const char* extension) {
  std::string name = family;
  name += code;
  name += extension;
  return name;
}

PictureFile MonsterFile(const std::string& name) {
  for (const FixedName& borrowed : kBorrowedMonsters) {
    if (name == borrowed.name) return {borrowed.file, true};
  }
  return {name + ".bmp", false};
}

}  // namespace

// 1. 100..104 name the kind in party slot 0..4 (a fallback code when empty);
// 2. a party member of that kind in a costume gives the costume (first slot wins);
// 3. with the reserve in use, the same over the reserve slots on the roster;
// 4. otherwise the code itself, with "084" shown as "002".
std::string ResolveCharacterCode(const std::string& code) {
  std::string result = code;
  int kind = LenientNumber(code);
  if (kind >= 100 && kind <= 104) {
    result = FormatCode3(Game.Units[size_t(kind - 100)].SlotKind);
    if (result == "000") result = kEmptySlotFallback[size_t(kind - 100)];
    kind = LenientNumber(result);
  }
  const int party_last = std::clamp<int>(Game.PartyLast, -1, 4);
  if (auto costume = CostumeIn(kind, 0, party_last, false)) return *costume;
  if (Game.ReserveMode == 1) {
    if (auto costume = CostumeIn(kind, 20, kUnitSlotCount - 1, true)) return *costume;
  }
  if (result == "084") return "002";
  return result;
}

std::optional<PictureFile> PictureFileFor(const std::string& name) {
  const std::string upper = Upper(name);
  for (const FixedName& fixed : kFixedNames) {
    if (upper == fixed.name) return PictureFile{fixed.file};
  }
  for (const PrefixRule& rule : kPlainPrefixesBeforeK) {
    if (StartsWith(upper, rule.prefix)) return PictureFile{upper + rule.extension};
  }
  if (StartsWith(upper, "K")) return PictureFile{upper + ".jpg"};
  if (StartsWith(upper, "P")) return PictureFile{FileName("P", ResolveCharacterCode(upper.substr(1, 3)), ".bmp")};
  if (StartsWith(upper, "M")) return MonsterFile(upper);
  if (StartsWith(upper, "BTN")) return PictureFile{FileName("BTN", ResolveCharacterCode(upper.substr(3, 3)), ".bmp")};
  return std::nullopt;
}

std::optional<BattlePictureFile> AlternateBattleFileFor(const std::string& name) {
  const std::string upper = Upper(name);
  if (StartsWith(upper, "P")) return BattlePictureFile{FileName("PX", ResolveCharacterCode(upper.substr(1, 3)), ".bmp"), true};
  if (StartsWith(upper, "BTN")) return BattlePictureFile{FileName("BTNX", ResolveCharacterCode(upper.substr(3, 3)), ".bmp")};
  return std::nullopt;
}
