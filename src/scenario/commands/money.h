#pragma once
#include <functional>
#include <string>

// The party's money as the script handles it.

inline constexpr int kGoldCap = 999999999;  // what adding money stops at

// "現在の所持金‥‥ %8d G" for an amount, CP932.
std::string MoneyLineText(int gold);
// Puts the money line of `Gold` on the message bar.
void ShowMoneyLine();

// Shows a change of money as rolling figures on the message bar, after a wait
// for the player when the amount grows. Set by the text engine once its
// rolling display lands; unset, the money line of the new amount is shown.
extern std::function<void(int old_gold, int new_gold)> RollMoneyHook;
void ShowMoneyChange(int old_gold, int new_gold);
