// The help and artwork viewer on the real form, its pages run by the
// sub-scenario runner from a fixture script.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "data/scenario_vars.h"
#include "data/session_state.h"
#include "data/state.h"
#include "data/text.h"
#include "engine/graphics/graphics_state.h"
#include "engine/panels/panel_fixture.h"
#include "engine/panels/panels.h"
#include "engine/ports.h"
#include "platform/clipboard.h"
#include "scenario/record_store.h"
#include "scenario/state.h"
#include "shell/install_ports.h"
#include "shell/menus/help_viewer.h"
#include "shell/shell_state.h"
#include "support/player.h"
#include "support/script_fixture.h"

namespace {

using k3test::ScriptFixture;

// Every page notes its record in slot 900 before it waits.
constexpr const char* kPages =
    "!runner sub\n"
    "@2373\nAP>900>2373:NC;\n@2375\nAP>900>2375:NC;\n@2377\nAP>900>2377:NC;\n@2379\nAP>900>2379:NC;\n"
    "@2381\nAP>900>2381:NC;\n@2387\nAP>900>2387:NC;\n"
    "@1877\nAP>900>1877:NK>HELP001:NC;\n@1878\nAP>900>1878:NK>HELP002:NC;\n";

// The viewer's buttons by name, pressed as the player would.
enum class Press { Next, Back, End };

class HelpViewerTest : public k3test::PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    Form1 = form.get();
    InstallAllPorts();
    player_ = std::make_unique<k3test::ScriptedPlayer>(backend());
    // While a page waits, the next queued button; anything else is the player's.
    auto players_turn = backend().on_starve;
    backend().on_starve = [this, players_turn](plat::HeadlessBackend& b) {
      if (Scenario.ViewerWaiting == 1 && !presses_.empty()) {
        shown_.push_back(Game.ScenarioVars[900]);
        const Press p = presses_.front();
        presses_.pop_front();
        k3test::ClickControl(b, p == Press::Next ? Form1->BFK : p == Press::Back ? Form1->BFL : Form1->BFM);
        return;
      }
      if (players_turn) players_turn(b);
    };
  }
  void TearDown() override {
    player_.reset();
    Form1 = nullptr;
    PanelTest::TearDown();
  }
  k3test::ScriptedPlayer& player() { return *player_; }
  void Presses(std::initializer_list<Press> presses) { presses_.assign(presses); }
  std::vector<int> shown_;  // the page each press was made on
  std::deque<Press> presses_;

 private:
  std::unique_ptr<k3test::ScriptedPlayer> player_;
};

TEST_F(HelpViewerTest, AGalleryTurnsItsPagesAndEndsAtEitherEnd) {
  using P = Press;
  struct Case {
    std::string name;
    std::vector<Press> presses;
    std::vector<int> shown;
  };
  const std::vector<Case> cases = {
      {"back on the first page ends it", {P::Back}, {2373}},
      {"next on the last page ends it", {P::Next, P::Next, P::Next, P::Next}, {2373, 2375, 2377, 2379}},
      {"back turns back", {P::Next, P::Back, P::Back}, {2373, 2375, 2373}},
      {"end on any page", {P::Next, P::End}, {2373, 2375}},
  };
  for (const Case& c : cases) {
    ScriptFixture script(kPages);
    shown_.clear();
    player().Clear();
    presses_ = {c.presses.begin(), c.presses.end()};
    player().AnswerNextChoice(0);  // 設定資料１
    player().AnswerNextChoice(4);  // 戻る: the menu is asked again after the gallery
    A8LClick();
    EXPECT_EQ(shown_, c.shown) << c.name;
    EXPECT_TRUE(presses_.empty()) << c.name;
    ASSERT_EQ(player().asked().size(), 2u) << c.name << ": back at the menu";
    EXPECT_EQ(player().asked()[1].options[4], "戻る") << c.name;
    EXPECT_FALSE(Form1->BFJ.Visible()) << c.name;
    EXPECT_TRUE(Form1->B3P.Visible()) << c.name << ": the title is back";
    EXPECT_EQ(Session.QuitRequested, 0) << c.name;
    ClosePanel(Form1->B3P);
  }
}

TEST_F(HelpViewerTest, APageThatIsNoSubScenarioShowsTheErrorAndReturnsToTheMenu) {
  ScriptFixture script(kPages);
  WriteDataRecord(2387, "A9>PART01:NC;");  // an event script's command on a page
  presses_ = {Press::Next};
  backend().QueueAnswer(0);
  player().AnswerNextChoice(1);  // 設定資料２: 2381, then the broken 2387
  player().AnswerNextChoice(4);
  A8LClick();
  ASSERT_EQ(backend().message_boxes().size(), 1u);
  EXPECT_EQ(ToUtf8(backend().message_boxes()[0].text), "SUBシナリオエラー2387行に、「A9」です。\rゲームを終了します。");
  EXPECT_EQ(Session.QuitRequested, 0);
  EXPECT_EQ(player().asked().size(), 2u);
  EXPECT_FALSE(Form1->BFJ.Visible());
}

TEST_F(HelpViewerTest, TheBuiltInHelpShowsItsTextPages) {
  ScriptFixture script(kPages);
  Presses({Press::Next, Press::End});
  player().AnswerNextChoice(3);  // 翠３ヘルプ
  player().AnswerNextChoice(0);  // ゲームの説明
  player().AnswerNextChoice(4);  // 戻る (the topics)
  player().AnswerNextChoice(4);  // 戻る (the menu)
  A8LClick();
  EXPECT_EQ(shown_, (std::vector<int>{1877, 1878}));
  ASSERT_GE(player().asked().size(), 2u);
  EXPECT_EQ(player().asked()[1].title, "翠の旅団記３ - 内蔵Help");
  // The second page's text went into the page text.
  EXPECT_NE(Form1->BFP.PlainText().find(ToGameText("操作方法")), std::string::npos);
}

TEST_F(HelpViewerTest, TheExternalHelpIsAPageInFullScreenAndTheDesktopsOtherwise) {
  ScriptFixture script(kPages);
  Gfx.FullScreen = 1;
  Presses({Press::Next});  // a story-opened page: next ends it
  for (int answer : {3, 3, 4, 4}) player().AnswerNextChoice(answer);
  A8LClick();
  EXPECT_EQ(shown_.size(), 1u) << "record 1896 waited once";
  EXPECT_EQ(Scenario.ViewerFromScript, 1);
  EXPECT_EQ(player().asked().size(), 4u) << "next went back to the topics";

  // In the window there is no page in the game folder: the bar says so.
  Gfx.FullScreen = 0;
  player().Clear();
  shown_.clear();
  for (int answer : {3, 3, 4, 4}) player().AnswerNextChoice(answer);
  A8LClick();
  EXPECT_TRUE(shown_.empty());
  EXPECT_EQ(player().asked().size(), 4u);
  EXPECT_EQ(Session.QuitRequested, 0);
}

TEST_F(HelpViewerTest, FromTheSystemPanelAndBackTheFieldIsRestored) {
  ScriptFixture script(kPages);
  k3test::PaintStripes(Gfx.FieldFrame, 31);
  player().AnswerNextChoice(4);
  A9MClick();
  EXPECT_EQ(Game.ScenarioVars[sv::ViewerFromSystem], 1);
  EXPECT_EQ(Shell.ViewerOpenedFromSystem, 0);
  EXPECT_FALSE(Form1->B3P.Visible()) << "not the title";
  // The field is back above the status bar.
  for (int y : {0, 100, 250}) {
    for (int x : {0, 333, 599}) EXPECT_EQ(Gfx.BackBuffer.Row(y)[x], Gfx.FieldFrame.Row(y)[x]) << x << "," << y;
  }
}

TEST_F(HelpViewerTest, TheCopyEntryWaitsForASelection) {
  plat::ctl::RichEdit& page = Form1->BFP;
  Form1->BFJ.Show();
  page.Show();
  page.LoadRtf("{\\rtf1 Hello page\\par second line\\par}");
  std::vector<bool> copy_enabled;
  auto schedule = [this](plat::EventType type, int vk, int x = 0, int y = 0) {
    plat::Event e;
    e.type = type;
    e.time = backend().Now();
    e.vk = vk;
    e.x = x;
    e.y = y;
    e.button = plat::MouseButton::Right;
    backend().Schedule(e);
  };
  backend().on_starve = [&](plat::HeadlessBackend&) {
    if (!PageTextMenu().Up()) return schedule(plat::EventType::Quit, 0);
    copy_enabled.push_back(PageTextMenu().Items()[0]->Enabled());
    // Down and Enter pick the first entry that can be picked.
    for (int vk : {40, 13}) {
      schedule(plat::EventType::KeyDown, vk);
      schedule(plat::EventType::KeyUp, vk);
    }
  };
  const plat::ctl::Rect r = page.FormRect();
  auto right_click = [&] {
    schedule(plat::EventType::MouseDown, 0, r.left + 20, r.top + 10);
    schedule(plat::EventType::MouseUp, 0, r.left + 20, r.top + 10);
    plat::App().ProcessMessages();
  };
  right_click();  // nothing selected: copy is off, so the keys pick "全て選択"
  ASSERT_EQ(copy_enabled.size(), 1u);
  EXPECT_FALSE(copy_enabled[0]);
  EXPECT_EQ(page.SelectedText(), page.PlainText());
  EXPECT_FALSE(PageTextMenu().Items()[1]->Enabled()) << "everything is selected already";
  right_click();  // now the keys reach "ｺﾋﾟｰ(&C)"
  ASSERT_EQ(copy_enabled.size(), 2u);
  EXPECT_TRUE(copy_enabled[1]);
  EXPECT_EQ(plat::ClipboardUtf8(), "Hello page\r\nsecond line");
}

}  // namespace
