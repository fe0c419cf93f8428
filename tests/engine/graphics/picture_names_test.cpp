/*
 * Checks how picture names become file names, without loading a picture. ResolveCharacterCode
 * turns a character code into the code to show, and the expected names from PictureFileFor and
 * AlternateBattleFileFor follow the same resolution. The results depend on Game.PartyLast,
 * Game.ReserveMode and the slots in Game.Units, which Member fills.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "data/state.h"
#include "engine/graphics/picture_names.h"
#include "support/headless.h"

namespace {

class PictureNamesTest : public k3test::HeadlessTest {};

// In the cases below slots 0 to 4 act as the party, and slot 25 as a reserve entry that counts
// only with ReserveMode set and a roster state of 2.
void Member(int slot, int kind, int costume = 0, int roster = 0) {
  Game.Units[size_t(slot)].SlotKind = kind;
  Game.Units[size_t(slot)].SlotCostume = costume;
  Game.Units[size_t(slot)].SlotRosterState = roster;
}

struct ResolveCase {
  const char* what;
  // Runs after the state has been reset, so it sets just what differs from the empty state.
  std::function<void()> setup;
  const char* code;
  const char* expected;
};

// The order is slot code, party costume, reserve costume, then the 084 rule. With kind 9 and
// costume 11 in slot 1, "101" becomes 009 and then 011. Kind 84 without a costume goes from "101"
// to 084 and on to 002, while costume 20 on kind 84 gives 020 because the costume is found first.
TEST_F(PictureNamesTest, ResolveCharacterCodeAppliesItsRulesInOrder) {
  // Parsing takes leading digits: "9xy" and " 09" both read as 9, while "abc" comes back
  // unchanged. A costume of 1234 keeps its last three digits, 234.
  const ResolveCase cases[] = {
      {"party slot code", [] { Game.PartyLast = 1; Member(1, 9); }, "101", "009"},
      {"empty slot 1 falls back", [] { Game.PartyLast = 1; }, "101", "051"},
      {"empty slot 0 falls back", [] {}, "100", "002"},
      {"empty slot 4 falls back", [] {}, "104", "056"},
      {"105 is a plain code", [] {}, "105", "105"},
      {"costume of a member", [] { Member(0, 9, 11); }, "009", "011"},
      {"slot code, then its costume", [] { Game.PartyLast = 1; Member(1, 9, 11); }, "101", "011"},
      {"first costumed slot wins", [] { Game.PartyLast = 3; Member(1, 9, 12); Member(3, 9, 13); }, "009", "012"},
      {"an uncostumed slot does not stop the search",
       [] { Game.PartyLast = 2; Member(0, 9); Member(2, 9, 13); }, "009", "013"},
      {"slots past PartyLast do not count", [] { Game.PartyLast = 1; Member(2, 9, 14); }, "009", "009"},
      {"a wild PartyLast reaches no further than slot 4", [] { Game.PartyLast = 30; Member(6, 9, 16); }, "009", "009"},
      {"reserve on the roster", [] { Game.ReserveMode = 1; Member(25, 9, 15, 2); }, "009", "015"},
      {"reserve off the roster", [] { Game.ReserveMode = 1; Member(25, 9, 15, 1); }, "009", "009"},
      {"reserve not in use", [] { Member(25, 9, 15, 2); }, "009", "009"},
      {"party costume before the reserve",
       [] { Game.ReserveMode = 1; Member(0, 9, 11); Member(25, 9, 15, 2); }, "009", "011"},
      {"084 shows 002", [] {}, "084", "002"},
      {"a costume comes before the 084 rule", [] { Member(0, 84, 20); }, "084", "020"},
      {"slot code of kind 84 shows 002", [] { Game.PartyLast = 1; Member(1, 84); }, "101", "002"},
      {"codes are read leniently", [] { Member(0, 9, 11); }, "9xy", "011"},
      {"a code that is no number stays", [] { Member(0, 9, 11); }, "abc", "abc"},
      {"leading blanks are skipped", [] { Member(0, 9, 11); }, " 09", "011"},
      {"costume codes keep three digits", [] { Member(0, 9, 1234); }, "009", "234"},
  };
  for (const ResolveCase& c : cases) {
    // A slot filled by one case would otherwise take part in the search of the next.
    ResetDataState();
    c.setup();
    EXPECT_EQ(ResolveCharacterCode(c.code), c.expected) << c.what;
  }
}

struct NameCase {
  const char* name;
  const char* file;  // nullptr: no rule matches
  // Expected borrowed_frame, which is set for monster names that take their picture from a
  // character file.
  bool borrowed = false;
};

TEST_F(PictureNamesTest, NamesMapToFilesByFixedNamesThenPrefixes) {
  // Slot 1 with kind 9 is what makes p101 and BTN101 end in 009.
  Game.PartyLast = 1;
  Member(1, 9);
  // A fixed name gives the file's own spelling, as HEART gives Heart.bmp, while a prefix rule puts
  // the name in capitals, as k002b gives K002B.jpg. PUTI and PART03 begin with P, so they must be
  // matched before the character rule takes them.
  const NameCase cases[] = {
      {"ase", "Ase.bmp"},
      {"HEART", "Heart.bmp"},
      {"Firld2", "Firld2.jpg"},
      {"FUNE", "FUNE.bmp"},
      {"qen83h3", "Qen83h3.jpg"},
      {"MAGIC05", "Magic05.bmp"},
      {"Magic07", "Magic07.jpg"},
      {"MAGIC09C", "Magic09C.jpg"},
      {"MAGIC10", "MAGIC10.bmp"},  // not a fixed name: the monster rule
      {"Magic01", "MAGIC01.bmp"},
      {"PUTI", "Puti.bmp"},  // before the character rule
      {"PutiNeru", "PutiNeru.bmp"},
      {"Rex2", "Rex2.bmp"},
      {"Txt001", "TXT001.bmp"},
      {"WinBtnD", "WinBtnD.bmp"},
      {"Mask03", "MASK03.bmp"},
      {"ROOT06", "ROOT06.bmp"},
      {"ONI1", "ONI1.bmp"},
      {"LOW005", "LOW005.jpg"},
      {"low12", "LOW12.jpg"},
      {"CHR001B", "CHR001B.bmp"},
      {"PART03", "PART03.bmp"},  // before the character rule
      {"K083", "K083.jpg"},
      {"k002b", "K002B.jpg"},
      {"p101", "P009.bmp"},
      {"P084", "P002.bmp"},
      {"M343", "P064.bmp", true},
      {"m433", "P050.bmp", true},
      {"M201", "M201.bmp"},
      {"m202b", "M202B.bmp"},
      {"BTN101", "BTN009.bmp"},
      {"Btn002", "BTN002.bmp"},
      {"XYZ", nullptr},
      {"TOP005", nullptr},
      {"BACKH2", nullptr},
      {"HELP001", nullptr},
      {"", nullptr},
  };
  for (const NameCase& c : cases) {
    const auto file = PictureFileFor(c.name);
    if (!c.file) {
      EXPECT_FALSE(file) << c.name;
      continue;
    }
    // Asserted, not expected, because the next lines dereference the result.
    ASSERT_TRUE(file) << c.name;
    EXPECT_EQ(file->file_name, c.file) << c.name;
    EXPECT_EQ(file->borrowed_frame, c.borrowed) << c.name;
  }
}

// The code is resolved before the X is put in: p101 becomes 009 and then PX009.bmp, and BTN084
// becomes 002 and then BTNX002.bmp. Names starting with M or K have no alternate and give an empty
// result.
TEST_F(PictureNamesTest, AlternateBattleSetNames) {
  Game.PartyLast = 1;
  Member(1, 9);
  auto p = AlternateBattleFileFor("p101");
  ASSERT_TRUE(p);
  EXPECT_EQ(p->file_name, "PX009.bmp");
  EXPECT_TRUE(p->character_sheet);
  auto btn = AlternateBattleFileFor("BTN084");
  ASSERT_TRUE(btn);
  EXPECT_EQ(btn->file_name, "BTNX002.bmp");
  EXPECT_FALSE(btn->character_sheet);
  EXPECT_FALSE(AlternateBattleFileFor("M201"));
  EXPECT_FALSE(AlternateBattleFileFor("K002"));
}

}  // namespace
