#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/controls/controls_support.h"
#include "platform/controls/surface.h"

namespace {

using ::testing::ElementsAre;
using namespace plat::ctl;

std::vector<std::string> Lines(int n) {
  std::vector<std::string> items;
  for (int i = 0; i < n; ++i) items.push_back("item " + std::to_string(i));
  return items;
}

class ListBoxTest : public k3test::FormTest {
 protected:
  void SetUp() override {
    FormTest::SetUp();
    // Five rows of 13 pixels inside the two-pixel border.
    list.SetBounds(100, 100, 200, 13 * 5 + 4);
    list.SetParent(&form);
    list.SetItems(Lines(30));
    Watch(list);
  }
  // The form point over row `row` of the view.
  int RowY(int row) const { return 100 + 2 + row * 13 + 6; }
  ListBox list{"A8W"};
};

TEST_F(ListBoxTest, SettingItemIndexInCodeRunsNoClick) {
  list.SetItemIndex(3);
  list.SetItemIndex(-1);
  list.SetItemIndex(12);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(list.ItemIndex(), 12);
  list.SetItemIndex(30);  // past the end: none
  EXPECT_EQ(list.ItemIndex(), -1);
  list.SetItemIndex(-5);
  EXPECT_EQ(list.ItemIndex(), -1);
  EXPECT_TRUE(log.empty());
}

TEST_F(ListBoxTest, APressOnAnItemChoosesItAfterTheEnter) {
  ClickAt(150, RowY(2));
  // The click comes with the press, after the enter and before the down event.
  EXPECT_THAT(log, ElementsAre("A8W.enter", "A8W.click", "A8W.down 50,34", "A8W.up 50,34"));
  log.clear();
  int seen = -2;
  list.OnClick = [&](Control&) { seen = list.ItemIndex(); };
  ClickAt(150, RowY(4));
  EXPECT_EQ(seen, 4);
  // The same item again is another click.
  seen = -2;
  ClickAt(150, RowY(4));
  EXPECT_EQ(seen, 4);
}

TEST_F(ListBoxTest, AClickBelowTheItemsChoosesNothing) {
  list.SetItems(Lines(2));
  list.SetItemIndex(1);
  int clicks = 0;
  list.OnClick = [&](Control&) { ++clicks; };
  ClickAt(150, RowY(3));
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(list.ItemIndex(), 1);
}

TEST_F(ListBoxTest, DraggingChoosesEachItemPassed) {
  std::vector<int> chosen;
  list.OnClick = [&](Control&) { chosen.push_back(list.ItemIndex()); };
  Down(150, RowY(0));
  Move(150, RowY(1));
  Move(150, RowY(1) + 2);
  Move(150, RowY(3));
  Up(150, RowY(3));
  EXPECT_THAT(chosen, ElementsAre(0, 1, 3));
}

TEST_F(ListBoxTest, ChoosingInCodeScrollsTheItemIntoView) {
  ASSERT_TRUE(list.HasScrollBar());
  list.SetItemIndex(20);
  EXPECT_EQ(list.TopIndex(), 16);
  list.SetItemIndex(2);
  EXPECT_EQ(list.TopIndex(), 2);
  list.SetTopIndex(100);
  EXPECT_EQ(list.TopIndex(), 25);  // the last page stays full
  // A press on the view now chooses by the scrolled rows.
  ClickAt(150, RowY(0));
  EXPECT_EQ(list.ItemIndex(), 25);
}

TEST_F(ListBoxTest, TheBarArrowsScrollByARow) {
  const int bar_x = 100 + 200 - 2 - 8;
  ClickAt(bar_x, 100 + 2 + 13 * 5 - 4);  // the lower arrow
  EXPECT_EQ(list.TopIndex(), 1);
  ClickAt(bar_x, 100 + 4);  // the upper arrow
  EXPECT_EQ(list.TopIndex(), 0);
  EXPECT_EQ(list.ItemIndex(), -1);
}

TEST_F(ListBoxTest, ColumnsFillTopToBottomThenAcross) {
  list.SetItems(Lines(10));
  // Four rows would hold eight: ten need the bar, which leaves three rows.
  list.SetHeight(3 * 13 + 4 + 16);
  list.SetColumns(2);  // 100 pixels a column
  ASSERT_EQ(list.RowsPerColumn(), 3);
  EXPECT_EQ(list.ItemAt(2 + 5, 2 + 1), 0);
  EXPECT_EQ(list.ItemAt(2 + 5, 2 + 13 * 2 + 1), 2);
  EXPECT_EQ(list.ItemAt(2 + 100 + 5, 2 + 1), 3);
  EXPECT_EQ(list.ItemAt(2 + 5, 2 + 13 * 3 + 1), -1);  // the bar
  list.SetItemIndex(7);  // in the third column: scrolls a column on
  EXPECT_EQ(list.TopIndex(), 3);
  EXPECT_EQ(list.ItemAt(2 + 100 + 5, 2 + 13 + 1), 7);
}

TEST_F(ListBoxTest, ARowLimitStartsTheNextColumnEarlyAndBelowIsNoItem) {
  // Room for nine rows a column; the limit keeps them to seven, so fourteen
  // fit in two columns without a bar.
  list.SetItems(Lines(14));
  list.SetHeight(121);
  list.SetColumns(2);
  list.SetRowLimit(7);
  ASSERT_EQ(list.RowsPerColumn(), 7);
  EXPECT_FALSE(list.HasScrollBar());
  EXPECT_EQ(list.ItemAt(2 + 5, 2 + 13 * 6 + 1), 6);
  EXPECT_EQ(list.ItemAt(2 + 5, 2 + 13 * 7 + 1), -1);  // under the last row
  EXPECT_EQ(list.ItemAt(2 + 98 + 5, 2 + 1), 7);
  EXPECT_EQ(list.ItemRect(13).top, 2 + 13 * 6);
  list.SetItemIndex(13);  // in view already: nothing scrolls
  EXPECT_EQ(list.TopIndex(), 0);
  list.SetRowLimit(0);  // as many as fit again
  EXPECT_EQ(list.RowsPerColumn(), 9);
}

TEST_F(ListBoxTest, DeletingKeepsTheChoiceOnItsItem) {
  list.SetItemIndex(5);
  list.Delete(2);
  EXPECT_EQ(list.ItemIndex(), 4);
  list.Delete(4);
  EXPECT_EQ(list.ItemIndex(), -1);
  list.Insert(0, "new");
  EXPECT_EQ(list.Item(0), "new");
}

class WidgetTest : public k3test::FormTest {};

TEST_F(WidgetTest, ACheckBoxClicksWheneverCheckedChanges) {
  CheckBox box{"CheckBox1"};
  box.SetBounds(10, 10, 120, 17);
  box.SetParent(&form);
  std::vector<bool> seen;
  box.OnClick = [&](Control&) { seen.push_back(box.Checked()); };
  box.SetChecked(true);
  box.SetChecked(true);  // no change, no click
  ClickAt(15, 15);
  ClickAt(15, 15);
  box.SetChecked(false);
  EXPECT_THAT(seen, ElementsAre(true, false, true, false));
}

TEST_F(WidgetTest, AScrollBarReportsEveryChangeOfPosition) {
  ScrollBar bar{"A1B"};
  bar.SetBounds(10, 10, 200, 16);
  bar.SetParent(&form);
  bar.SetParams(5, 0, 20);
  bar.SetLargeChange(5);
  std::vector<int> seen;
  bar.OnChange = [&](Control&) { seen.push_back(bar.Position()); };
  bar.SetPosition(7);
  bar.SetPosition(7);
  bar.SetPosition(99);   // clamped to the end
  ClickAt(12, 15);       // the left arrow: one step back
  ClickAt(198 + 10, 15); // the right arrow: at the end already
  bar.SetParams(20, 0, 10);  // a shorter range moves the position
  EXPECT_THAT(seen, ElementsAre(7, 20, 19, 20, 10));
  ClickAt(30, 15);  // the track before the thumb: a page back
  EXPECT_EQ(bar.Position(), 5);
}

TEST_F(WidgetTest, ARadioGroupClicksWhenItsItemChanges) {
  RadioGroup group{"RadioGroup1"};
  group.SetBounds(10, 10, 200, 60);
  group.SetParent(&form);
  group.SetItems({"a", "b"});
  std::vector<int> seen;
  group.OnClick = [&](Control&) { seen.push_back(group.ItemIndex()); };
  group.SetItemIndex(1);
  group.SetItemIndex(1);
  const Rect first = group.ItemRect(0);
  ClickAt(10 + first.left + 4, 10 + first.top + first.height / 2);
  group.SetItemIndex(7);  // out of range: none
  EXPECT_THAT(seen, ElementsAre(1, 0, -1));
}

TEST_F(WidgetTest, ATimerOnTheFormTicksThroughTheLoop) {
  Timer a2m{"A2M"};
  form.Register(a2m);
  a2m.SetInterval(40);
  int ticks = 0;
  a2m.OnTimer = [&](Timer& t) { ticks += t.Name() == "A2M"; };
  a2m.SetEnabled(true);
  for (int i = 0; i < 5; ++i) {
    backend().Advance(40);
    plat::App().ProcessMessages();
  }
  EXPECT_EQ(ticks, 5);
  EXPECT_EQ(form.Find<Timer>("A2M"), &a2m);
}

TEST_F(WidgetTest, ComponentsAreFoundByNameWhileTheyLive) {
  Button b{"B6D"};
  form.Register(b);
  EXPECT_EQ(form.Find<Button>("B6D"), &b);
  EXPECT_EQ(form.Find<ListBox>("B6D"), nullptr);
  {
    Label gone{"Label5"};
    form.Register(gone);
    EXPECT_NE(form.FindComponent("Label5"), nullptr);
  }
  EXPECT_EQ(form.FindComponent("Label5"), nullptr);
}

// Reading "the form" back gives what is on screen: the game's picture with
// the windowed controls over it, while the canvas itself stays the game's.
TEST_F(WidgetTest, TheCompositeHoldsTheControlsOverTheCanvas) {
  plat::Bitmap& canvas = form.Canvas();
  for (int y = 0; y < canvas.Height(); ++y) {
    for (int x = 0; x < canvas.Width(); ++x) canvas.Row(y)[x] = uint32_t(x * 7 + y * 13) & 0xFFFFFF;
  }
  Panel panel{"Panel1"};
  panel.SetBounds(200, 100, 50, 40);
  panel.SetBevelOuter(Bevel::None);
  panel.SetColor(Rgb(1, 2, 3));
  panel.SetParent(&form);
  const plat::Bitmap& shown = form.Composite();
  EXPECT_EQ(shown.Row(120)[220], PixelOf(Rgb(1, 2, 3)));
  EXPECT_EQ(shown.Row(99)[220], canvas.Row(99)[220]);
  EXPECT_EQ(shown.Row(120)[250], canvas.Row(120)[250]);
  EXPECT_EQ(canvas.Row(120)[220], uint32_t(220 * 7 + 120 * 13) & 0xFFFFFF);
  panel.Hide();
  EXPECT_EQ(form.Composite().Row(120)[220], canvas.Row(120)[220]);
}

// A control change is shown at the next paint, once, without redrawing the
// game's picture; the window's own repaint asks the game to redraw.
TEST_F(WidgetTest, ControlChangesPresentOnceAtThePaintStep) {
  int game_paints = 0;
  form.OnPaint = [&] {
    ++game_paints;
    form.Present();
  };
  plat::App().ProcessMessages();
  backend().ClearPresents();
  game_paints = 0;
  Button b{"Command2"};
  b.SetBounds(8, 8, 137, 25);
  b.SetParent(&form);
  b.SetCaption("x");
  b.SetLeft(9);
  plat::App().ProcessMessages();
  EXPECT_EQ(backend().presents().size(), 1u);
  EXPECT_EQ(game_paints, 0);
  form.InvalidateForm();
  plat::App().ProcessMessages();
  EXPECT_EQ(backend().presents().size(), 2u);
  EXPECT_EQ(game_paints, 1);
}

TEST_F(WidgetTest, AShapeDrawsItsPenInsideItsRectangle) {
  Shape bdl{"BDL"};
  bdl.SetBounds(40, 40, 40, 40);
  bdl.SetPen({Rgb(0, 255, 255), 1, PenStyle::Solid});
  bdl.SetBrush({0, BrushStyle::Clear});
  bdl.SetParent(&form);
  form.Canvas().Row(60)[60] = 0x123456;
  const plat::Bitmap& shown = form.Composite();
  EXPECT_EQ(shown.Row(40)[40], 0x00FFFFu);
  EXPECT_EQ(shown.Row(79)[79], 0x00FFFFu);
  EXPECT_EQ(shown.Row(80)[80], 0u);
  EXPECT_EQ(shown.Row(60)[60], 0x123456u);
}

TEST_F(WidgetTest, ATransparentImageLeavesOutItsBottomLeftColour) {
  Image cursor{"B5H"};
  plat::Bitmap pic(2, 2);
  pic.Row(0)[0] = 0xFF0000;
  pic.Row(0)[1] = 0x00FF00;
  pic.Row(1)[0] = 0x0000FF;  // the transparent colour
  pic.Row(1)[1] = 0x0000FF;
  cursor.SetPicture(pic);
  cursor.SetBounds(10, 10, 32, 32);
  cursor.SetTransparent(true);
  cursor.SetParent(&form);
  form.Canvas().Row(11)[11] = 0x777777;
  const plat::Bitmap& shown = form.Composite();
  EXPECT_EQ(shown.Row(10)[10], 0xFF0000u);
  EXPECT_EQ(shown.Row(10)[11], 0x00FF00u);
  EXPECT_EQ(shown.Row(11)[11], 0x777777u);
}

}  // namespace
