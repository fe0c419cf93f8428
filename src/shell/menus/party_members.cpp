/*
 * Finds places in the reserve, the unit slots from 20 up, for characters leaving the party, and
 * finds them there again by kind. Both directions try the kind's home slot first and search the
 * other reserve slots after it. A SlotKind of 0 marks an empty slot, and a slot number of 0 means
 * none was found, which is unambiguous because the reserve starts at 20.
 */
#include "shell/menus/party_members.h"

#include "data/state.h"
#include "data/tables/characters.h"
#include "data/tables/move_character.h"

namespace {

constexpr int kFirstReserve = 20;
// The reserve slots no kind calls home come first when a home is taken.
constexpr int kUnclaimedFirst = 42;

bool Free(int slot) { return Game.Units[size_t(slot)].SlotKind == 0; }

int FreeReserveSlot() {
  for (int s = kUnclaimedFirst; s < kUnitSlotCount; ++s) {
    if (Free(s)) return s;
  }
  for (int s = kFirstReserve; s < kUnclaimedFirst; ++s) {
    if (Free(s)) return s;
  }
  return 0;
}

}  // namespace

bool ReturnToReserve(int slot, int refill) {
  if (slot < 0 || slot >= kFirstReserve) return false;
  const int kind = Game.Units[size_t(slot)].SlotKind;
  if (kind == 0) return true;
  int home = ReserveSlotOfKind(kind);
  if (home < kFirstReserve || !Free(home)) home = FreeReserveSlot();
  if (home == 0) return false;
  MoveCharacter(home, slot, refill);
  return true;
}

int ReserveSlotHolding(int kind) {
  if (kind == 0) return 0;
  const int home = ReserveSlotOfKind(kind);
  // The home slot may hold a different kind, since ReturnToReserve puts a character elsewhere when
  // the home is taken; hence the comparison and the search below.
  if (home >= kFirstReserve && Game.Units[size_t(home)].SlotKind == kind) return home;
  for (int s = kFirstReserve; s < kUnitSlotCount; ++s) {
    if (Game.Units[size_t(s)].SlotKind == kind) return s;
  }
  return 0;
}
