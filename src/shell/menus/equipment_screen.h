#pragma once
#include <string>

#include "platform/controls/control.h"

// The equipment screen, reached by "装備" on the camp menu: a tab per party
// member, the member's two equipment slots with their items' details and the
// magic table with what the items add. Changes go through the item bag.

// Draws the screen for Panels.SelectedMember, opening the panel when it is hidden.
void ShowEquipment();

// Game.CurrentItem's details in the box and its name on the plate above it.
void DrawItemDetails(plat::ctl::Control& plate, const plat::ctl::Control& box);

// Takes the item of the member's slot (0 or 1) off into the bag. False, with
// the item still worn, when the bag has no room for it; an empty slot stays
// empty and adds nothing.
bool TakeOffEquipment(int member, int slot);

// The bag entry and the member's slot change places (item and plus level);
// the member's magic follows and the bag closes its gap.
void EquipFromBag(int member, int slot, int bag_entry);

// Game.CurrentItem as an equipped item with its plus level.
void LoadEquippedItem(int item, int plus);
// The text without the blanks that pad its end.
std::string WithoutTrailingBlanks(std::string text);
