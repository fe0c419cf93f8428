#pragma once
#include <string>

// Placing a character into a unit slot from the character template KD.

// Kind 0 leaves a placeholder ("nill", level 1, HP -1 of 1) and touches
// nothing else. Any other kind takes KD's level, experience, equipment with
// its plus levels and spell preset, is recomputed from its kind, starts with
// full HP and MP and gets its effective magic; the acting order is reset.
// For a party slot (0..4) the walking sprites are rebuilt from
// `picture_code` and the slot's remembered magic and summon rows are cleared.
// A slot outside 0..49 is not placed (false).
bool PlaceCharacter(int slot, int kind, const std::string& picture_code);
