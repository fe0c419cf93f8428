/*
 * Answers which table row applies to a focused control and a direction key, and works out the
 * party panel's ring. The rows are constant data grouped by panel; kTables ties them together and
 * FindNeighbourMove scans it from the top, so the first row whose name and key match and whose
 * condition holds wins. That row either lists focus candidates or names another action in its move
 * field. MemberRing rows carry no candidates, because their target depends on which members are
 * shown; PartyRingTarget computes it. No state is kept here: conditions and visibility come in as
 * callbacks.
 */
#include "shell/navigation_tables.h"

namespace {

using namespace fc;
using K = NavKey;
using W = NavWhen;
using M = NavMove;

// --- title (B3P): a vertical ring ---
constexpr NeighbourMove kTitle[] = {
    {Command2, K::Down, {Command3}},  {Command2, K::Up, {B5Z}},
    {Command3, K::Down, {A8L}},       {Command3, K::Up, {Command2}},
    {A8L, K::Down, {BtnScreenChange}}, {A8L, K::Up, {Command3}},
    {BtnScreenChange, K::Down, {B5Z}}, {BtnScreenChange, K::Up, {A8L}},
    {B5Z, K::Down, {Command2}},       {B5Z, K::Up, {BtnScreenChange}},
};

// --- save and load list (B3U): the two buttons under the list ---
constexpr NeighbourMove kSlotList[] = {
    {A9N, K::Down, {A8W}}, {A9N, K::Up, {A8W}}, {A9N, K::Left, {V1}}, {A9N, K::Right, {V1}},
    {V1, K::Down, {A8W}},  {V1, K::Up, {A8W}},  {V1, K::Left, {A9N}}, {V1, K::Right, {A9N}},
};

// --- camp menu (B3V): a vertical ring; "編成" only when it is offered ---
constexpr NeighbourMove kCampMenu[] = {
    {JA, K::Down, {B8L}},         {JA, K::Up, {Command1}},
    {B8L, K::Down, {JD}},         {B8L, K::Up, {JA}},
    {JD, K::Down, {JC}},          {JD, K::Up, {B8L}},
    {JC, K::Down, {BDQ}},         {JC, K::Up, {JD}},
    {BDQ, K::Down, {A4P}},        {BDQ, K::Up, {JC}},
    {A4P, K::Down, {JE}},         {A4P, K::Up, {BDQ}},
    {JE, K::Down, {A4K, BER}},  {JE, K::Up, {A4P}},
    {A4K, K::Down, {BER}},        {A4K, K::Up, {JE}},
    {BER, K::Down, {Command1}},   {BER, K::Up, {A4K, JE}},
    {Command1, K::Down, {JA}},    {Command1, K::Up, {BER}},
};

// --- system options (B3W): the check boxes above, the buttons below ---
constexpr NeighbourMove kSystem[] = {
    {A2R, K::Down, {BDM}},  {A2R, K::Up, {BFD}},
    {BDM, K::Down, {BFR}},  {BDM, K::Up, {A2R}},
    {BFR, K::Down, {B2X}},  {BFR, K::Up, {BDM}},
    {B2X, K::Down, {BDW}},  {B2X, K::Up, {BFR}},
    {BDW, K::Down, {BFD}},  {BDW, K::Up, {B2X}},
    {BDW, K::Right, {}, W::WalkWaitTicked, M::WalkWaitUp},
    {BDW, K::Left, {}, W::WalkWaitTicked, M::WalkWaitDown},
    {BFD, K::Down, {A2R}},  {BFD, K::Up, {BDW}},  {BFD, K::Left, {Command6}}, {BFD, K::Right, {BEL}},
    {BEL, K::Down, {A2R}},  {BEL, K::Up, {BDW}},  {BEL, K::Left, {BFD}},      {BEL, K::Right, {A9M}},
    {A9M, K::Down, {A2R}},  {A9M, K::Up, {BDW}},  {A9M, K::Left, {BEL}},      {A9M, K::Right, {Command6}},
    {Command6, K::Down, {A2R}}, {Command6, K::Up, {BDW}}, {Command6, K::Left, {A9M}},
    {Command6, K::Right, {BFD}},
};

// --- magic and summon list (B3X): left and right step the casting level ---
constexpr NeighbourMove kMagicList[] = {
    {P4, K::Down, {P5}},
    {P4, K::Up, {P2}},
    {P4, K::Left, {}, W::MagicLevel, M::CastLevel},
    {P4, K::Right, {}, W::MagicLevel, M::CastLevel},
    {P5, K::Down, {P2}},
    {P5, K::Up, {P4, P2}},
    {P5, K::Left, {}, W::MagicLevel, M::CastLevel},
    {P5, K::Right, {}, W::MagicLevel, M::CastLevel},
};

// --- status (B3Z): a row; "召喚" only for summoners ---
constexpr NeighbourMove kStatus[] = {
    {Command5, K::Left, {BFV}},              {Command5, K::Right, {BFE, Command9}},
    {BFV, K::Left, {Command9}},              {BFV, K::Right, {Command5}},
    {BFE, K::Left, {Command5}},              {BFE, K::Right, {Command9}},
    {Command9, K::Left, {BFE, Command5}},  {Command9, K::Right, {BFV}},
};

// --- party (B4A): the member buttons ring; left and right step the healing ---
constexpr NeighbourMove kParty[] = {
    {WA0, K::Down, {}, W::Always, M::MemberRing}, {WA0, K::Up, {}, W::Always, M::MemberRing},
    {WA1, K::Down, {}, W::Always, M::MemberRing}, {WA1, K::Up, {}, W::Always, M::MemberRing},
    {WA2, K::Down, {}, W::Always, M::MemberRing}, {WA2, K::Up, {}, W::Always, M::MemberRing},
    {WA3, K::Down, {}, W::Always, M::MemberRing}, {WA3, K::Up, {}, W::Always, M::MemberRing},
    {WA4, K::Down, {}, W::Always, M::MemberRing}, {WA4, K::Up, {}, W::Always, M::MemberRing},
    {B4C, K::Down, {}, W::Always, M::MemberRing}, {B4C, K::Up, {}, W::Always, M::MemberRing},
    {WA0, K::Left, {}, W::Healing, M::HealLevel}, {WA0, K::Right, {}, W::Healing, M::HealLevel},
    {WA1, K::Left, {}, W::Healing, M::HealLevel}, {WA1, K::Right, {}, W::Healing, M::HealLevel},
    {WA2, K::Left, {}, W::Healing, M::HealLevel}, {WA2, K::Right, {}, W::Healing, M::HealLevel},
    {WA3, K::Left, {}, W::Healing, M::HealLevel}, {WA3, K::Right, {}, W::Healing, M::HealLevel},
    {WA4, K::Left, {}, W::Healing, M::HealLevel}, {WA4, K::Right, {}, W::Healing, M::HealLevel},
    {B4C, K::Left, {}, W::Healing, M::HealLevel}, {B4C, K::Right, {}, W::Healing, M::HealLevel},
    {WC, K::Left, {B4C}},                       {WC, K::Right, {B4C}},
    {B4C, K::Left, {WC}, W::OrderChangeShown}, {B4C, K::Right, {WC}, W::OrderChangeShown},
};

// --- fight or retreat (B4D) ---
constexpr NeighbourMove kFightRetreat[] = {
    {QD1, K::Down, {QD2}}, {QD1, K::Up, {QD2}},
    {QD2, K::Down, {QD1}}, {QD2, K::Up, {QD1}},
};

// --- battle commands (B4E): "魔竜" and "食べる" only for who has them ---
constexpr NeighbourMove kBattleCommands[] = {
    {QH, K::Down, {QJ}},         {QH, K::Up, {QP}},
    {QJ, K::Down, {QM}},         {QJ, K::Up, {QH}},
    {QM, K::Down, {VA, QP}},   {QM, K::Up, {QJ}},
    {VA, K::Down, {BFC, QP}},  {VA, K::Up, {QM}},
    {BFC, K::Down, {QP}},        {BFC, K::Up, {VA}},
    {QP, K::Down, {QH}},         {QP, K::Up, {BFC, VA, QM}},
};

// --- equipment (B8M): the member tabs, the slot buttons, the back button ---
constexpr NeighbourMove kEquipment[] = {
    {B8N0, K::Down, {B8S0}}, {B8N0, K::Up, {B8U}},
    {B8N0, K::Left, {B8N4, B8N3, B8N2, B8N1}}, {B8N0, K::Right, {B8N1, B8N2}},
    {B8N1, K::Down, {B8S0}}, {B8N1, K::Up, {B8U}}, {B8N1, K::Left, {B8N0}},
    {B8N1, K::Right, {B8N2, B8N0}},
    {B8N2, K::Down, {B8S0}}, {B8N2, K::Up, {B8U}}, {B8N2, K::Left, {B8N1}},
    {B8N2, K::Right, {B8N3, B8N0}},
    {B8N3, K::Down, {B8S0}}, {B8N3, K::Up, {B8U}}, {B8N3, K::Left, {B8N2}},
    {B8N3, K::Right, {B8N4, B8N0}},
    {B8N4, K::Down, {B8S0}}, {B8N4, K::Up, {B8U}}, {B8N4, K::Left, {B8N3}},
    {B8N4, K::Right, {B8N0}},
    {B8S0, K::Down, {B8U}}, {B8S0, K::Up, {}, W::Always, M::EquipTab},
    {B8S0, K::Left, {B9U1}}, {B8S0, K::Right, {B9U0}},
    {B9U0, K::Down, {B8U}}, {B9U0, K::Up, {}, W::Always, M::EquipTab},
    {B9U0, K::Left, {B8S0}}, {B9U0, K::Right, {B8S1}},
    {B8S1, K::Down, {B8U}}, {B8S1, K::Up, {}, W::Always, M::EquipTab},
    {B8S1, K::Left, {B9U0}}, {B8S1, K::Right, {B9U1}},
    {B9U1, K::Down, {B8U}}, {B9U1, K::Up, {}, W::Always, M::EquipTab},
    {B9U1, K::Left, {B8S1}}, {B9U1, K::Right, {B8S0}},
    {B8U, K::Down, {}, W::Always, M::EquipTab}, {B8U, K::Up, {B8S0}},
};

// --- item list (B9N): mode 4 puts the two buttons in a column ---
constexpr NeighbourMove kItems[] = {
    {B9P, K::Down, {B9Q}, W::ListMode4},  {B9P, K::Down, {B8T}, W::NotListMode4},
    {B9P, K::Up, {B8T}},
    {B9P, K::Left, {B9Q}, W::NotListMode4Or5}, {B9P, K::Right, {B9Q}, W::NotListMode4Or5},
    {B9Q, K::Down, {B8T}},
    {B9Q, K::Up, {B9P}, W::ListMode4},    {B9Q, K::Up, {B8T}, W::NotListMode4},
    {B9Q, K::Left, {B9P}, W::NotListMode4Or5}, {B9Q, K::Right, {B9P}, W::NotListMode4Or5},
};

// --- choice dialog (BEM): a vertical ring over the shown options ---
constexpr NeighbourMove kChoice[] = {
    {BEP0, K::Down, {BEP1, BEP0}}, {BEP0, K::Up, {BEP5, BEP4, BEP3, BEP2, BEP1}},
    {BEP1, K::Down, {BEP2, BEP0}}, {BEP1, K::Up, {BEP0}},
    {BEP2, K::Down, {BEP3, BEP0}}, {BEP2, K::Up, {BEP1}},
    {BEP3, K::Down, {BEP4, BEP0}}, {BEP3, K::Up, {BEP2}},
    {BEP4, K::Down, {BEP5, BEP0}}, {BEP4, K::Up, {BEP3}},
    {BEP5, K::Down, {BEP0}},         {BEP5, K::Up, {BEP4}},
};

// --- page viewer (BFJ): a row of three; up and down scroll the page ---
constexpr NeighbourMove kPageViewer[] = {
    {BFK, K::Down, {}, W::PageTextShown, M::ScrollDown}, {BFK, K::Up, {}, W::PageTextShown, M::ScrollUp},
    {BFK, K::Left, {BFM}},                             {BFK, K::Right, {BFL}},
    {BFL, K::Down, {}, W::PageTextShown, M::ScrollDown}, {BFL, K::Up, {}, W::PageTextShown, M::ScrollUp},
    {BFL, K::Left, {BFK}},                             {BFL, K::Right, {BFM}},
    {BFM, K::Down, {}, W::PageTextShown, M::ScrollDown}, {BFM, K::Up, {}, W::PageTextShown, M::ScrollUp},
    {BFM, K::Left, {BFL}},                             {BFM, K::Right, {BFK}},
};

// A panel's rows take effect only when they are listed here, since NeighbourTables and
// FindNeighbourMove read nothing else. Each entry is a span over one of the arrays above, which
// works because those arrays have static storage and outlive the views.
constexpr NeighbourTable kTables[] = {
    {B3P, kTitle},         {B3U, kSlotList},      {B3V, kCampMenu},        {B3W, kSystem},
    {B3X, kMagicList},     {B3Z, kStatus},        {B4A, kParty},           {B4D, kFightRetreat},
    {B4E, kBattleCommands}, {B8M, kEquipment},    {B9N, kItems},           {BEM, kChoice},
    {BFJ, kPageViewer},
};

// The ring functions below know this button as index -1.
constexpr FormRef kPartyBack = B4C;
constexpr int kMembers = int(std::size(kMemberButtons));

// The result -1 covers the back button and controls outside the ring alike; PartyRingTarget tells
// the two apart before it uses the index.
int MemberOf(FormRef ref) {
  for (int i = 0; i < kMembers; ++i) {
    if (kMemberButtons[i] == ref) return i;
  }
  return -1;
}

// Outside healing the ring skips hidden members both ways.
FormRef OrderRing(int n, NavKey key, const std::function<bool(int)>& visible) {
  if (key == NavKey::Down) {
    // From the back button n is -1, so the search starts at member 0. With member 1 hidden, Down
    // from member 0 tries 1, passes it over and returns member 2 if that is shown. From the last
    // member the loop does not run and the back button follows.
    for (int i = n + 1; i < kMembers; ++i) {
      if (visible(i)) return kMemberButtons[i];
    }
    return kPartyBack;
  }
  // Up from the back button starts at the last member, from member n at n - 1. With members 3 and
  // 4 hidden, Up from the back button passes over both and lands on member 2.
  for (int i = (n < 0 ? kMembers : n) - 1; i >= 0; --i) {
    if (visible(i)) return kMemberButtons[i];
  }
  return kPartyBack;
}

// While healing the ring steps by one and only looks ahead of the back button.
FormRef HealingRing(int n, NavKey key, const std::function<bool(int)>& visible) {
  if (key == NavKey::Down) {
    // Member 0 is the entry point from the back button and is taken without asking visible.
    if (n < 0) return kMemberButtons[0];
    // One hidden neighbour ends the walk: unlike OrderRing, nothing beyond n + 1 is tried. With
    // members 0 to 2 shown, Down from 2 finds 3 hidden and goes to the back button. The bounds
    // test comes first, so visible is not asked about an index past the last member.
    return n + 1 < kMembers && visible(n + 1) ? kMemberButtons[n + 1] : kPartyBack;
  }
  if (n == 0) return kPartyBack;
  // The step up does not ask visible. It relies on the shown members filling the ring from the
  // front, so that the one before a focused member is shown too.
  if (n > 0) return kMemberButtons[n - 1];
  // Up from the back button takes the highest shown member. The loop stops at 1 because member 0
  // is the answer left over when no higher one is shown.
  for (int i = kMembers - 1; i >= 1; --i) {
    if (visible(i)) return kMemberButtons[i];
  }
  return kMemberButtons[0];
}

}  // namespace

// The span views static data, so a caller may keep it as long as the program runs.
std::span<const NeighbourTable> NeighbourTables() { return kTables; }

const NeighbourMove* FindNeighbourMove(std::string_view from, NavKey key, const NavCondition& holds) {
  if (from.empty()) return nullptr;
  for (const NeighbourTable& table : kTables) {
    for (const NeighbourMove& move : table.moves) {
      // Row order decides between rows for the same control and key. B4C with Left has a Healing
      // row before its OrderChangeShown row, so while healing the key changes the level and does
      // not reach WC. B9P with Down goes to B9Q when ListMode4 holds; otherwise that row is passed
      // over and the next one leads to B8T. The panel of the table is not compared, so a control
      // name has to be unique across panels. The callback is asked only for conditional rows whose
      // name and key already match.
      if (move.from.name == from && move.key == key && (move.when == NavWhen::Always || holds(move.when))) return &move;
    }
  }
  return nullptr;
}

FormRef PartyRingTarget(FormRef from, NavKey key, bool healing, const std::function<bool(int member)>& visible) {
  if (key != NavKey::Down && key != NavKey::Up) return {};
  const int n = MemberOf(from);
  // An index of -1 is valid from here on only for the back button; a control outside the ring gets
  // the empty reference.
  if (n < 0 && from != kPartyBack) return {};
  if (!healing && key == NavKey::Up && n == 0) return kPartyBack;
  // The two rings differ in how they treat hidden members, so the mode must be the one the panel
  // is in at the key press.
  return healing ? HealingRing(n, key, visible) : OrderRing(n, key, visible);
}
