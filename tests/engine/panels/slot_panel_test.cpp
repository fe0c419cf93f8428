/*
 * Runs the save-slot panel to its end and checks the number it returns. RunSlotPanel returns only
 * once it has an answer, so clicks, looks at the form and the quit are scheduled before the call.
 * The button handlers pass the answer through Session.MenuResult.
 */
#include "data/session_state.h"
#include "engine/panels/slot_panel.h"

#include <gtest/gtest.h>

#include "data/text.h"
#include "engine/panels/panel_fixture.h"
#include "engine/graphics/pixel_fixtures.h"

namespace {

using k3pix::SamePixels;

class SlotPanelTest : public k3test::PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    // The list's buttons as the camp-menu screens make them: the chosen row + 1, or 999.
    form->A9N.OnClick = [this](plat::ctl::Control&) {
      // With no row chosen the index is negative and MenuResult stays as it was. Row 6 gives 7.
      if (form->A8W.ItemIndex() >= 0) Session.MenuResult = form->A8W.ItemIndex() + 1;
    };
    form->V1.OnClick = [](plat::ctl::Control&) { Session.MenuResult = 999; };
    for (int i = 0; i < kSaveSlotCount; ++i) list.Lines[size_t(i)] = "File " + std::to_string(i + 1);
  }
  SaveSlotList list;
};

TEST_F(SlotPanelTest, TheChosenRowComesBackAsItsSlot) {
  list.Selected = 6;
  bool shown_as_listed = false;
  // Looks at 100 ms, while the panel is up and before the click at 200 ms ends it.
  backend().ScheduleAction(start_time_ + 100, [&] {
    shown_as_listed = form->B3U.Visible() && form->A8W.Count() == 99 && form->A8W.ItemIndex() == 6 &&
                      form->A8W.Item(98) == "File 99" && form->A8W.Focused();
  });
  ClickAt(200, form->A9N);
  const plat::Bitmap screen = Gfx.BackBuffer;
  EXPECT_EQ(RunSlotPanel(SlotPanelUse::Save, list), 7);
  EXPECT_TRUE(shown_as_listed);
  EXPECT_FALSE(form->B3U.Visible());
  EXPECT_TRUE(SamePixels(Gfx.BackBuffer, screen));
}

TEST_F(SlotPanelTest, BackIs999AndALoadKeepsWhatTheWindowShowedOutsideThePanel) {
  ClickAt(200, form->V1);
  plat::Bitmap shown;
  // Taken with the panel open; (500, 300) lies outside its 441 x 180 area.
  backend().ScheduleAction(start_time_ + 150, [&] { shown = form->Composite(); });
  EXPECT_EQ(RunSlotPanel(SlotPanelUse::Load, list), 999);
  // Inside the panel the screen from before it; outside, what the window showed.
  EXPECT_EQ(k3pix::At(Gfx.BackBuffer, 500, 300), k3pix::At(shown, 500, 300));
}

TEST_F(SlotPanelTest, ClosingTheGameAnswersNoSlot) {
  // No button is clicked, so the result is 0, which is neither a slot number nor 999.
  QuitAt(300);
  EXPECT_EQ(RunSlotPanel(SlotPanelUse::Load, list), 0);
}

}  // namespace
