#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/session_state.h"
#include "data/state.h"
#include "data/text.h"
#include "engine/timing/timing_state.h"
#include "scenario/commands/command_test_fixture.h"
#include "scenario/commands/choices.h"
#include "scenario/state.h"

namespace {

using k3test::ScriptFixture;

struct Asked {
  std::string title;  // UTF-8
  std::vector<std::string> options;
};

class ChoiceTest : public k3test::CommandTest {
 protected:
  void TearDown() override {
    ScriptChoiceHook = nullptr;
    CommandTest::TearDown();
  }
  // The dialog answers `answer` and records what it was asked.
  void AnswerWith(int answer) {
    ScriptChoiceHook = [this, answer](const std::string& title, const ChoiceOptions& options) {
      Asked a{ToUtf8(title), {}};
      for (const auto& o : options) a.options.push_back(ToUtf8(o));
      asked.push_back(a);
      if (answer == kChoiceClosing) Session.QuitRequested = 1;
      return answer;
    };
  }
  void SetParty() {
    Game.PartyLast = 2;
    Game.Units[0].SlotName = "アレン"_sj;
    Game.Units[1].SlotName = "ミナ"_sj;
    Game.Units[2].SlotName = "ゴルド"_sj;
    Game.Units[3].SlotName = "リザーブ"_sj;
  }
  std::vector<Asked> asked;
};

TEST_F(ChoiceTest, TheCountSaysHowManyOptionsFollowTheFirst) {
  struct Case {
    std::string args;
    std::vector<std::string> options;
  };
  const Case cases[] = {
      {"1>どうする？>はい>いいえ", {"はい", "いいえ", "", "", "", ""}},
      {"0>どうする？>はい", {"はい", "", "", "", "", ""}},
      {"-3>どうする？>はい", {"はい", "", "", "", "", ""}},
      {"4>どうする？>a>b>c>d>e", {"a", "b", "c", "d", "e", ""}},
      {"9>どうする？>a>b>c>d>e>f", {"a", "b", "c", "d", "e", "f"}},
  };
  for (const auto& c : cases) {
    Fresh();
    asked.clear();
    AnswerWith(1);
    ScriptFixture script("@2\nLF>7>" + c.args + ":AP>8>1:A8;\n");
    Run(2);
    ASSERT_EQ(asked.size(), 1u) << c.args;
    EXPECT_EQ(asked[0].title, "どうする？") << c.args;
    EXPECT_EQ(asked[0].options, c.options) << c.args;
    EXPECT_EQ(Game.ScenarioVars[7], 1) << c.args;
    EXPECT_EQ(Game.ScenarioVars[8], 1) << c.args;  // the script went on after the options
  }
}

TEST_F(ChoiceTest, AnswersAndCancelsAreStoredAsTheCommandsSay) {
  struct Case {
    const char* what;
    std::string line;
    bool dialog;  // false: no dialog installed
    int answer;
    int stored;
  };
  const Case cases[] = {
      {"choice answered", "LF>7>1>q>はい>いいえ", true, 1, 1},
      {"choice cancelled without a dialog", "LF>7>2>q>はい>戻る>いいえ", false, 0, 1},
      {"choice with no cancel option", "LF>7>1>q>はい>いいえ", false, 0, 99},
      {"choice while closing", "LF>7>1>q>はい>いいえ", true, 99, 99},
      {"member chosen", "PK>7>誰に？", true, 2, 2},
      {"member cancelled", "PK>7>誰に？", true, 3, 9},
      {"member cancelled without a dialog", "PK>7>誰に？", false, 0, 9},
      {"member choice while closing", "PK>7>誰に？", true, 99, 99},
  };
  for (const auto& c : cases) {
    Fresh();
    asked.clear();
    ScriptChoiceHook = nullptr;
    if (c.dialog) AnswerWith(c.answer);
    ScriptFixture script("@2\n" + c.line + ":A8;\n");
    SetParty();
    Game.ScenarioVars[7] = -1;
    Run(2);
    EXPECT_EQ(Game.ScenarioVars[7], c.stored) << c.what;
  }
}

TEST_F(ChoiceTest, AMemberChoiceOffersTheNamesThenCancel) {
  AnswerWith(0);
  ScriptFixture script("@2\nPK>7>誰に？:A8;\n");
  SetParty();
  Run(2);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].title, "誰に？");
  EXPECT_EQ(asked[0].options, (std::vector<std::string>{"アレン", "ミナ", "ゴルド", "キャンセル", "", ""}));
  EXPECT_EQ(Game.ScenarioVars[7], 0);
}

TEST_F(ChoiceTest, AChoiceIntoAVariableOutsideTheRangeIsAScenarioError) {
  for (const char* line : {"LF>1000>1>q>はい>いいえ", "PK>-1>誰に？"}) {
    Fresh();
    asked.clear();
    AnswerWith(0);
    ScriptFixture script(std::string("@2\n") + line + ":A8;\n");
    SetParty();
    Run(2);
    EXPECT_TRUE(asked.empty()) << line;
    ASSERT_EQ(hooks.messages.size(), 1u) << line;
    EXPECT_EQ(ToUtf8(hooks.messages[0]).rfind("シナリオエラー2行(", 0), 0u) << line;
    EXPECT_EQ(Session.QuitRequested, 1) << line;
  }
}

TEST_F(ChoiceTest, NoDialogIsShownWhileClosing) {
  AnswerWith(0);
  Session.QuitRequested = 1;
  EXPECT_EQ(AskScriptChoice("q"_sj, ChoiceOptions{"はい"_sj, "いいえ"_sj}), kChoiceClosing);
  EXPECT_TRUE(asked.empty());
}

}  // namespace
