#pragma once
#include <string>

// "現在の所持金‥‥ %8d G" for an amount (CP932): the money line of the message bar.
std::string MoneyBarText(int gold);

// A change of the party's money on the message bar: the old amount, a wait
// for the player when the amount grows, then the figures rolling down for 15
// frames of 45 ms (the new amount comes in from above, the old one leaves
// below), and the new amount.
void RollMoney(int old_gold, int new_gold);
