/*
 * Runs short scripts in which AE sets a character template and AF places a character into a unit
 * slot, then compares the game state with what was seeded. The template has to run before the
 * placing, because the placed unit takes its level, experience, equipment and spells from it.
 * SetUp gives the variables, the party order and the sprite sheet recognisable values, so a stray
 * write shows as clearly as a missing one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

#include "data/session_state.h"
#include "data/state.h"
#include "data/text.h"
#include "engine/graphics/graphics_state.h"
#include "engine/timing/timing_state.h"
#include "platform/raster.h"
#include "platform/runtime_error.h"
#include "scenario/commands/command_test_fixture.h"
#include "scenario/field/field_sprites.h"

namespace {

using k3test::ScriptFixture;

constexpr uint32_t kUntouchedSheet = plat::PixelRGB(5, 6, 7);

// Level 5, 120 experience, item 1 with plus 2 and no second item, spell preset 1
// (spells 1 and 4 at 32).
constexpr const char* kTemplate = "AE>0>5>120>1>0>2>0>1";

class PlaceCharacterTest : public k3test::CommandTest {
 protected:
  void SetUp() override {
    CommandTest::SetUp();
    CreateGameBitmaps();
    plat::FillPixels(Gfx.PartySpriteSheet, 0, 0, 160, 960, kUntouchedSheet);
    // Variable v starts as v + 7, so none is zero and no two are equal: a cleared or overwritten
    // entry can be told from one left alone.
    for (size_t v = 0; v < Game.ScenarioVars.size(); ++v) Game.ScenarioVars[v] = int(v) + 7;
    // A shuffled order, so a placing that puts back 0 to 9 differs from one that leaves the order
    // as it was.
    Game.PartyOrder = {3, 1, 2, 0, 4, 5, 6, 7, 9, 8};
  }
  // Builds the expected sheet in Gfx.WorkBitmap, replacing what was there, and compares it row by
  // row with the slot's 160 x 160 block. Slot 1 is rows 160 to 319.
  static bool SheetBlockIsCharacter(int slot, const std::string& code) {
    if (!BuildCharacterSheet(code)) return false;
    for (int y = 0; y < 160; ++y) {
      const uint32_t* row = Gfx.PartySpriteSheet.Row(160 * slot + y);
      if (!std::equal(row, row + 160, Gfx.WorkBitmap.Row(y))) return false;
    }
    return true;
  }
  static bool SheetUntouched() {
    for (int y = 0; y < 960; ++y) {
      const uint32_t* row = Gfx.PartySpriteSheet.Row(y);
      if (std::any_of(row, row + 160, [](uint32_t p) { return p != kUntouchedSheet; })) return false;
    }
    return true;
  }
};

TEST_F(PlaceCharacterTest, APlacedKindStartsFullFromTheTemplateWithItsPresetSpells) {
  ScriptFixture script(std::string("@2\n") + kTemplate + ":AF>1>003:A8;\n");
  TUnitSlot& unit = Game.Units[1];
  // 5000 is above the new maximum of 5 * 36 = 180, and 4096 in each spell slot would stand out
  // beside the preset, so leftovers of the old unit fail the checks below.
  unit.SlotHP = 5000;  // whatever the slot held before
  unit.SlotSpells.fill(4096);
  Run(2);
  ASSERT_TRUE(hooks.messages.empty());
  EXPECT_EQ(unit.SlotKind, 3);
  EXPECT_EQ(ToUtf8(unit.SlotName), "カティ");
  EXPECT_EQ(unit.SlotLevel, 5);
  EXPECT_EQ(unit.SlotExp, 120);
  EXPECT_EQ(unit.SlotEquip1, 1);
  EXPECT_EQ(unit.SlotEquip1Plus, 2);
  EXPECT_EQ(unit.SlotMaxHP, 5 * 36);
  EXPECT_EQ(unit.SlotHP, 5 * 36);
  EXPECT_EQ(unit.SlotMaxMP, 5 * 2);
  EXPECT_EQ(unit.SlotMP, 5 * 2);
  EXPECT_EQ(unit.SlotAttack, 5 * 13);
  std::array<int, kSpellSlots> preset{};
  preset[1] = 32;
  preset[4] = 32;
  EXPECT_EQ(unit.SlotSpells, preset);
  EXPECT_EQ(unit.SlotSpellsEffective[1], 32);  // the effective magic was rebuilt
  EXPECT_EQ(unit.SlotSpellsEffective[4], 32);
  EXPECT_EQ(Game.PartyOrder, (std::array<uint8_t, 10>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_EQ(Game.ScenarioVars[sv::LastMagicRow + 1], 0);
  EXPECT_EQ(Game.ScenarioVars[sv::LastSummonRow + 1], 0);
  // Slot 2's entry still has its seed, so only the placed slot's own entry was cleared.
  EXPECT_EQ(Game.ScenarioVars[sv::LastMagicRow + 2], sv::LastMagicRow + 2 + 7);
  EXPECT_TRUE(SheetBlockIsCharacter(1, "003"));
}

TEST_F(PlaceCharacterTest, KindZeroLeavesThePlaceholderAndNothingElse) {
  ScriptFixture script(std::string("@2\n") + kTemplate + ":AF>2>0:A8;\n");
  TUnitSlot& unit = Game.Units[2];
  unit.SlotKind = 3;
  unit.SlotName = std::string(4, 'x');
  unit.SlotLevel = 40;
  unit.SlotHP = 300;
  unit.SlotMaxHP = 400;
  unit.SlotExp = 999;
  unit.SlotSpells[1] = 8;
  const auto vars = Game.ScenarioVars;
  const auto order = Game.PartyOrder;
  Run(2);
  EXPECT_EQ(unit.SlotKind, 0);
  EXPECT_EQ(unit.SlotName, "nill");
  EXPECT_EQ(unit.SlotLevel, 1);
  EXPECT_EQ(unit.SlotHP, -1);
  EXPECT_EQ(unit.SlotMaxHP, 1);
  // Experience and spells keep their old values: kind 0 does not go through the template as a real
  // kind does.
  EXPECT_EQ(unit.SlotExp, 999);
  EXPECT_EQ(unit.SlotSpells[1], 8);
  EXPECT_EQ(Game.PartyOrder, order);
  EXPECT_EQ(Game.ScenarioVars, vars);
  EXPECT_TRUE(SheetUntouched());
}

// Only the party slots own a row of remembered list rows and a block of walking sprites.
TEST_F(PlaceCharacterTest, PlacingIntoAReserveSlotLeavesTheScenarioVariablesAndSpritesAlone) {
  for (int slot : {5, 9, 25, 49}) {
    SCOPED_TRACE(slot);
    ScriptFixture script(std::string("@2\n") + kTemplate + ":AF>" + std::to_string(slot) + ">003:A8;\n");
    const auto vars = Game.ScenarioVars;
    Run(2);
    EXPECT_EQ(Game.Units[size_t(slot)].SlotKind, 3);
    EXPECT_EQ(Game.Units[size_t(slot)].SlotHP, 5 * 36);
    EXPECT_EQ(Game.ScenarioVars, vars);
    EXPECT_TRUE(SheetUntouched());
    // The seeded order has 9 at index 8, so 8 here means a reserve placing puts the order back as
    // well.
    EXPECT_EQ(Game.PartyOrder[8], 8);
  }
}

TEST_F(PlaceCharacterTest, ASlotOutsideTheUnitSlotsIsTheScenarioError) {
  // Unit slots run from 0 to 49, so 50 is the first past the end; the last value is the largest
  // 32-bit int.
  for (const char* slot : {"50", "-1", "2147483647"}) {
    SCOPED_TRACE(slot);
    Fresh();
    ScriptFixture script(std::string("@2\n") + kTemplate + ":AF>" + slot + ">003:A8;\n");
    const auto units = Game.Units;
    Run(2);
    ASSERT_EQ(hooks.messages.size(), 1u);
    // Searching from position 0 for a match at 0 tests the start of the message only; the text
    // after the bracket is left open.
    EXPECT_EQ(ToUtf8(hooks.messages[0]).rfind("シナリオエラー2行(", 0), 0u);
    EXPECT_EQ(Session.QuitRequested, 1);
    for (size_t s = 0; s < units.size(); ++s) EXPECT_EQ(Game.Units[s].SlotKind, units[s].SlotKind) << s;
  }
}

TEST_F(PlaceCharacterTest, TheTemplatesNumbersAreStrictAndThePlacingsLenient) {
  ScriptFixture strict("@2\nAE>0>5>120>1>0>2>0>x:A8;\n");
  EXPECT_THROW(Run(2), plat::RuntimeError);

  // The digits in front count and the rest is dropped: 3a is slot 3 and 003b is kind 3.
  ScriptFixture lenient(std::string("@2\n") + kTemplate + ":AF>3a>003b:A8;\n");
  Run(2);
  EXPECT_EQ(Game.Units[3].SlotKind, 3);
  EXPECT_EQ(ToUtf8(Game.Units[3].SlotName), "カティ");
}

}  // namespace
