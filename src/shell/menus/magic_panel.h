#pragma once
#include <string>

#include "data/state.h"
#include "platform/controls/control.h"

class TForm1;

// What the magic list and the summon list share on panel B3X.

inline constexpr int kPartySlots = 5;  // party slots, which remember a row each
inline constexpr int kInfoBoxCastHeight = 76;
inline constexpr int kInfoBoxSummonHeight = 180;

// The character the list shows (Panels.SelectedMember, held to the unit slots).
TUnitSlot& ListedUnit();

// The information shape BAD at (112,152), 240 wide, at the height.
void PlaceInfoBox(TForm1& form, int height);
// Both column headings' captions (CP932), and their painting.
void SetListHeadings(TForm1& form, const std::string& caption);
void RenderListHeadings(TForm1& form);

// The information box with nothing in it.
void DrawEmptyInfoBox(const plat::ctl::Control& shape);

// Waits for the panel's buttons with the input given to the menu: the menu
// result, or 0 when the program is closing.
int WaitListResult();
