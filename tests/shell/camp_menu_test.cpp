// The camp menu on the real form: its buttons, the load list it opens and the
// list's own buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>

#include "data/saves/save_state.h"
#include "data/session_state.h"
#include "engine/panels/panel_fixture.h"
#include "data/text.h"
#include "engine/graphics/graphics_state.h"
#include "engine/panels/panels.h"
#include "engine/panels/slot_panel.h"
#include "engine/text/text_state.h"
#include "scenario/field/camp_menu.h"

namespace {

class CampMenuTest : public k3test::PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    Session.InputMode = TInputMode::Menu;
  }
  // Presses and releases the left button at a point of the form, `ms` after the start.
  void PressAt(uint32_t ms, int x, int y) {
    for (plat::EventType type : {plat::EventType::MouseDown, plat::EventType::MouseUp}) {
      plat::Event e;
      e.type = type;
      e.x = x;
      e.y = y;
      backend().ScheduleAfterStart(ms + (type == plat::EventType::MouseUp ? 20 : 0), e);
    }
  }
  // Where a row of the save list stands on the form.
  std::pair<int, int> RowOnForm(int row) {
    const plat::ctl::Rect list = form->A8W.FormRect();
    const plat::ctl::Rect item = form->A8W.ItemRect(row);
    return {list.left + item.left + 20, list.top + item.top + item.height / 2};
  }
};

TEST_F(CampMenuTest, BackFromTheLoadListBringsTheMenuAgain) {
  bool list_up = false, menu_again = false;
  ClickAt(100, form->A4P);
  backend().ScheduleAction(start_time_ + 400, [&] { list_up = form->B3U.Visible() && !form->B3V.Visible(); });
  ClickAt(450, form->V1);
  backend().ScheduleAction(start_time_ + 800, [&] {
    menu_again = form->B3V.Visible() && !form->B3U.Visible() && Session.CampMenuOpen == 1;
  });
  ClickAt(850, form->Command1);
  RunCampMenu();
  EXPECT_TRUE(list_up);
  EXPECT_TRUE(menu_again) << "the menu is up again after the list's back";
  EXPECT_FALSE(form->B3V.Visible());
  EXPECT_EQ(Session.InputMode, TInputMode::Field);
  EXPECT_EQ(Saves.LoadFromMenu, 0);
}

TEST_F(CampMenuTest, NothingWhileADestinationIsPickedOrMenusLackTheInput) {
  for (auto [picking, mode] : {std::pair{1, TInputMode::Menu}, std::pair{0, TInputMode::Field}}) {
    Session.DestinationPicking = picking;
    Session.InputMode = mode;
    RunCampMenu();  // would wait for a button otherwise
    EXPECT_FALSE(form->B3V.Visible());
    EXPECT_EQ(Session.CampMenuBusy, 0);
    EXPECT_EQ(Session.InputMode, mode);
  }
}

SaveSlotList Lines() {
  SaveSlotList list;
  for (int i = 0; i < kSaveSlotCount; ++i) list.Lines[size_t(i)] = "File " + std::to_string(i + 1);
  list.Selected = -1;
  return list;
}

// A double click on a row is the button's click; a single click only
// chooses, and the button without a chosen row does nothing.
TEST_F(CampMenuTest, ADoubleClickOnARowActsLikeTheButton) {
  struct Case {
    const char* name;
    bool double_click;
    int expected;
  };
  for (const Case c : {Case{"double click", true, 4}, Case{"single click", false, 999}}) {
    Saves.LastSaveListSlot = 0;
    const uint32_t t = uint32_t(elapsed());
    ClickAt(t + 200, form->A9N);  // no row chosen yet
    backend().ScheduleAction(start_time_ + t + 300, [&, t] {
      const auto [x, y] = RowOnForm(3);
      PressAt(t + 310, x, y);
      if (c.double_click) PressAt(t + 400, x, y);
    });
    ClickAt(t + 1000, form->V1);
    EXPECT_EQ(RunSlotPanel(SlotPanelUse::Load, Lines()), c.expected) << c.name;
    EXPECT_EQ(Saves.LastSaveListSlot, c.double_click ? 3 : 0) << c.name;
  }
}

}  // namespace

bool SamePicture(const plat::Bitmap& a, const plat::Bitmap& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
  for (int y = 0; y < a.Height(); ++y) {
    if (!std::equal(a.Row(y), a.Row(y) + a.Width(), b.Row(y))) return false;
  }
  return true;
}

// The screen view over the fight-or-retreat panel: the first right click
// hides it and gives back exactly the picture it covered, with the hint on the
// message bar; the second brings it back. Unarmed, a right click does nothing.
TEST_F(CampMenuTest, TheScreenViewHidesThePanelAndBringsItBack) {
  Form1 = form.get();
  const plat::Bitmap field = Gfx.BackBuffer;
  Panels.CurrentPanel = &form->B4D;
  OpenPanel(TPanelType::FightRetreat);
  const plat::Bitmap with_panel = Gfx.BackBuffer;
  ASSERT_FALSE(SamePicture(with_panel, field));

  ToggleScreenView();
  EXPECT_TRUE(form->B4D.Visible()) << "not armed: nothing happens";

  Session.ScreenViewState = 1;
  form->FormMouseDown(plat::MouseButton::Right, 0, 300, 220);
  EXPECT_FALSE(form->B4D.Visible());
  EXPECT_EQ(Session.ScreenViewState, 2);
  EXPECT_TRUE(SamePicture(Gfx.BackBuffer, field)) << "the picture behind the panel, exactly";
  EXPECT_EQ(Texts.MessageLineText, "画面　右クリックでウィンドウ復帰します。"_sj);

  form->FormMouseDown(plat::MouseButton::Right, 0, 300, 220);
  EXPECT_TRUE(form->B4D.Visible());
  EXPECT_EQ(Session.ScreenViewState, 1);
  EXPECT_EQ(Texts.MessageLineText, "");
  EXPECT_EQ(Session.ViewToggleBusy, 0);
  Form1 = nullptr;
}

// Over the choice dialog the second right click closes the choice by force.
TEST_F(CampMenuTest, TheScreenViewEndsAWaitingChoice) {
  Panels.CurrentPanel = &form->BEM;
  OpenPanel(TPanelType::Choice);
  Session.ScreenViewState = 1;
  Session.MenuResult = 0;
  ToggleScreenView();
  ToggleScreenView();
  EXPECT_EQ(Session.MenuResult, 99);
  EXPECT_EQ(form->BEN.Tag(), 99);
  EXPECT_EQ(Session.ScreenViewState, 1);
}
