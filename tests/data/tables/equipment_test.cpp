/*
 * Exercises worn items, the bag and the moving of characters between slots. Worn items are looked
 * up through Game.CurrentItem, which doubles as working storage and therefore changes when a
 * member's magic is recomputed. The bag tests fix how gaps are closed and filled and what happens
 * at its last entry. The moving tests join these parts with SetupCharacter and replace the sprite
 * loader with a recorder, so they can see which slots ask for sprites.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "data/saves/save_ports.h"
#include "data/state.h"
#include "data/tables/bag.h"
#include "data/tables/characters.h"
#include "data/tables/equipment.h"
#include "data/tables/items.h"
#include "data/tables/move_character.h"
#include "data/tables/tables_state.h"
#include "data/text.h"
#include "shell/reset.h"

namespace {

class Equipment : public ::testing::Test {
 protected:
  void SetUp() override { ResetGameState(); }
};

TEST_F(Equipment, WhoWearsAnItem) {
  for (int s : {0, 9, 12, 25, 49}) Game.Units[size_t(s)].SlotEquip2 = 5;
  struct Case {
    int slot, item;
    bool wears;
  };
  // Asking for item 0 asks whether at least one of the two places is free. Slot 12 is refused even
  // then, although it holds item 5 in its second place.
  const Case cases[] = {
      {0, 5, true},  {9, 5, true},  {25, 5, true}, {49, 5, true}, {12, 5, false},  // enemies never
      {1, 5, false}, {50, 5, false}, {-1, 5, false}, {0, 0, true},  // item 0: a free place
      {12, 0, false},
  };
  for (const Case& c : cases) EXPECT_EQ(MemberHasItemEquipped(c.slot, c.item), c.wears) << c.slot;
  Game.Units[0].SlotEquip1 = 7;
  EXPECT_FALSE(MemberHasItemEquipped(0, 0)) << "both places taken";
}

TEST_F(Equipment, AnyMemberLooksOnlyAtTheParty) {
  // PartyLast is the index of the last member, not a count: 1 covers slots 0 and 1, so the item in
  // slot 2 is not seen.
  Game.PartyLast = 1;
  Game.Units[2].SlotEquip1 = 45;
  EXPECT_FALSE(AnyMemberHasItemEquipped(45));
  Game.Units[1].SlotEquip1 = 45;
  EXPECT_TRUE(AnyMemberHasItemEquipped(45));
  Game.PartyLast = 300;  // a bad save value stays inside the party
  Game.Units[1].SlotEquip1 = 0;
  Game.Units[4].SlotEquip2 = 45;
  EXPECT_TRUE(AnyMemberHasItemEquipped(45));
}

TEST_F(Equipment, PlusLevelsInHalfAndFullWidth) {
  struct Case {
    int synth_order, plus;
    const char* name;
    int attack, defence, move;
  };
  // Each plus adds 5 to attack, defence and magic and half a point of move, rounded toward zero:
  // +3 gives 5 + 15 = 20 attack and 3 / 2 = 1 move, and -3 gives -1. Order 9 writes the sign and
  // digits in full width; a plus of 0 leaves the name bare.
  const Case cases[] = {
      {0, 3, "竹のほうき+3", 20, 15, 1},      {9, 3, "竹のほうき＋３", 20, 15, 1},
      {1, 12, "竹のほうき+12", 65, 60, 6},    {9, 120, "竹のほうき＋１２０", 605, 600, 60},
      {0, 0, "竹のほうき", 5, 0, 0},          {9, 0, "竹のほうき", 5, 0, 0},
      {0, 1, "竹のほうき+1", 10, 5, 0},       {0, -3, "竹のほうき+-3", -10, -15, -1},
  };
  for (const Case& c : cases) {
    Tables.SynthOrder = c.synth_order;
    // Loaded afresh for each case, since the bonus changes the record itself and would otherwise
    // pile up.
    LoadItem(1);
    AddEquipBonus(c.plus);
    EXPECT_EQ(ToUtf8(Game.CurrentItem.Name), c.name);
    EXPECT_EQ(Game.CurrentItem.Attack, c.attack) << c.name;
    EXPECT_EQ(Game.CurrentItem.Defence, c.defence) << c.name;
    EXPECT_EQ(Game.CurrentItem.Magic, c.defence) << c.name;
    EXPECT_EQ(Game.CurrentItem.Move, c.move) << c.name;
  }
}

TEST_F(Equipment, EffectiveLevelsTakeTheBestOfThreeSources) {
  TUnitSlot& u = Game.Units[3];
  u.SlotSpells[1] = 2048;  // own beats item 108's 1024
  u.SlotSpells[11] = 8;    // item 39 gives 16, item 108 gives 512
  u.SlotSpells[12] = 8;    // item 39 gives 16
  u.SlotSpellsEffective[7] = 4096;  // stale, from an item taken off
  u.SlotEquip1 = 39;
  u.SlotEquip2 = 108;
  // The row is rebuilt as a maximum per spell, not a sum: spell 11 gets the best of 8, 16 and 512,
  // and spell 7, which no source supports, drops to 0.
  RecalcMemberMagic(3);
  EXPECT_EQ(u.SlotSpellsEffective[1], 2048);
  EXPECT_EQ(u.SlotSpellsEffective[5], 512);
  EXPECT_EQ(u.SlotSpellsEffective[11], 512);
  EXPECT_EQ(u.SlotSpellsEffective[12], 16);
  EXPECT_EQ(u.SlotSpellsEffective[7], 0);
  EXPECT_EQ(u.SlotSpells[11], 8) << "own spells stay as they are";
  EXPECT_EQ(ToUtf8(Game.CurrentItem.Name), "星の冠") << "the second item stays loaded";

  u.SlotEquip2 = 0;
  RecalcMemberMagic(3);
  EXPECT_EQ(u.SlotSpellsEffective[11], 16);
  // Code that still needs CurrentItem after a recomputation has to load its item again.
  EXPECT_EQ(Game.CurrentItem.Name, "") << "an empty second place leaves an empty record";
}

TEST_F(Equipment, ItemIdsFromASaveCannotLeakThePreviousItem) {
  TUnitSlot& u = Game.Units[0];
  u.SlotEquip1 = 108;
  u.SlotEquip2 = 109;
  RecalcMemberMagic(0);
  EXPECT_EQ(u.SlotSpellsEffective[5], 512) << "only item 108's own spells";
  EXPECT_EQ(u.SlotSpellsEffective[1], 1024);
  EXPECT_FALSE(IsItemId(109));
  EXPECT_FALSE(IsItemId(127));
}

// --- the bag ---------------------------------------------------------------

using Entries = std::vector<std::pair<int, int>>;  // (item, plus) from entry 0

// Writes only the given entries, starting at the given position; the rest of the bag keeps its
// content.
void SetBag(const Entries& entries, size_t at = 0) {
  for (size_t i = 0; i < entries.size(); ++i) {
    Game.Bag.BagItem[at + i] = entries[i].first;
    Game.Bag.BagItemPlus[at + i] = entries[i].second;
  }
}

Entries BagAt(size_t at, size_t n) {
  Entries out;
  for (size_t i = at; i < at + n; ++i) out.emplace_back(Game.Bag.BagItem[i], Game.Bag.BagItemPlus[i]);
  return out;
}

TEST_F(Equipment, OnePackClosesTheFirstGapOnly) {
  struct Case {
    const char* what;
    Entries before, after;
  };
  // One pass finds the first free entry and moves the run behind it down by one, up to the next
  // free entry. In the last case 4 and 5 move to entries 1 and 2, while 6 stays at entry 6. If the
  // entry after the gap is free too, nothing moves.
  const Case cases[] = {
      {"gap at the front", {{0, 0}, {3, 1}, {4, 2}, {0, 0}}, {{3, 1}, {4, 2}, {0, 0}, {0, 0}}},
      {"two free entries first", {{0, 0}, {0, 0}, {3, 1}}, {{0, 0}, {0, 0}, {3, 1}}},
      {"double gap stops the pass", {{3, 0}, {0, 0}, {0, 0}, {4, 0}}, {{3, 0}, {0, 0}, {0, 0}, {4, 0}}},
      {"second gap stays",
       {{3, 0}, {0, 0}, {4, 1}, {5, 2}, {0, 0}, {0, 0}, {6, 3}},
       {{3, 0}, {4, 1}, {5, 2}, {0, 0}, {0, 0}, {0, 0}, {6, 3}}},
  };
  for (const Case& c : cases) {
    // SetBag leaves other entries alone, so without a reset the items of one case would show up in
    // the next.
    ResetGameState();
    SetBag(c.before);
    PackBag();
    EXPECT_EQ(BagAt(0, c.after.size()), c.after) << c.what;
  }
}

TEST_F(Equipment, PackingEndsAtTheLastEntry) {
  for (int i = 0; i < kBagSize; ++i) Game.Bag.BagItem[size_t(i)] = 1 + i % 100;
  // With the gap in the last entry there is nothing behind it to move, and the pass must not read
  // past the end.
  Game.Bag.BagItem[999] = 0;
  PackBag();
  EXPECT_EQ(BagAt(997, 3), (Entries{{98, 0}, {99, 0}, {0, 0}})) << "only free entry 999";

  // The last item moves down together with its plus, and the entry it leaves has to be cleared, or
  // the item would be there twice.
  SetBag({{0, 0}, {7, 5}}, 998);
  PackBag();
  EXPECT_EQ(BagAt(997, 3), (Entries{{98, 0}, {7, 5}, {0, 0}})) << "998 and 999 were [free, X]";
  EXPECT_EQ(Game.Bag.BagItem[0], 1);
}

TEST_F(Equipment, AddingTakesTheFirstFreeEntry) {
  SetBag({{3, 0}, {0, 0}, {4, 0}});
  AddBagItem(10, 2);
  EXPECT_EQ(BagAt(0, 4), (Entries{{3, 0}, {10, 2}, {4, 0}, {0, 0}}));
  // Entry 3 is the first free one by now, so a wrongly accepted id would land there.
  for (int id : {0, 109, 127, -5}) AddBagItem(id, 1);
  EXPECT_EQ(Game.Bag.BagItem[3], 0) << "ids that name no item stay out";

  // With no free entry the new item is dropped and neither items nor plus levels change.
  Game.Bag.BagItem.fill(8);
  const TItemBag full = Game.Bag;
  AddBagItem(10, 2);
  EXPECT_EQ(Game.Bag.BagItem, full.BagItem);
  EXPECT_EQ(Game.Bag.BagItemPlus, full.BagItemPlus);
}

// --- moving characters -------------------------------------------------------

class MovingCharacters : public Equipment {
 protected:
  void SetUp() override {
    Equipment::SetUp();
    // Records each request instead of loading anything, so a test can compare slots and codes.
    StoryPort.LoadMemberSprites = [this](int slot, const std::string& code) { sprites_.emplace_back(slot, code); };
  }
  // The recorder holds a pointer to this fixture, so it must be gone before the fixture is
  // destroyed.
  void TearDown() override { ClearStoryPorts(); }

  static TUnitSlot& Reserve(int slot) {
    TUnitSlot& u = Game.Units[size_t(slot)];
    u.SlotKind = 11;
    u.SlotLevel = 10;
    u.SlotExp = 2800;
    u.SlotEquip1 = 39;
    u.SlotEquip2Plus = 4;
    u.SlotSpare1 = 1;
    u.SlotCostume = 2;
    u.SlotRosterState = 2;
    u.SlotSpare4 = 3;
    u.SpecialGauge = 6;
    u.SlotSpells[1] = 8;
    u.SlotSpellAux[2] = 9;
    SetupCharacter(slot);
    // Set after the setup and well below the maxima of 440 and 340, so a refilled character can be
    // told from one whose values were carried over.
    u.SlotHP = 10;
    u.SlotMP = 11;
    return u;
  }

  std::vector<std::pair<int, std::string>> sprites_;
};

TEST_F(MovingCharacters, IntoThePartyWithFullStrength) {
  Reserve(22);
  // Scrambled beforehand, because a move into the party puts the order back to 0 to 9.
  Game.PartyOrder = {3, 1, 2, 0, 4, 5, 6, 7, 8, 9};
  MoveCharacter(1, 22, 1);
  const TUnitSlot& to = Game.Units[1];
  EXPECT_EQ(to.SlotKind, 11);
  EXPECT_EQ(ToUtf8(to.SlotName), "アルテア");
  EXPECT_EQ(to.SlotLevel, 10);
  EXPECT_EQ(to.SlotExp, 2800);
  EXPECT_EQ(to.SlotHP, 440);
  EXPECT_EQ(to.SlotMP, 340);
  EXPECT_EQ(to.SlotEquip1, 39);
  EXPECT_EQ(to.SlotEquip2Plus, 4);
  // The four fields were set to 1, 2, 2 and 3, hence the sum of 8.
  EXPECT_EQ(to.SlotSpare1 + to.SlotCostume + to.SlotRosterState + to.SlotSpare4, 8);
  EXPECT_EQ(to.SpecialGauge, 6);
  EXPECT_EQ(to.SlotSpells[1], 8);
  EXPECT_EQ(to.SlotSpellAux[2], 9);
  // Reserve never fills the effective row, so this value shows that the move recomputes it for the
  // new slot.
  EXPECT_EQ(to.SlotSpellsEffective[12], 16) << "the light sword's spells";
  EXPECT_EQ(Game.PartyOrder, (std::array<uint8_t, 10>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
  // Exactly one request, for the destination slot, with kind 11 padded to three digits.
  EXPECT_EQ(sprites_, (std::vector<std::pair<int, std::string>>{{1, "011"}}));

  // The source is emptied, so the character never exists in two slots.
  const TUnitSlot& from = Game.Units[22];
  EXPECT_EQ(from.SlotKind, 0);
  EXPECT_EQ(from.SlotName, "");
  EXPECT_EQ(from.SlotMaxHP + from.SlotHP + from.SlotLevel + from.SlotEquip1 + from.SpecialGauge, 0);
  EXPECT_EQ(from.SlotSpells[1] + from.SlotSpellAux[2], 0);
}

TEST_F(MovingCharacters, WithoutRefillHPAndMPComeAlong) {
  Reserve(30);
  MoveCharacter(40, 30, 0);
  EXPECT_EQ(Game.Units[40].SlotHP, 10);
  EXPECT_EQ(Game.Units[40].SlotMP, 11);
  EXPECT_TRUE(sprites_.empty()) << "reserve slots have no walking sprites";
}

TEST_F(MovingCharacters, ASlotOntoItselfOrOutsideTheTableStaysPut) {
  Reserve(3);
  // Moving a slot onto itself must stop early, since emptying the source would erase the
  // character. The refill is asked for here as well, so HP still at 10 shows that nothing ran at
  // all.
  for (auto [dest, src] : {std::pair{3, 3}, {50, 3}, {3, -1}, {-1, 3}}) {
    MoveCharacter(dest, src, 1);
    EXPECT_EQ(Game.Units[3].SlotKind, 11) << dest << " " << src;
    EXPECT_EQ(Game.Units[3].SlotHP, 10);
  }
  EXPECT_TRUE(sprites_.empty());
}

}  // namespace
