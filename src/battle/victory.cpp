/*
 * Pays out a won battle in two stages. The first goes through the message window one page at a
 * time: each page blocks until the player confirms, and gold, experience, levels and a won summon
 * are written to the game state between those waits. The second runs for every win and changes the
 * roster, so it comes after the last page has closed. The pages find the party through the unit
 * slots 0 to Game.PartyLast, which is why the last boss battle's party swap has to wait until the
 * very end.
 */
#include "battle/victory.h"

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "battle/entry.h"
#include "battle/ports.h"
#include "battle/state.h"
#include "data/session_state.h"
#include "data/state.h"
#include "data/tables/characters.h"
#include "data/tables/equipment.h"
#include "data/tables/move_character.h"
#include "data/tables/summons.h"
#include "data/tables/tables_state.h"
#include "data/text.h"
#include "engine/graphics/present.h"
#include "engine/input/input_poll.h"
#include "engine/panels/continue_wait.h"
#include "engine/panels/form_controls.h"
#include "engine/panels/message_window.h"
#include "engine/panels/panels.h"
#include "engine/sound/music.h"
#include "engine/text/message_bar.h"
#include "engine/text/text_draw.h"

namespace {

constexpr int kLastMember = 4;
constexpr int kMaxLevel = 500;
constexpr int kDoubleExpItem = 110;
constexpr int kDoubleGoldItem = 113;
constexpr int kLastBoss = 20;
constexpr int kHeavenBoss = 17;
constexpr int kHeavenBossCollapse = 166;
constexpr int kStartingPartyKindsVar = 557;  // + party slot: the kinds the last boss battle began with

TUnitSlot& Unit(int slot) { return Game.Units[size_t(slot)]; }
// Clamped to 0..4, so the party loops visit at least slot 0 and never run past the fifth member,
// whatever the story left in Game.PartyLast.
int PartyLast() { return std::clamp<int>(Game.PartyLast, 0, kLastMember); }

bool Forced() { return Battle.BattleEnd == 2 || Battle.BattleEnd == 4; }

std::string WithoutTrailingBlanks(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// The operands are long long so that the sum of two large ints cannot overflow before it is
// clamped. With a cap of 999999999, 999999000 + 5000 gives 999999999; a negative sum gives 0.
int AddCapped(long long a, long long b, long long cap) { return int(std::clamp(a + b, 0LL, cap)); }

int CountWearers(int item) {
  int n = 0;
  for (int s = 0; s <= PartyLast(); ++s) n += MemberHasItemEquipped(s, item) ? 1 : 0;
  return n;
}

// "戦いに勝った！", the experience, who earns it twice, and the gold, which
// goes into the purse as it is shown.
void ShowVictoryPage() {
  std::vector<std::string> lines{"戦いに勝った！"_sj, "経験値"_sj + std::to_string(Game.ExpReward) + "ポイント獲得！"_sj};
  for (int s = 0; s <= PartyLast(); ++s) {
    if (MemberHasItemEquipped(s, kDoubleExpItem)) lines.push_back(WithoutTrailingBlanks(Unit(s).SlotName) + "は経験値２倍獲得！"_sj);
  }
  if (Battle.GoldReward > 0) {
    // Each wearer adds one more share: a reward of 300 with two wearers pays 900. The page shows
    // this full amount even when the purse reaches its cap.
    const long long gold = 1LL * Battle.GoldReward * (1 + CountWearers(kDoubleGoldItem));
    lines.push_back(std::to_string(gold) + "ゴールド手に入れた！"_sj);
    Game.Gold = AddCapped(Game.Gold, gold, kGoldCap);
  }
  ShowBattlePage(lines);
}

void GainExperience(int slot) {
  TUnitSlot& unit = Unit(slot);
  const int times = MemberHasItemEquipped(slot, kDoubleExpItem) ? 2 : 1;
  // Doubling is per member and not shared: with a reward of 500 a wearer gains 1000 and the others
  // 500. A member at level 500 gains nothing, and the total stops at INT_MAX.
  if (unit.SlotLevel < kMaxLevel) unit.SlotExp = AddCapped(unit.SlotExp, 1LL * times * Game.ExpReward, INT_MAX);
}

// A page for every level the member rises, with the spell it learns there.
void RaiseLevels(int slot) {
  TUnitSlot& unit = Unit(slot);
  // CheckCreatureLevelUp takes no argument, so the slot has to be set before the loop.
  Game.ActingSlot = slot;
  for (;;) {
    // Cleared before each check, so that a 1 from the previous pass cannot keep the loop going.
    // One large reward can raise several levels, one pass and one page each.
    Tables.LevelUpFlag = 0;
    CheckCreatureLevelUp();
    if (Tables.LevelUpFlag != 1 || Quitting()) break;
    std::string learned;
    // Asks with the level as it stands after the rise; an empty text means no third line on the
    // page.
    LearnSpellAtLevel(slot, unit.SlotLevel, learned);
    const std::string risen = unit.SlotName + "はレベルアップ！"_sj;
    const std::string level = unit.SlotName + "レベル"_sj + std::to_string(unit.SlotLevel) + "！"_sj;
    if (learned.empty()) {
      ShowBattlePage({risen, level});
    } else {
      ShowBattlePage({risen, level, learned});
    }
  }
  RecalcMemberMagic(slot);
}

void TakeWonSummon() {
  LoadSummon(Battle.WonSummon);
  ShowBattlePage({"召喚モンスターを獲得！"_sj, Game.CurrentSummon.Name + "を得た！"_sj});
  auto& list = Game.SummonList;
  // The first zero entry is the free place; when there is none the list stays as it is.
  if (auto free = std::find(list.begin(), list.end(), 0); free != list.end()) *free = Battle.WonSummon;
}

void ShowThePages() {
  // A negative reward becomes 0 before it is shown or added to anyone.
  Game.ExpReward = std::max(Game.ExpReward, 0);
  if (Game.BossKind == kHeavenBoss && Game.ScenarioVars[sv::StoryFlag545] == 0) {
    PlayMusic(0);
    battle_ports::PlayEffect(kHeavenBossCollapse);
  }
  ShowVictoryPage();
  for (int s = 0; s <= PartyLast(); ++s) {
    // An empty slot inside the party range earns nothing and gets no pages.
    if (Unit(s).SlotKind == 0) continue;
    GainExperience(s);
    RaiseLevels(s);
  }
  if (Battle.WonSummon != 0) TakeWonSummon();
  CloseBattlePages();
}

// The waves of the last boss battle go home; the party that set out comes back.
void BringBackStartingParty() {
  // All five slots are sent home before anyone returns, so a returning member does not meet a wave
  // member in its slot. A kind for which ReserveSlotOfKind gives 0 is not moved.
  for (int s = 0; s <= kLastMember; ++s) {
    if (const int home = ReserveSlotOfKind(Unit(s).SlotKind); home != 0) MoveCharacter(home, s, 1);
  }
  for (int s = 0; s <= PartyLast(); ++s) {
    // The kinds were stored per slot, so slot 2 takes its kind from variable 559 and everyone
    // returns to the old position.
    const int kind = Game.ScenarioVars[size_t(kStartingPartyKindsVar + s)];
    if (const int home = ReserveSlotOfKind(kind); home != 0) MoveCharacter(s, home, 1);
  }
}

}  // namespace

void ShowBattlePage(const std::vector<std::string>& lines) {
  DrawMessageWindow();
  OpenMessageWindow();
  int n = 0;
  for (const std::string& line : lines) ShowMessageWindowLine(n++, line);
  // The lines become visible only here, so presenting must come before the wait.
  PresentBackBuffer();
  WaitConfirm();
}

void CloseBattlePages() {
  if (plat::ctl::Control* panel = FormControl(fc::B4G)) ClosePanel(*panel);
  // Cleared even when the form has no such panel.
  Session.MessageWindowOpen = 0;
}

void SettleVictory() {
  // A forced win skips the payout along with the pages: no gold, member experience or summon is
  // given here, while the steps below still run.
  if (!Forced()) ShowThePages();
  if (Game.ScenarioVars[sv::BattleMusic] != 0) PlayMusic(0);
  GrantRosterExperience();
  // Waits for the confirm input to be let go, so that the press that closed the last page does not
  // carry over into what follows.
  WaitConfirmReleased();
  if (Game.BossKind == kLastBoss) BringBackStartingParty();
}
