/*
 * Small compiled scripts run the choice commands LF and PK while a scripted player answers, and
 * the tests compare the dialog's title and options with the script text and the result with the
 * scenario variable it lands in. The answer has to be queued before Run, because the dialog opens
 * and closes inside it. Fresh comes first in each looped case, since it clears the player and
 * resets the game, and SetParty follows it. One test calls AskChoice directly to see its return
 * value.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/session_state.h"
#include "data/state.h"
#include "data/text.h"
#include "engine/panels/choice_dialog.h"
#include "scenario/commands/command_test_fixture.h"
#include "scenario/state.h"

namespace {

using k3test::ScriptFixture;

constexpr int kClosed = -1;  // the player closes the game at the dialog

class ChoiceTest : public k3test::FormCommandTest {
 protected:
  // The player's answer to the next dialog: an option, or the game's close.
  void AnswerWith(int answer) {
    if (answer == kClosed) {
      player().CloseAtNextChoice();
    } else {
      player().AnswerNextChoice(answer);
    }
  }
  // PartyLast is the index of the last member, so 2 means three members. Slot 3 gets a name too,
  // so that a list running past PartyLast would show up in the options.
  void SetParty() {
    Game.PartyLast = 2;
    Game.Units[0].SlotName = "アレン"_sj;
    Game.Units[1].SlotName = "ミナ"_sj;
    Game.Units[2].SlotName = "ゴルド"_sj;
    Game.Units[3].SlotName = "リザーブ"_sj;
  }
  const std::vector<k3test::ScriptedPlayer::Asked>& asked() { return player().asked(); }
};

TEST_F(ChoiceTest, TheCountSaysHowManyOptionsFollowTheFirst) {
  struct Case {
    std::string args;
    std::vector<std::string> options;
  };
  // The count is one less than the number of options: 1 gives two and 4 gives five. Zero and
  // negative counts still give one, and 9 ends at the six slots the dialog has. Unused slots are
  // recorded as empty strings.
  const Case cases[] = {
      {"1>どうする？>はい>いいえ", {"はい", "いいえ", "", "", "", ""}},
      {"0>どうする？>はい", {"はい", "", "", "", "", ""}},
      {"-3>どうする？>はい", {"はい", "", "", "", "", ""}},
      {"4>どうする？>a>b>c>d>e", {"a", "b", "c", "d", "e", ""}},
      {"9>どうする？>a>b>c>d>e>f", {"a", "b", "c", "d", "e", "f"}},
  };
  for (const auto& c : cases) {
    Fresh();
    AnswerWith(0);
    ScriptFixture script("@2\nLF>7>" + c.args + ":AP>8>1:A8;\n");
    Run(2);
    ASSERT_EQ(asked().size(), 1u) << c.args;
    EXPECT_EQ(asked()[0].title, "どうする？") << c.args;
    EXPECT_EQ(asked()[0].options, c.options) << c.args;
    EXPECT_EQ(Game.ScenarioVars[7], 0) << c.args;
    EXPECT_EQ(Game.ScenarioVars[8], 1) << c.args;  // the script went on after the options
  }
}

TEST_F(ChoiceTest, AnswersAndCancelsAreStoredAsTheCommandsSay) {
  struct Case {
    const char* what;
    std::string line;
    bool main_form;  // false: the dialog has no form to open on
    int answer;      // the option the player clicks, or kClosed
    int stored;
  };
  // LF stores the clicked index even for 戻る, here 1. PK stores 9 for its cancel entry, which is
  // index 3 after three members. Both store 99 when no dialog can open or the game closes at it.
  const Case cases[] = {
      {"choice answered", "LF>7>1>q>はい>いいえ", true, 1, 1},
      {"choice cancelled", "LF>7>2>q>はい>戻る>いいえ", true, 1, 1},
      {"choice without the main form", "LF>7>1>q>はい>いいえ", false, 0, 99},
      {"choice while closing", "LF>7>1>q>はい>いいえ", true, kClosed, 99},
      {"member chosen", "PK>7>誰に？", true, 2, 2},
      {"member cancelled", "PK>7>誰に？", true, 3, 9},
      {"member choice without the main form", "PK>7>誰に？", false, 0, 99},
      {"member choice while closing", "PK>7>誰に？", true, kClosed, 99},
  };
  for (const auto& c : cases) {
    Fresh();
    AnswerWith(c.answer);
    ScriptFixture script("@2\n" + c.line + ":A8;\n");
    SetParty();
    // No case expects -1, so a command that stored nothing cannot pass.
    Game.ScenarioVars[7] = -1;
    if (!c.main_form) plat::ctl::SetMainForm(nullptr);
    Run(2);
    // The form goes back before the next case, whose Fresh and dialog rely on it.
    plat::ctl::SetMainForm(form.get());
    EXPECT_EQ(Game.ScenarioVars[7], c.stored) << c.what;
    EXPECT_EQ(asked().size(), c.main_form ? 1u : 0u) << c.what;
  }
}

TEST_F(ChoiceTest, AMemberChoiceOffersTheNamesThenCancel) {
  AnswerWith(0);
  ScriptFixture script("@2\nPK>7>誰に？:A8;\n");
  SetParty();
  Run(2);
  ASSERT_EQ(asked().size(), 1u);
  EXPECT_EQ(asked()[0].title, "誰に？");
  EXPECT_EQ(asked()[0].options, (std::vector<std::string>{"アレン", "ミナ", "ゴルド", "キャンセル", "", ""}));
  EXPECT_EQ(Game.ScenarioVars[7], 0);
}

TEST_F(ChoiceTest, AChoiceIntoAVariableOutsideTheRangeIsAScenarioError) {
  for (const char* line : {"LF>1000>1>q>はい>いいえ", "PK>-1>誰に？"}) {
    Fresh();
    AnswerWith(0);
    ScriptFixture script(std::string("@2\n") + line + ":A8;\n");
    SetParty();
    Run(2);
    EXPECT_TRUE(asked().empty()) << line;
    ASSERT_EQ(hooks.messages.size(), 1u) << line;
    // Only the start of the message is compared; what follows the bracket is left open.
    EXPECT_EQ(ToUtf8(hooks.messages[0]).rfind("シナリオエラー2行(", 0), 0u) << line;
    EXPECT_EQ(Session.QuitRequested, 1) << line;
  }
}

TEST_F(ChoiceTest, NoDialogIsShownWhileClosing) {
  AnswerWith(0);
  Session.QuitRequested = 1;
  EXPECT_EQ(AskChoice("q"_sj, ChoiceTexts{"はい"_sj, "いいえ"_sj}), kChoiceQuit);
  EXPECT_TRUE(asked().empty());
  EXPECT_FALSE(form->BEM.Visible());
}

}  // namespace
