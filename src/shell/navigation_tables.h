#pragma once
#include <array>
#include <functional>
#include <span>
#include <string_view>

#include "engine/panels/form_controls.h"

// The neighbour tables of the keyboard navigation: for a focused control and
// a direction key, where the focus goes. One table per panel, as data; the
// idle handler reads them (idle_navigation.cpp).

enum class NavKey { Down, Up, Left, Right };

// What an entry does when it applies.
enum class NavMove {
  Focus,        // the first visible control of `to` takes the focus
  CastLevel,    // the magic list's casting level steps down
  HealLevel,    // the party's healing levels step down
  ScrollDown,   // the page text one line down
  ScrollUp,     // ... one line up
  EquipTab,     // the equipment tab of the selected member
  MemberRing,   // the party panel's member buttons (PartyRingTarget)
  WalkWaitUp,   // the walk-wait bar one notch more
  WalkWaitDown  // ... one notch less
};

// When an entry applies; an entry that does not apply is passed over, and a
// key with no entry that applies falls through to the next key.
enum class NavWhen {
  Always,
  ListMode4,         // the item list in mode 4
  NotListMode4,
  NotListMode4Or5,
  Healing,           // the party panel heals (ListMode 6)
  MagicLevel,        // the acting member casts, or the magic shop sells
  OrderChangeShown,  // the party panel's "変更する" button is there
  PageTextShown,     // the page viewer's text is up
  WalkWaitTicked,    // manual walk waits are chosen
};

struct NeighbourMove {
  FormRef from;
  NavKey key;
  // Candidates in order: the first one that is visible takes the focus (a
  // list box as a list, a check box as an option, a button by its face);
  // when none is, the focus stays where it is.
  std::array<FormRef, 5> to{};
  NavWhen when = NavWhen::Always;
  NavMove move = NavMove::Focus;
};

struct NeighbourTable {
  FormRef panel;
  std::span<const NeighbourMove> moves;
};

// Every panel's table.
std::span<const NeighbourTable> NeighbourTables();

// Whether a condition holds as the game stands now.
using NavCondition = std::function<bool(NavWhen)>;

// The entry for the focused control (by its name) and the key, the first whose condition
// holds; null when the key has none (it falls through).
const NeighbourMove* FindNeighbourMove(std::string_view from, NavKey key, const NavCondition& holds);

// The party panel's member buttons WA0..WA4 and its back button B4C as a ring
// over the visible members; `visible` tells whether member button n is shown.
// Empty when the key does not move from `from`.
FormRef PartyRingTarget(FormRef from, NavKey key, bool healing, const std::function<bool(int member)>& visible);
