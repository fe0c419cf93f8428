#pragma once
#include <array>
#include <cstdint>

// The battle order being built on the party panel. One instance, `PartyScreen`.
struct PartyScreenState {
  std::array<uint8_t, 10> PendingOrder{};  // per member, the position it will act in
  int OrderSlot = 0;                       // the position filled next
  uint8_t OrderPicking = 0;                // 1 while the player clicks the members in order
};

extern PartyScreenState PartyScreen;

void ResetPartyScreenState();
