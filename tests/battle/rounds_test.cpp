// The round loop as the player meets it: the fight-or-retreat panel, each
// member's command by mouse or keys, the turns and the end; and the choice of
// who acts and of what an enemy does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/command_panels.h"
#include "battle/grid.h"
#include "battle/ports.h"
#include "battle/rounds.h"
#include "battle/screen/captions.h"
#include "battle/state.h"
#include "data/session_state.h"
#include "data/state.h"
#include "data/text.h"
#include "engine/panels/form_controls.h"
#include "engine/panels/panel_state.h"
#include "engine/text/text_state.h"
#include "pinned_draws.h"
#include "round_fixture.h"

namespace {

using k3battle::BattleRoundTest;
using k3battle::BattleScreenTest;
using k3battle::PinnedDraws;

constexpr int kEnter = 13;
constexpr int kBackspace = 8;
constexpr int kLeft = 37;

bool Visible(FormRef ref) {
  const plat::ctl::Control* c = FormControl(ref);
  return c && c->Visible();
}

TEST_F(BattleRoundTest, ARoundOfOneBlowWinsTheBattleByMouseOrByKeys) {
  for (bool keys : {false, true}) {
    StageBattle(1, 10, 480, 240, 100);
    if (keys) {
      TapKey(kEnter, elapsed() + 300);  // 戦う is focused on both panels
      TapKey(kEnter, elapsed() + 1200);
    } else {
      ClickAt(elapsed() + 300, fc::QD1);
      ClickAt(elapsed() + 1200, fc::QH);
    }
    BattleRoundLoop();
    ASSERT_FALSE(Quitting());
    EXPECT_EQ(Battle.BattleOutcome, 1) << keys;
    EXPECT_EQ(Game.Units[10].SlotHP, 0) << keys;
    EXPECT_EQ(Battle.BattleCommand[0], 1) << keys;
    EXPECT_FALSE(Visible(fc::B4D));
    EXPECT_FALSE(Visible(fc::B4E));
  }
}

// The member walks along its row toward the enemy and strikes once beside it.
TEST_F(BattleRoundTest, AnAttackerWalksUpToItsTargetBeforeItStrikes) {
  StageBattle(1, 10, 320, 240, 100);
  ClickAt(300, fc::QD1);
  ClickAt(1200, fc::QH);
  BattleRoundLoop();
  EXPECT_EQ(Battle.BattleOutcome, 1);
  EXPECT_EQ(Battle.SlotX[0], 360);
  EXPECT_EQ(Battle.SlotY[0], 240);
  EXPECT_EQ(GridCell(9, 6), kCellUnit + 0);
  EXPECT_EQ(GridCell(13, 6), 0) << "the old cell is free";
}

// 戻る on the second member brings the first one's panel back.
TEST_F(BattleRoundTest, BackOnAMemberReturnsToThePreviousOne) {
  StageBattle(2, 10, 480, 200, 100);
  int acting_after_back = -1;
  bool panel_up = false;
  ClickAt(300, fc::QD1);
  ClickAt(1200, fc::QM);  // the first member defends
  ClickAt(2100, fc::QP);  // the second goes back
  CheckAt(2900, [&] {
    acting_after_back = Game.ActingSlot;
    panel_up = Visible(fc::B4E);
  });
  ClickAt(3000, fc::QH);
  ClickAt(3900, fc::QH);
  BattleRoundLoop();
  EXPECT_EQ(acting_after_back, 0);
  EXPECT_TRUE(panel_up);
  EXPECT_EQ(Battle.BattleCommand[0], 1) << "the command chosen again";
  EXPECT_EQ(Battle.BattleOutcome, 1);
}

// 魔法 hands the member over to the magic list; the list's back brings the
// command panel again with the command cleared, its choice ends the member's turn.
TEST_F(BattleRoundTest, MagicIsChosenInTheMagicListAndItsBackReopensTheCommands) {
  StageBattle(1, 10, 200, 200, 100);
  std::vector<int> shown_for;
  std::vector<int> command_when_back;
  BattlePort.ShowMagicList = [&] {
    shown_for.push_back(Panels.SelectedMember);
    if (shown_for.size() == 1) {
      Session.MenuResult = kBackToThisMember;
      return;
    }
    Battle.BattleParam[0] = 2;
    Panels.MemberSpellLevel[0] = 4;
    Session.MenuResult = kCommandChosen;
  };
  ClickAt(300, fc::QD1);
  ClickAt(1200, fc::QJ);
  CheckAt(2000, [&] { command_when_back.push_back(Visible(fc::B4E) ? Battle.BattleCommand[0] : -1); });
  ClickAt(2100, fc::QJ);
  int command = 0, param = 0, casts = 0;
  CheckAt(2600, [&] {
    command = Battle.BattleCommand[0];
    param = Battle.BattleParam[0];
    casts = Battle.CastCount[0];
  });
  QuitAt(3000);
  BattleRoundLoop();
  EXPECT_EQ(shown_for, (std::vector<int>{0, 0}));
  EXPECT_EQ(command_when_back, std::vector<int>{0}) << "the panel is up again, the command cleared";
  EXPECT_EQ(command, 2);
  EXPECT_EQ(param, 2);
  EXPECT_EQ(casts, 1);
}

TEST_F(BattleRoundTest, ARetreatWorksOnlyInRandomBattlesAndAFailedOneLeavesThePartyDefending) {
  struct Case {
    const char* what;
    int fixed;
    bool backspace;
    FormRef button;
    int retreated;
  };
  for (const Case& c : {Case{"撤退 in a random battle", 0, false, fc::QD2, 1},
                        Case{"撤退 in a story battle", 1, false, fc::QD2, 0},
                        Case{"戦う with Backspace held", 0, true, fc::QD1, 1},
                        Case{"戦う with Backspace held, story battle", 1, true, fc::QD1, 0}}) {
    PinnedDraws draws;
    draws.Next(100, {50});
    StageBattle(2, 10, 200, 200, 100);
    Battle.FixedBattle = c.fixed;
    const uint32_t t = uint32_t(elapsed());
    if (c.backspace) KeyAt(t + 200, kBackspace, true);
    ClickAt(t + 300, c.button);
    if (c.backspace) KeyAt(t + 400, kBackspace, false);
    std::string caption;
    int commands[2] = {};
    CheckAt(t + 700, [&] {
      caption = ToUtf8(Battle.CaptionGrid[0][0]);
      commands[0] = Battle.BattleCommand[0];
      commands[1] = Battle.BattleCommand[1];
    });
    if (!c.retreated) FightFrom(t + 1500);  // the next round wins the battle
    BattleRoundLoop();
    StopFighting();
    EXPECT_EQ(Battle.RetreatFlag, c.retreated) << c.what;
    EXPECT_EQ(caption, c.retreated ? "撤退した" : "撤退失敗！") << c.what;
    if (!c.retreated) {
      EXPECT_EQ(commands[0], 5) << c.what;
      EXPECT_EQ(commands[1], 5) << c.what;
    }
    EXPECT_EQ(Battle.BattleOutcome, c.retreated ? 0 : 1) << c.what;
  }
}

TEST_F(BattleRoundTest, EachMemberGetsTheCommandsOfItsKind) {
  using namespace fc;
  struct Case {
    int kind, dragon_mode;
    bool dragon, eat;
  };
  for (const Case c : {Case{2, 0, true, true}, Case{60, 0, true, true}, Case{9, 0, true, false},
                       Case{11, 0, false, false}, Case{11, 1, true, false}, Case{3, 1, false, false},
                       Case{51, 0, false, false}}) {
    Game.Units[0].SlotKind = c.kind;
    Game.ScenarioVars[sv::DragonMode] = c.dragon_mode;
    Game.ActingSlot = 0;
    form->VA.Show();
    form->BFC.Show();
    form->QM.Hide();
    UpdateActorCommands();
    EXPECT_EQ(form->VA.Visible(), c.dragon) << "kind " << c.kind << " dragon mode " << c.dragon_mode;
    EXPECT_EQ(form->BFC.Visible(), c.eat) << "kind " << c.kind;
    EXPECT_TRUE(form->QH.Visible() && form->QJ.Visible() && form->QM.Visible() && form->QP.Visible());
  }
}

// The dragon comes only to a rider with the magic points its call costs.
TEST_F(BattleRoundTest, ADragonRiderWithoutTheMagicPointsStaysOnItsPanel) {
  struct Case {
    int kind, mp;
    int result, command, param;
    const char* message;
  };
  for (const Case& c : {Case{9, 100, 0, 0, 0, "召喚にはMP1024ポイント必要です。"}, Case{9, 1024, 1, 8, 3, ""},
                        Case{10, 0, 1, 8, 1, ""}, Case{11, 0, 1, 8, 2, ""}}) {
    Game.ActingSlot = 0;
    Game.Units[0].SlotKind = c.kind;
    Game.Units[0].SlotMP = c.mp;
    Panels.MemberSpellLevel[0] = 1024;
    Battle.BattleCommand[0] = Battle.BattleParam[0] = 0;
    Session.MenuResult = 0;
    Texts.MessageLineText.clear();
    VAClick();
    EXPECT_EQ(Session.MenuResult, c.result) << c.kind << " " << c.mp;
    EXPECT_EQ(Battle.BattleCommand[0], c.command) << c.kind;
    EXPECT_EQ(Battle.BattleParam[0], c.param) << c.kind;
    EXPECT_EQ(ToUtf8(Texts.MessageLineText), c.message) << c.kind;
  }
}

// --- who acts, and what an enemy does ---

class TurnOrderTest : public BattleScreenTest {
 protected:
  // Members and enemies alive, nobody has acted; the empty slots count as acted.
  void Stage(int members, int enemies) {
    MakeParty(members);
    for (int s = 10; s < 10 + enemies; ++s) {
      Game.Units[size_t(s)].SlotKind = 359;
      Game.Units[size_t(s)].SlotHP = Game.Units[size_t(s)].SlotMaxHP = 100;
    }
    for (int s = 0; s < kBattleSlotCount; ++s) Battle.HasActed[size_t(s)] = Game.Units[size_t(s)].SlotHP > 0 ? 0 : 1;
    Battle.RoundNumber = 1;
  }
};

TEST_F(TurnOrderTest, ALoneMemberActsBeforeTheEnemiesOfItsRound) {
  PinnedDraws draws;
  for (int k = 0; k < 10; ++k) draws.Next(100, {99});
  Stage(1, 2);
  ASSERT_TRUE(ChooseNextActor());
  EXPECT_EQ(Game.ActingSlot, 0);
  Battle.HasActed[0] = 1;
  ASSERT_TRUE(ChooseNextActor());
  EXPECT_GE(Game.ActingSlot, 10);

  Stage(2, 2);  // with two members the draw for the enemies holds
  ASSERT_TRUE(ChooseNextActor());
  EXPECT_GE(Game.ActingSlot, 10);
}

TEST_F(TurnOrderTest, TheMembersActInTheAttackOrderAndABrokenOrderCannotStallTheRound) {
  PinnedDraws draws;
  for (int k = 0; k < 10; ++k) draws.Next(100, {0});
  Stage(3, 1);
  Game.PartyOrder = {2, 0, 1, 3, 4, 5, 6, 7, 8, 9};
  Game.Units[0].SlotHP = 0;  // the member of the second place has fallen
  Battle.HasActed[0] = 0;
  std::vector<int> order;
  for (int k = 0; k < 2; ++k) {
    ASSERT_TRUE(ChooseNextActor());
    order.push_back(Game.ActingSlot);
    Battle.HasActed[size_t(Game.ActingSlot)] = 1;
  }
  EXPECT_EQ(order, (std::vector<int>{1, 2}));

  Stage(2, 1);
  Game.PartyOrder.fill(7);  // no member holds the places asked for
  ASSERT_TRUE(ChooseNextActor());
  EXPECT_EQ(Game.ActingSlot, 0);
}

TEST_F(TurnOrderTest, TheBossOfBattleFifteenTakesEveryTurn) {
  PinnedDraws draws;
  for (int k = 0; k < 10; ++k) draws.Next(100, {0});
  Stage(3, 1);
  Game.BossKind = 13;
  for (int turn = 0; turn < 3; ++turn) {
    ASSERT_TRUE(ChooseNextActor());
    EXPECT_EQ(Game.ActingSlot, 10) << turn;
  }
}

TEST_F(TurnOrderTest, TheAutoWinSwitchEndsARandomBattleAtTheNextTurn) {
  Stage(2, 1);
  Game.ScenarioVars[sv::SwitchAutoWin] = 1;
  Battle.FixedBattle = 1;
  EXPECT_TRUE(ChooseNextActor());
  Battle.FixedBattle = 0;
  EXPECT_FALSE(ChooseNextActor());
  EXPECT_EQ(Battle.BattleOutcome, 1);
}

// Type 13 heals (its first code), casts (its second) or attacks (its third).
TEST_F(TurnOrderTest, AnEnemyDrawsAgainWhileItsHealHasNobodyToHeal) {
  struct Case {
    bool someone_hurt;
    int command, param, level;
  };
  for (const Case c : {Case{false, 2, 2, 32}, Case{true, 2, 1, 32}}) {
    PinnedDraws draws;
    draws.Next(101, {0, 50});
    Stage(1, 2);
    Battle.EnemyType[10] = 13;
    if (c.someone_hurt) Game.Units[11].SlotHP = 40;
    Game.ActingSlot = 10;
    ChooseEnemyAction();
    EXPECT_EQ(Battle.BattleCommand[10], c.command) << c.someone_hurt;
    EXPECT_EQ(Battle.BattleParam[10], c.param) << c.someone_hurt;
    EXPECT_EQ(Battle.EnemySpellLevel[10], c.level) << c.someone_hurt;
  }
}

// Its first code heals, and no draw can bring another: the enemy loses the turn.
TEST_F(TurnOrderTest, AnEnemyWithNothingItMayDoLosesItsTurnInsteadOfDrawingForEver) {
  PinnedDraws draws;
  for (int k = 0; k < 2000; ++k) draws.Next(101, {0});
  Stage(1, 1);
  Battle.EnemyType[10] = 13;
  Game.ActingSlot = 10;
  ChooseEnemyAction();
  EXPECT_EQ(Battle.BattleCommand[10], 0);
}

}  // namespace
