#pragma once

// Where party members wait in the reserve while they are not in the party.

// Moves the member of party slot `slot` back into the reserve: to its kind's
// home slot when that is free, else to the first free reserve slot, so that a
// kind without a home or two kinds sharing one never overwrite anyone. An
// empty slot moves nothing; false when it stays (nowhere free).
bool ReturnToReserve(int slot, int refill);

// The reserve slot that holds a character of the kind (its home slot first);
// 0 when none does.
int ReserveSlotHolding(int kind);
