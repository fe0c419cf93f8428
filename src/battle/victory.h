#pragma once
#include <string>
#include <vector>

// The won battle's pages in the message window: the victory with its
// experience and gold, each level-up, a won summon; then the reserve's share
// of the experience, the party of the last boss battle back as it set out and
// the field again. Battle.BattleEnd 2 or 4 won without the pages.
void SettleVictory();

// The purse never holds more than this.
inline constexpr int kGoldCap = 999999999;

// One page of the battle's message window, a line each, waited on.
void ShowBattlePage(const std::vector<std::string>& lines);
void CloseBattlePages();
