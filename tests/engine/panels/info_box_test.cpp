#include "engine/panels/info_box.h"

#include <gtest/gtest.h>

#include "data/state.h"
#include "engine/panels/panels.h"
#include "engine/panels/panel_fixture.h"
#include "engine/graphics/pixel_fixtures.h"

namespace {

using k3pix::At;

class InfoBoxTest : public k3test::PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    // As big as the item list's magic table.
    table.SetBounds(352, 64, 233, 241);
  }
  // The equipment panel's first item box, 169 x 153 at (8,81).
  plat::ctl::Control& Shape() { return form->BAA0; }
  plat::ctl::Shape table{"BDH"};
  void OpenEquipment() {
    Panels.CurrentPanel = &form->B8M;
    OpenPanel(TPanelType::Equipment);
  }
  // Whether a white text pixel lies in columns [x0, x1] of the rows of a table line.
  bool WhiteIn(int x0, int x1, int y) {
    for (int yy = y; yy < y + 12; ++yy) {
      for (int x = x0; x <= x1; ++x) {
        if (At(Gfx.BackBuffer, table.Left() + x, table.Top() + yy) == 0xFFFFFFu) return true;
      }
    }
    return false;
  }
};

TEST_F(InfoBoxTest, ABoxKeepsOnlyTheBlueOfTheScreenInsideASunkenBevel) {
  OpenEquipment();
  const plat::ctl::Control& s = Shape();
  BeginInfoBox(s);
  EndInfoBox(s);
  const int l = s.Left(), t = s.Top(), w = s.Width(), h = s.Height();
  EXPECT_EQ(At(Gfx.BackBuffer, l + 50, t + 50), At(Gfx.PanelUnderlay, l + 50, t + 50) & 0xFF);
  EXPECT_EQ(At(Gfx.BackBuffer, l + 50, t), 0x808080u);
  EXPECT_EQ(At(Gfx.BackBuffer, l + 50, t + 1), 0u);
  EXPECT_EQ(At(Gfx.BackBuffer, l + w - 1, t + 50), 0xFFFFFFu);
  EXPECT_EQ(At(Gfx.BackBuffer, l + 50, t + h - 2), 0xE0E0E0u);
}

TEST_F(InfoBoxTest, ABoxIsShownOnlyWithItsPanelUpAndPresentingAllowed) {
  struct Case {
    bool panel_up;
    int no_present;
    bool shown;
  };
  for (const Case& c : {Case{false, 0, false}, Case{true, 1, false}, Case{true, 0, true}}) {
    OpenEquipment();
    if (c.panel_up) ShowPanel(TPanelType::Equipment);
    Texts.LabelNoPresent = uint8_t(c.no_present);
    const size_t presents = backend().presents().size();
    BeginInfoBox(Shape());
    EndInfoBox(Shape());
    EXPECT_EQ(backend().presents().size() > presents, c.shown) << c.panel_up << c.no_present;
    ClosePanel(form->B8M);
  }
}

// Levels are right-aligned: a four-digit level reaches further left than a
// one-digit one, and both end before the column's frame.
TEST_F(InfoBoxTest, TheMagicTableRightAlignsTheLevels) {
  OpenEquipment();
  Panels.SelectedMember = 1;
  TUnitSlot& unit = Game.Units[1];
  unit.SlotSpellsEffective[1] = 4096;
  unit.SlotSpellsEffective[2] = 2;
  unit.SlotSpells[2] = 2;
  DrawMagicTable(table, 1);
  const int row1 = 13 * 1 + 11, row2 = 13 * 2 + 11;
  EXPECT_TRUE(WhiteIn(157 - 28, 140, row1));
  EXPECT_FALSE(WhiteIn(158, 164, row1));
  EXPECT_TRUE(WhiteIn(150, 156, row2));
  EXPECT_FALSE(WhiteIn(112, 148, row2));
  // The learned level in the right column, a dash where nothing is learned.
  EXPECT_TRUE(WhiteIn(213, 220, row2));
  EXPECT_TRUE(WhiteIn(213, 218, row1));
  EXPECT_FALSE(WhiteIn(219, 222, row1));
  EXPECT_EQ(Gfx.WorkBitmap.canvas.FontHeight, 15);
}

}  // namespace
