/*
 * Opens panels on the fixture's form and checks both the control states and the pixels of the
 * bitmaps involved. A test sets the current panel and calls OpenPanel, which draws into
 * Gfx.BackBuffer; the types that stay hidden then need ShowPanel, and ClosePanel restores the
 * screen. Expected pixels come from the striped backdrop and from a copy of the back buffer taken
 * before the opening. The last test walks a list of type numbers and holds the opened panel
 * against its row in the type table.
 */
#include <gtest/gtest.h>

#include "data/text.h"
#include "engine/panels/panel_types.h"
#include "engine/panels/panels.h"
#include "engine/panels/panel_fixture.h"
#include "engine/graphics/pixel_fixtures.h"
#include "platform/raster.h"

namespace {

using k3pix::At;
using k3pix::SamePixels;

class PanelOpenTest : public k3test::PanelTest {
 protected:
  // OpenPanel is given just the type, so the control must already stand in Panels.CurrentPanel
  // when it is called.
  void Open(plat::ctl::Control& panel, TPanelType type) {
    Panels.CurrentPanel = &panel;
    OpenPanel(type);
  }
  // The middle of a button's face on the form, right of its caption.
  uint32_t FaceOnForm(const plat::ctl::Control& b) {
    // Reads Gfx.FormFrame, not the back buffer, so it sees the face as composed on the form. The
    // point lies 10 pixels in from the right edge and 14 below the top: a button with its right
    // edge at 145 and its top at 40 is read at (135, 54).
    const plat::ctl::Rect r = b.FormRect();
    return At(Gfx.FormFrame, r.left + r.width - 10, r.top + 2 + 12);
  }
};

TEST_F(PanelOpenTest, APanelOpensAtTheOriginOnItsPictureWithAShadowEdge) {
  // Copied before the opening draws on the buffer; both the saved underlay and the pixels outside
  // the panel are held against it.
  const plat::Bitmap screen = Gfx.BackBuffer;
  plat::ctl::Control& panel = form->B3U;  // 441 x 180
  Open(panel, TPanelType::SlotList);
  EXPECT_EQ(Panels.PanelType, TPanelType::SlotList);
  EXPECT_EQ(Panels.LastPanel, &panel);
  EXPECT_EQ(panel.Left(), 0);
  EXPECT_EQ(panel.Top(), 0);
  // Filled by its caller first: not shown yet.
  EXPECT_FALSE(panel.Visible());
  // The 600 x 440 corner is cut out of the underlay first, so that the comparison covers that area
  // alone.
  plat::Bitmap kept(600, 440);
  plat::Blit(kept, 0, 0, 600, 440, Gfx.PanelUnderlay, 0, 0, plat::SRCCOPY);
  EXPECT_TRUE(SamePixels(kept, screen));
  // The edge takes the last two rows and columns of the panel itself: rows 178 and 179 and columns
  // 439 and 440 are grey, then black. Row 180 and column 441 are the first ones outside and must
  // still show the old screen.
  const int w = 441, h = 180;
  EXPECT_EQ(At(Gfx.BackBuffer, 100, 100), At(Gfx.PanelBackdrop, 100, 100));
  EXPECT_EQ(At(Gfx.BackBuffer, 100, h - 2), 0x7F7F7Fu);
  EXPECT_EQ(At(Gfx.BackBuffer, 100, h - 1), 0u);
  EXPECT_EQ(At(Gfx.BackBuffer, w - 2, 50), 0x7F7F7Fu);
  EXPECT_EQ(At(Gfx.BackBuffer, w - 1, 50), 0u);
  EXPECT_EQ(At(Gfx.BackBuffer, w, 50), At(screen, w, 50));
  EXPECT_EQ(At(Gfx.BackBuffer, 100, h), At(screen, 100, h));
}

TEST_F(PanelOpenTest, TheChoicePanelGetsItsFacesOnlyWhenShown) {
  Panels.ChoiceOptions[0] = "はい"_sj;
  Open(form->BEM, TPanelType::Choice);
  const plat::ctl::Control& first = form->BEP0;
  // Left and Top count from the panel, yet they serve as back-buffer coordinates because an opened
  // panel stands at (0, 0).
  const int x = first.Left() + first.Width() - 10, y = first.Top() + 2 + 12;
  EXPECT_EQ(At(Gfx.BackBuffer, x, y), At(Gfx.PanelBackdrop, x, y));
  ShowPanel(TPanelType::Choice);
  EXPECT_TRUE(form->BEM.Visible());
  EXPECT_EQ(At(Gfx.BackBuffer, x, y), 0xFFFFFFu);  // the default's face, highlighted
  EXPECT_TRUE(form->BEP0.Focused());
  EXPECT_TRUE(form->BEP0.Default());
  EXPECT_EQ(Panels.FocusedButton, &form->BEP0);
  EXPECT_EQ(Panels.PanelOpening, 0);
  EXPECT_EQ(form->BEP0.Tag(), 0);
}

TEST_F(PanelOpenTest, TheTitleOpensAtOnceWithItsFirstButtonLitAndFocused) {
  Open(form->B3P, TPanelType::Title);
  EXPECT_TRUE(form->B3P.Visible());
  EXPECT_TRUE(form->Command2.Focused());
  EXPECT_EQ(Panels.FocusedButton, &form->Command2);
  for (plat::ctl::Control* b : form->B3P.Children()) {
    EXPECT_TRUE(b->Visible()) << b->Name();
    EXPECT_LT(b->Tag(), 10) << b->Name();
  }
  // The picture with its faces is what the window shows.
  EXPECT_EQ(FaceOnForm(form->Command2), 0xFFFFFFu);
  // Command3's point is (135, 54) on the form and in the back buffer alike, since the panel is at
  // the origin. Equal pixels there mean that the unlit face reached the form too.
  EXPECT_EQ(FaceOnForm(form->Command3), At(Gfx.BackBuffer, 137 + 8 - 10, 40 + 2 + 12));
  EXPECT_NE(FaceOnForm(form->Command3), 0xFFFFFFu);
}

TEST_F(PanelOpenTest, MovingTheFocusRepaintsTheFacesOnTheWindow) {
  Open(form->B3P, TPanelType::Title);
  // Nothing but the focus change triggers the repaint here. The old button must lose its white as
  // the new one gains it, and Shown checks that the result was also presented.
  form->Command3.SetFocus();
  EXPECT_EQ(Panels.FocusedButton, &form->Command3);
  EXPECT_EQ(FaceOnForm(form->Command3), 0xFFFFFFu);
  EXPECT_NE(FaceOnForm(form->Command2), 0xFFFFFFu);
  EXPECT_EQ(Shown(137 + 8 - 10, 40 + 2 + 12), 0xFFFFFFu);
}

TEST_F(PanelOpenTest, TheCampMenuKeepsThePanelOpenedBeforeIt) {
  // This first opening makes B3Z the last panel. The camp menu then replaces PanelType but must
  // leave LastPanel alone.
  Open(form->B3Z, TPanelType::Status);
  Open(form->B3V, TPanelType::CampMenu);
  EXPECT_EQ(Panels.PanelType, TPanelType::CampMenu);
  EXPECT_EQ(Panels.LastPanel, &form->B3Z);
}

TEST_F(PanelOpenTest, ClosingPutsBackExactlyTheScreenOfTheOpening) {
  const plat::Bitmap screen = Gfx.BackBuffer;
  Open(form->B6A, TPanelType::Version);
  ShowPanel(TPanelType::Version);
  // If the panel had drawn nothing, the equality after closing would prove nothing.
  ASSERT_FALSE(SamePixels(Gfx.BackBuffer, screen));
  ClosePanel(form->B6A);
  EXPECT_FALSE(form->B6A.Visible());
  EXPECT_EQ(form->B6A.Top(), -9999);
  EXPECT_TRUE(SamePixels(Gfx.BackBuffer, screen));
  // Restoring the back buffer is not enough: the last presented frame must show the old screen at
  // these points as well.
  for (auto [x, y] : {std::pair{5, 5}, {280, 160}, {288, 167}}) EXPECT_EQ(Shown(x, y), At(screen, x, y));
}

TEST_F(PanelOpenTest, ClosingAHiddenPanelDoesNothing) {
  const plat::Bitmap screen = Gfx.BackBuffer;
  Gfx.PanelUnderlay.Resize(640, 440);
  // The count is taken before the call, because a close that does nothing must not present a frame
  // either.
  const size_t presents = backend().presents().size();
  ClosePanel(form->B3W);
  EXPECT_TRUE(SamePixels(Gfx.BackBuffer, screen));
  EXPECT_EQ(form->B3W.Top(), -9999);
  EXPECT_EQ(backend().presents().size(), presents);
}

TEST_F(PanelOpenTest, ErasingAControlRepaintsItsPlaceFromTheBackdrop) {
  Open(form->B4A, TPanelType::Party);
  ShowPanel(TPanelType::Party);
  plat::ctl::Control& change = form->WC;
  // The flat colour marks what the erase touches: five pixels inside the control the backdrop must
  // return, while one pixel left of it the colour must stay.
  plat::FillPixels(Gfx.BackBuffer, 0, 0, 600, 440, 0x123456);
  EraseControl(change);
  EXPECT_FALSE(change.Visible());
  const int x = change.Left() + 5, y = change.Top() + 5;
  EXPECT_EQ(At(Gfx.BackBuffer, x, y), At(Gfx.PanelBackdrop, x, y));
  EXPECT_EQ(At(Gfx.FormFrame, x, y), At(Gfx.PanelBackdrop, x, y));
  EXPECT_EQ(At(Gfx.BackBuffer, change.Left() - 1, y), 0x123456u);
  // With the panel closed only the control goes.
  ClosePanel(form->B4A);
  // Shown by hand so that its hiding can be observed. The flat colour under it must survive, as no
  // backdrop is painted once the panel is closed.
  form->B4C.Show();
  plat::FillPixels(Gfx.BackBuffer, 0, 0, 600, 440, 0x123456);
  EraseControlIfWindow(form->B4C);
  EXPECT_FALSE(form->B4C.Visible());
  EXPECT_EQ(At(Gfx.BackBuffer, form->B4C.Left() + 5, form->B4C.Top() + 5), 0x123456u);
}

}  // namespace

// Each type's row says how its panel opens and which controls take the roles;
// opening the panel by the type's number does what the row says.
TEST_F(PanelOpenTest, EachTypeOpensItsPanelAsItsRowSays) {
  struct Case {
    int number;  // as the script and the saves carry it
    const char* panel;
    bool shown_by_open;
  };
  // Rows with false stay hidden after OpenPanel, and the loop shows them itself with ShowPanel.
  const Case cases[] = {
      {1, "B3P", true},  {2, "B3U", false},  {3, "B3V", true},   {4, "B3W", true},
      {11, "B4G", true}, {18, "B9N", false}, {20, "BEM", false}, {21, "BFJ", false},
  };
  Panels.ChoiceOptions[0] = "はい"_sj;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.panel);
    const auto type = TPanelType(c.number);
    const PanelTypeRow* row = PanelTypeRowOf(type);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->panel.name, c.panel);
    EXPECT_EQ(row->opening != PanelOpening::ByCaller, c.shown_by_open);
    auto* panel = form->Find<plat::ctl::Control>(c.panel);
    ASSERT_NE(panel, nullptr);
    // B3Z is the panel of none of these cases, so a kept last panel can't be mistaken for a newly
    // set one.
    plat::ctl::Control* before = Panels.LastPanel = &form->B3Z;
    Open(*panel, type);
    EXPECT_EQ(Panels.PanelType, type);
    EXPECT_EQ(Panels.LastPanel, row->keeps_last_panel ? before : panel);
    EXPECT_EQ(panel->Visible(), c.shown_by_open);
    if (!c.shown_by_open) ShowPanel(type);
    EXPECT_TRUE(panel->Visible());
    const PanelRoles roles = RolesOfType(type);
    for (plat::ctl::Control* child : panel->Children()) {
      SCOPED_TRACE(child->Name());
      if (auto* b = dynamic_cast<plat::ctl::Button*>(child)) {
        // Checked both ways: the button with the role must have the flag, and its siblings must
        // not.
        EXPECT_EQ(b->Default(), IsControl(*child, roles.default_button));
        EXPECT_EQ(b->Cancel(), IsControl(*child, roles.cancel_button));
      }
      // A type without a focus role makes no promise about the focus, so nothing is checked for
      // it.
      if (!roles.focus.empty()) EXPECT_EQ(child->Focused(), IsControl(*child, roles.focus));
    }
    for (const ButtonCaption& face : row->captions()) {
      const auto* button = FindIn(*form, face.button);
      ASSERT_NE(button, nullptr) << face.button.name;
      EXPECT_EQ(button->Parent(), panel) << face.button.name;
      // A button with a drawn face carries a single full-width space as its caption.
      EXPECT_EQ(button->Caption(), "　"_sj) << face.button.name << " has its face";
    }
    ClosePanel(*panel);
    for (plat::ctl::Control* child : panel->Children()) {
      if (auto* b = dynamic_cast<plat::ctl::Button*>(child)) {
        // The same form serves the next case, so the flags are cleared to keep one case's roles
        // out of another's checks.
        b->SetDefault(false);
        b->SetCancel(false);
      }
    }
  }
  // The numbers no panel has open nothing of their own.
  for (int unused : {0, 10, 13, 17, 19}) EXPECT_EQ(PanelTypeRowOf(TPanelType(unused)), nullptr) << unused;
}
