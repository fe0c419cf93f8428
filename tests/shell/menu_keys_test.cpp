// The menus by keys: the neighbour tables as the idle handler follows them on
// the real panels, the lists' row steps and the system panel's options.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/state.h"
#include "data/session_state.h"
#include "data/text.h"
#include "engine/graphics/graphics_state.h"
#include "engine/graphics/present.h"
#include "engine/input/input_poll.h"
#include "engine/panels/choice_dialog.h"
#include "engine/panels/form_controls.h"
#include "shell/install_ports.h"
#include "engine/panels/panel_state.h"
#include "engine/panels/panel_types.h"
#include "engine/panels/panels.h"
#include "engine/timing/frame_clock.h"
#include "platform/application.h"
#include "platform/input_state.h"
#include "shell/idle_navigation.h"
#include "scenario/field/world_map.h"
#include "shell/main_form.h"
#include "shell/navigation_state.h"
#include "shell/navigation_tables.h"
#include "shell/shell_state.h"
#include "shell/form_fixture.h"
#include "support/headless.h"

namespace {

using plat::ctl::Control;

constexpr int kEnter = 13, kLeft = 37, kUp = 38, kRight = 39, kDown = 40, kPad8 = 104, kPad6 = 102;

class MenuKeysTest : public k3test::FormTest {
 protected:
  void Open(TPanelType type) {
    Control* panel = FindIn(*form, PanelOfType(type));
    ASSERT_NE(panel, nullptr);
    Panels.CurrentPanel = panel;
    OpenPanel(type);
    if (PanelTypeRowOf(type)->opening == PanelOpening::ByCaller) ShowPanel(type);
  }
  void Focus(FormRef control) {
    Control* c = FindIn(*form, control);
    ASSERT_TRUE(c && c->SetFocus()) << control.name << " takes the focus";
  }
};

struct NeighbourCase {
  const char* what;
  TPanelType panel;
  std::vector<FormRef> shown, hidden;
  FormRef from;
  int vk;
  FormRef expect;
};

TEST_F(MenuKeysTest, TheCampMenuAndTheBattleCommandsFollowTheirTables) {
  using namespace fc;
  const TPanelType camp = TPanelType::CampMenu, battle = TPanelType::BattleCommands;
  const NeighbourCase cases[] = {
      {"down the ring", camp, {}, {}, JA, kDown, B8L},
      {"up from the top wraps to the bottom", camp, {}, {}, JA, kPad8, Command1},
      {"down from the bottom wraps to the top", camp, {}, {}, Command1, kDown, JA},
      {"編成 hidden: down from システム skips it", camp, {}, {A4K}, JE, kDown, BER},
      {"編成 shown: down from システム reaches it", camp, {A4K}, {}, JE, kDown, A4K},
      {"編成 hidden: up from おやすみ skips it", camp, {}, {A4K}, BER, kUp, JE},
      {"編成 shown: up from おやすみ reaches it", camp, {A4K}, {}, BER, kUp, A4K},
      {"a key without an entry moves nothing", camp, {}, {}, JA, kRight, JA},
      {"a hidden neighbour leaves the focus where it is", camp, {A4K}, {BER}, A4K, kDown, A4K},
      {"down the commands", battle, {}, {}, QH, kDown, QJ},
      {"up from 戦う wraps to 戻る", battle, {}, {}, QH, kUp, QP},
      {"no 魔竜 and no 食べる: down from 防御 goes to 戻る", battle, {}, {VA, BFC}, QM, kDown, QP},
      {"no 魔竜 and no 食べる: up from 戻る goes to 防御", battle, {}, {VA, BFC}, QP, kUp, QM},
      {"魔竜 shown: down from 防御 reaches it", battle, {VA}, {BFC}, QM, kDown, VA},
      {"no 食べる: down from 魔竜 goes to 戻る", battle, {VA}, {BFC}, VA, kDown, QP},
      {"no 食べる: up from 戻る goes to 魔竜", battle, {VA}, {BFC}, QP, kUp, VA},
      {"both shown: up from 戻る goes to 食べる", battle, {VA, BFC}, {}, QP, kUp, BFC},
      {"戻る hidden: down from 食べる stays", battle, {VA, BFC}, {QP}, BFC, kDown, BFC},
  };
  for (const NeighbourCase& c : cases) {
    Open(c.panel);
    for (FormRef r : c.shown) FindIn(*form, r)->Show();
    for (FormRef r : c.hidden) FindIn(*form, r)->Hide();
    Focus(c.from);
    const int before = elapsed();
    PassWithKey(c.vk);
    EXPECT_EQ(Focused(), c.expect.name) << c.what;
    if (!(c.expect == c.from)) EXPECT_GE(elapsed() - before, 170) << c.what << ": a focus move sets the key rhythm";
    for (FormRef r : c.hidden) FindIn(*form, r)->Show();
    ClosePanel(*Panels.CurrentPanel);
  }
}

// Enter presses the focused button, the cancel key the panel's back button:
// in the page viewer that is one page back, not the end.
TEST_F(MenuKeysTest, ConfirmPressesTheFocusedButtonAndCancelTheBackButton) {
  struct Case {
    TPanelType panel;
    FormRef focus, back;
  };
  const Case cases[] = {{TPanelType::FightRetreat, fc::QD1, fc::QD2},
                        {TPanelType::PageViewer, fc::BFK, fc::BFL},
                        {TPanelType::BattleCommands, fc::QJ, fc::QP}};
  for (const Case& c : cases) {
    std::vector<std::string> clicked;
    for (FormRef r : {c.focus, c.back}) {
      FindIn(*form, r)->OnClick = [&](Control& sender) { clicked.push_back(sender.Name()); };
    }
    Open(c.panel);
    Focus(c.focus);
    PassWithKey(kEnter);
    PassWithKey(27);
    EXPECT_EQ(clicked, (std::vector<std::string>{std::string(c.focus.name), std::string(c.back.name)}))
        << c.focus.name;
    ClosePanel(*Panels.CurrentPanel);
  }
}

// In the magic shop left and right over the list step the casting level
// instead of moving: right in the right column, left in the left one.
TEST_F(MenuKeysTest, MagicListSidesStepTheCastingLevelInTheShop) {
  std::vector<int> steps;
  NavScreens.StepDownCastLevel = [&](int mode) { steps.push_back(mode); };
  Open(TPanelType::MagicList);
  std::vector<std::string> spells;
  for (int i = 0; i < 14; ++i) spells.push_back("spell " + std::to_string(i));
  form->P2.SetItems(spells);
  Focus(fc::P2);
  Panels.ListMode = 11;
  form->P2.SetItemIndex(8);
  PassWithKey(kRight);
  EXPECT_EQ(form->P2.ItemIndex(), 8);
  form->P2.SetItemIndex(2);
  PassWithKey(kLeft);
  EXPECT_EQ(form->P2.ItemIndex(), 2);
  EXPECT_EQ(steps, (std::vector<int>{2, 2}));
  Panels.ListMode = 0;
  form->P2.SetItemIndex(2);
  PassWithKey(kRight);
  EXPECT_EQ(form->P2.ItemIndex(), 9) << "outside the shop right jumps a column (121 / 13 - 2 rows)";
  EXPECT_EQ(steps.size(), 2u);
}

// The magic list as drawn and as stepped by keys agree: every spell of the left
// column steps the shop's level with left, every one of the right column with
// right, and outside the shop right lands on the same drawn row one column on.
TEST_F(MenuKeysTest, MagicListKeysFollowTheDrawnColumns) {
  std::vector<int> steps;
  NavScreens.StepDownCastLevel = [&](int mode) { steps.push_back(mode); };
  Open(TPanelType::MagicList);
  form->P2.SetItems(std::vector<std::string>(14, "spell"));
  Focus(fc::P2);
  const int left_edge = form->P2.ItemRect(0).left;
  for (int i = 0; i < 14; ++i) {
    const bool drawn_left = form->P2.ItemRect(i).left == left_edge;
    Panels.ListMode = 11;
    for (int vk : {kLeft, kRight}) {
      steps.clear();
      form->P2.SetItemIndex(i);
      PassWithKey(vk);
      const bool steps_here = vk == kLeft ? drawn_left : !drawn_left;
      EXPECT_EQ(steps.size(), steps_here ? 1u : 0u) << "row " << i << " key " << vk;
    }
    Panels.ListMode = 0;
    if (!drawn_left) continue;
    form->P2.SetItemIndex(i);
    PassWithKey(kRight);
    const int next = form->P2.ItemIndex();
    EXPECT_NE(form->P2.ItemRect(next).left, left_edge) << "row " << i;
    EXPECT_EQ(form->P2.ItemRect(next).top, form->P2.ItemRect(i).top) << "row " << i;
  }
}

// The choice dialog by keys: the one option painted with the white face is,
// from the opening on and after every move, the option that Enter then takes.
TEST_F(MenuKeysTest, TheChoiceHighlightIsTheOptionEnterTakes) {
  form->InstallIdleHandler();
  Session.InputMode = TInputMode::Field;
  auto highlighted = [&] {
    std::vector<int> out;
    for (int i = 0; i < 3; ++i) {
      const Control& b = *FindIn(*form, fc::kChoiceButtons[size_t(i)]);
      if (Gfx.BackBuffer.Row(b.Top() + 14)[b.Left() + b.Width() - 10] == 0xFFFFFFu) out.push_back(i);
    }
    return out;
  };
  struct Case {
    std::vector<int> keys;
    int answer;
  };
  const Case cases[] = {{{}, 0}, {{kDown}, 1}, {{kDown, kDown}, 2}, {{kDown, kUp}, 0}, {{kUp}, 2}};
  for (const Case& c : cases) {
    std::vector<std::vector<int>> seen;
    const uint32_t base = uint32_t(elapsed());
    uint32_t t = base + 400;
    At(t, [&] { seen.push_back(highlighted()); });
    for (int vk : c.keys) {
      KeyAt(t += 100, vk, true);
      KeyAt(t += 60, vk, false);
      At(t += 300, [&] { seen.push_back(highlighted()); });
    }
    KeyAt(t += 100, kEnter, true);
    KeyAt(t += 60, kEnter, false);
    const int answer = AskChoice("どうする？"_sj, {"北へ"_sj, "南へ"_sj, "戻る"_sj});
    EXPECT_EQ(answer, c.answer) << c.keys.size() << " keys";
    ASSERT_EQ(seen.size(), c.keys.size() + 1);
    EXPECT_EQ(seen.front(), std::vector<int>{0}) << "at the opening";
    EXPECT_EQ(seen.back(), std::vector<int>{answer}) << c.keys.size() << " keys";
  }
}

// The world map: confirm takes the decide button, a direction moves the pick.
TEST_F(MenuKeysTest, TheWorldMapPickByKeys) {
  int decided = 0;
  form->BAH.OnClick = [&](Control&) { ++decided; };
  Session.DestinationPicking = 1;
  WorldMap.PickedPlace = 1;  // the coast: its right link is the castle
  form->BAH.SetTop(406);
  form->BAH.Show();
  PassWithKey(kEnter);
  EXPECT_EQ(decided, 1);
  const int before = elapsed();
  PassWithKey(kRight);
  EXPECT_EQ(WorldMap.PickedPlace, 2);
  EXPECT_GE(elapsed() - before, 130) << "a pick move sets the key rhythm";
  form->BAH.Hide();
  PassWithKey(kEnter);
  EXPECT_EQ(decided, 1);
  EXPECT_TRUE(form->BAH.Visible()) << "without the button confirm picks, which shows the button";
  EXPECT_EQ(WorldMap.PickedPlace, 2);
}

TEST(PartyRing, MembersRingWithTheBackButton) {
  using namespace fc;
  struct Case {
    const char* what;
    FormRef from;
    NavKey key;
    bool healing;
    std::vector<int> shown;
    FormRef expect;
  };
  const NavKey down = NavKey::Down, up = NavKey::Up;
  const Case cases[] = {
      {"down to the next shown member", WA0, down, false, {0, 2, 3}, WA2},
      {"down past the last shown member", WA3, down, false, {0, 2, 3}, B4C},
      {"the back button down to the first shown", B4C, down, false, {1, 2}, WA1},
      {"up to the nearest shown before", WA3, up, false, {0, 2, 3}, WA2},
      {"up from the first member", WA0, up, false, {0, 1}, B4C},
      {"up from a member with none shown before", WA2, up, false, {2, 3}, B4C},
      {"the back button up to the last shown", B4C, up, false, {0, 1, 2}, WA2},
      {"healing: down to the next when shown", WA1, down, true, {0, 1, 2}, WA2},
      {"healing: down to the back button when the next is hidden", WA1, down, true, {0, 1, 3}, B4C},
      {"healing: down from the fifth", WA4, down, true, {0, 1, 2, 3, 4}, B4C},
      {"healing: the back button down to the first", B4C, down, true, {1, 2}, WA0},
      {"healing: up steps by one", WA2, up, true, {0, 2}, WA1},
      {"healing: up from the first", WA0, up, true, {0, 1}, B4C},
      {"healing: the back button up to the last shown", B4C, up, true, {0, 1, 3}, WA3},
      {"healing: the back button up with only the first", B4C, up, true, {0}, WA0},
  };
  for (const Case& c : cases) {
    auto shown = [&](int m) { return std::find(c.shown.begin(), c.shown.end(), m) != c.shown.end(); };
    EXPECT_EQ(PartyRingTarget(c.from, c.key, c.healing, shown).name, c.expect.name) << c.what;
  }
  EXPECT_TRUE(PartyRingTarget(WC, NavKey::Down, false, [](int) { return true; }).empty());
  EXPECT_TRUE(PartyRingTarget(WA0, NavKey::Left, false, [](int) { return true; }).empty());
}

// Every entry names controls of its own panel: a row filed under the wrong
// panel would move the focus off the panel that is open.
TEST_F(MenuKeysTest, EveryNeighbourIsOnItsTablesPanel) {
  for (const NeighbourTable& table : NeighbourTables()) {
    Control* panel = FindIn(*form, table.panel);
    ASSERT_NE(panel, nullptr) << table.panel.name;
    auto on_panel = [&](FormRef r) {
      const Control* c = FindIn(*form, r);
      return c && c->Parent() == panel;
    };
    for (const NeighbourMove& move : table.moves) {
      EXPECT_TRUE(on_panel(move.from)) << move.from.name << " in " << table.panel.name;
      for (FormRef to : move.to) {
        if (!to.empty()) EXPECT_TRUE(on_panel(to)) << to.name << " from " << move.from.name;
      }
    }
  }
}

// A list of four: the ends hold, whichever key pushes past them.
TEST_F(MenuKeysTest, ListSelectionStopsAtItsEnds) {
  Open(TPanelType::SlotList);
  form->A8W.SetItems({"1", "2", "3", "4"});
  int clicks = 0;
  form->A8W.OnClick = [&](Control&) { ++clicks; };
  Focus(fc::A8W);
  ASSERT_EQ(Nav.FocusedList, &form->A8W);
  struct Step {
    int vk, from, expect;
  };
  const Step steps[] = {{kDown, 3, 3}, {kRight, 3, 3}, {kUp, 0, 0}, {kLeft, 0, 0}, {kDown, -1, 0}, {kDown, 2, 3}};
  for (const Step& s : steps) {
    form->A8W.SetItemIndex(s.from);
    PassWithKey(s.vk);
    EXPECT_EQ(form->A8W.ItemIndex(), s.expect) << "key " << s.vk << " from " << s.from;
  }
  EXPECT_EQ(clicks, 2) << "the list's click runs after each change only";
}

// The item list in two columns of five rows (95 / 13 - 2): right and left jump
// a column, and step by one where no column lies beyond.
TEST_F(MenuKeysTest, ListLeftAndRightJumpAColumn) {
  Open(TPanelType::ItemPick);
  std::vector<std::string> items;
  for (int i = 0; i < 12; ++i) items.push_back(std::to_string(i));
  form->B8T.SetItems(items);
  Focus(fc::B8T);
  struct Step {
    int vk, from, expect;
  };
  const Step steps[] = {{kRight, 1, 6}, {kRight, 8, 9}, {kRight, 11, 11}, {kRight, -1, -1},
                        {kLeft, 6, 1},  {kLeft, 3, 2},  {kLeft, 0, 0},    {kUp, 5, 4}};
  for (const Step& s : steps) {
    form->B8T.SetItemIndex(s.from);
    PassWithKey(s.vk);
    EXPECT_EQ(form->B8T.ItemIndex(), s.expect) << "key " << s.vk << " from " << s.from;
  }
}

// The system panel: the options in a column above the buttons, Enter ticks,
// right and left move the walk-wait bar while manual waits are ticked.
TEST_F(MenuKeysTest, TheSystemOptionsByKeys) {
  Open(TPanelType::System);
  Focus(fc::BFD);
  PassWithKey(kDown);
  EXPECT_EQ(Focused(), "A2R");
  EXPECT_EQ(Nav.FocusedOptionName, "A2R");
  for (const char* next : {"BDM", "BFR", "B2X", "BDW"}) {
    PassWithKey(kDown);
    EXPECT_EQ(Focused(), next);
  }
  form->A1B.SetEnabled(true);
  form->A1B.SetPosition(80);
  PassWithKey(kPad6);
  EXPECT_EQ(form->A1B.Position(), 80) << "the bar stays while manual waits are off";
  PassWithKey(kEnter);
  EXPECT_TRUE(form->BDW.Checked());
  PassWithKey(kRight);
  EXPECT_EQ(form->A1B.Position(), 88);
  PassWithKey(kLeft);
  PassWithKey(kLeft);
  EXPECT_EQ(form->A1B.Position(), 72);
  PassWithKey(kDown);
  EXPECT_EQ(Focused(), "BFD") << "below the options, the first button";
  EXPECT_EQ(Nav.FocusedOption, nullptr);
  PassWithKey(kUp);
  EXPECT_EQ(Focused(), "BDW");
}

// A held key moves the focus once per 170 ms pause, never faster.
TEST_F(MenuKeysTest, AHeldKeyRepeatsAtTheFocusRhythm) {
  Open(TPanelType::Title);
  Focus(fc::Command2);
  Hold(kDown, true);
  const int start = elapsed();
  std::vector<std::string> seen;
  while (elapsed() - start < 600) {
    bool done = true;
    form->ApplicationIdle(done);
    if (seen.empty() || seen.back() != Focused()) seen.push_back(Focused());
  }
  Hold(kDown, false);
  // Moves begin at 0, 170, 340 and 510 ms.
  EXPECT_EQ(seen, (std::vector<std::string>{"Command3", "A8L", "BtnScreenChange", "B5Z"}));
}

// With nothing to do a menu pass still takes a frame: the loop polls, it does not spin.
TEST_F(MenuKeysTest, AnIdleMenuPassTakesAFrame) {
  Open(TPanelType::Title);
  Focus(fc::Command2);
  int passes = 0;
  plat::App().on_idle = [&](bool& done) {
    ++passes;
    form->ApplicationIdle(done);
  };
  const int start = elapsed();
  while (elapsed() - start < 160 && passes < 1000) WaitOneMessage();
  EXPECT_LE(passes, 10);
  EXPECT_GE(passes, 9);
}

// Keys for a focused control become flags; other keys, or no such control, stay keys.
TEST_F(MenuKeysTest, ChildKeysBecomeFlagsForTheFocusedControl) {
  struct Case {
    int vk;
    int32_t TInputBlock::*flag;
  };
  const Case cases[] = {{8, &TInputBlock::Cancel},   {27, &TInputBlock::Cancel},  {88, &TInputBlock::Cancel},
                        {96, &TInputBlock::Cancel},  {13, &TInputBlock::Confirm}, {32, &TInputBlock::Confirm},
                        {90, &TInputBlock::Confirm}, {37, &TInputBlock::Left},    {100, &TInputBlock::Left},
                        {38, &TInputBlock::Up},      {104, &TInputBlock::Up},     {39, &TInputBlock::Right},
                        {102, &TInputBlock::Right},  {40, &TInputBlock::Down},    {98, &TInputBlock::Down}};
  Open(TPanelType::SlotList);
  Focus(fc::A8W);
  for (const Case& c : cases) {
    ClearInputState();
    EXPECT_EQ(form->CMChildKey(c.vk), 1) << c.vk;
    EXPECT_EQ(Inputs.InputBlock.*c.flag, 1) << c.vk;
  }
  ClearInputState();
  EXPECT_EQ(form->CMChildKey('A'), 0);
  form->FocusControl(nullptr);
  EXPECT_EQ(form->CMChildKey(13), 0) << "the form itself keeps its keys";
  EXPECT_EQ(Inputs.InputBlock.Confirm, 0);
}

// The battle's area cursor: a cell per key inside the grid, none past its edge;
// cancel puts it off the grid, confirm takes the cell.
TEST_F(MenuKeysTest, TheTargetCursorMovesByCellsInsideTheGrid) {
  Battle.TargetCursorActive = 1;
  Battle.TargetingMode = 1;
  struct Step {
    int vk, x, y, expect_x, expect_y;
  };
  const Step steps[] = {{kRight, 0, 0, 40, 0}, {kLeft, 0, 80, 0, 80},   {kUp, 120, 0, 120, 0},
                        {kDown, 560, 400, 560, 400}, {kDown, 560, 360, 560, 400}, {kRight, 560, 40, 560, 40}};
  for (const Step& s : steps) {
    Battle.TargetX = s.x;
    Battle.TargetY = s.y;
    Session.MenuResult = 0;
    PassWithKey(s.vk);
    EXPECT_EQ(Battle.TargetX, s.expect_x) << s.vk << " from " << s.x << "," << s.y;
    EXPECT_EQ(Battle.TargetY, s.expect_y) << s.vk << " from " << s.x << "," << s.y;
    EXPECT_EQ(Battle.TargetingStep, 0);
    EXPECT_EQ(Session.MenuResult, 0);
  }
  PassWithKey(kEnter);
  EXPECT_EQ(Session.MenuResult, 1);
  EXPECT_EQ(Battle.TargetingMode, 2);
  Session.MenuResult = 0;
  PassWithKey(27);
  EXPECT_EQ(Battle.TargetX, 999);
  EXPECT_EQ(Battle.TargetY, 999);
  EXPECT_EQ(form->BDL.Left(), 999);
  EXPECT_EQ(Session.MenuResult, 1);
}

// A held left button over an option's label ticks it; over an equipment tab
// or a party member's label it focuses and presses the control.
TEST_F(MenuKeysTest, TheHeldLeftButtonActsOnLabels) {
  auto press_at = [&](int x, int y) {
    plat::Event e;
    e.type = plat::EventType::MouseDown;
    e.button = plat::MouseButton::Left;
    e.x = x;
    e.y = y;
    plat::Input().Apply(e);
    bool done = true;
    form->ApplicationIdle(done);
    e.type = plat::EventType::MouseUp;
    plat::Input().Apply(e);
  };
  Open(TPanelType::System);
  Focus(fc::BFD);
  press_at(form->BDN.Left() + 5, form->BDN.Top() + 5);
  EXPECT_TRUE(form->BDM.Checked());
  EXPECT_EQ(Nav.FocusedOptionName, "BDM");
  press_at(form->BDN.Left() + 5, form->BDN.Top() + 5);
  EXPECT_FALSE(form->BDM.Checked()) << "the focused option's label ticks it off again";
  press_at(form->BDN.Left(), form->BDN.Top() + 5);
  EXPECT_FALSE(form->BDM.Checked()) << "the label's left edge is outside";
  ClosePanel(form->B3W);

  int tab_clicks = 0;
  form->B8N2.OnClick = [&](Control&) { ++tab_clicks; };
  Open(TPanelType::Equipment);
  Focus(fc::B8U);
  press_at(64 * 2 + 40, 20);
  EXPECT_EQ(Focused(), "B8N2");
  EXPECT_GE(tab_clicks, 1);
  ClosePanel(form->B8M);

  int member_clicks = 0;
  form->WA3.OnClick = [&](Control&) { ++member_clicks; };
  Open(TPanelType::Party);
  Focus(fc::B4C);
  press_at(form->B4B3.Left() + 10, form->B4B3.Top() + 6);
  EXPECT_EQ(Focused(), "WA3");
  EXPECT_EQ(member_clicks, 1);
}

}  // namespace
