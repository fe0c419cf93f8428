/*
 * Checks the layout numbers of a choice directly from its texts, then runs the dialog on the
 * fixture's form up to its answer. AskChoice returns only once the choice is settled, so input is
 * scheduled before the call, and where the open dialog matters its state is captured at 200, ahead
 * of the click at 300. The captured values are checked after the call, along with the input mode,
 * buttons and screen that the dialog must put back.
 */
#include "engine/panels/choice_dialog.h"

#include <gtest/gtest.h>

#include "data/session_state.h"
#include "data/text.h"
#include "engine/panels/panel_fixture.h"
#include "engine/text/text_draw.h"
#include "platform/raster.h"
#include "engine/graphics/pixel_fixtures.h"

namespace {

using k3pix::SamePixels;

// Fills the slots from the front and leaves the rest as constructed; the layout test expects those
// to count as not shown. A list must not be longer than ChoiceTexts, as the index simply counts
// up.
ChoiceTexts Options(std::initializer_list<const char*> utf8) {
  ChoiceTexts out;
  size_t i = 0;
  for (const char* o : utf8) out[i++] = ToGameText(o);
  return out;
}

TEST(ChoiceLayoutTest, SizesByTheLongestTextAndShiftsUpWithoutATitle) {
  struct Case {
    const char* title;
    ChoiceTexts options;
    int width, height, first_top, count, cancel;
  };
  // Widths count bytes of game text, two for each character here: "いいえ" has 6, so (6 + 4) * 8 + 4
  // = 84. Each option adds 32 to the height; an empty title takes off 20 and moves the first
  // option from 28 to 8. A cancel of -1 means no option is a cancel text.
  const Case cases[] = {
      {"", Options({"はい", "いいえ"}), (6 + 4) * 8 + 4, 2 * 32 + 30 - 20, 8, 2, -1},
      {"", Options({"ゲームスタート", "前編のデータを使ってスタート", "戻る"}), (28 + 4) * 8 + 4, 3 * 32 + 30 - 20, 8, 3,
       2},
      // A title longer than every option + 4 sets the width.
      {"どちらの道を行きますか？", Options({"右", "左"}), 24 * 8 + 4, 2 * 32 + 30, 28, 2, -1},
      // The last cancel text wins.
      {"どうする？", Options({"戻る", "変更しない", "キャンセル", "買う"}), (10 + 4) * 8 + 4, 4 * 32 + 30, 28, 4, 2},
      {"", Options({"変更しない", "はい"}), (10 + 4) * 8 + 4, 2 * 32 + 10, 8, 2, 0},
  };
  for (const Case& c : cases) {
    const ChoiceLayout layout = LayOutChoice(ToGameText(c.title), c.options);
    SCOPED_TRACE(c.title);
    EXPECT_EQ(layout.width, c.width);
    EXPECT_EQ(layout.item_width, c.width - 18);
    EXPECT_EQ(layout.height, c.height);
    EXPECT_EQ(layout.first_top, c.first_top);
    EXPECT_EQ(layout.option_count, c.count);
    EXPECT_EQ(layout.cancel_index, c.cancel);
    for (int i = 0; i < kChoiceOptionSlots; ++i) EXPECT_EQ(layout.shown[size_t(i)], i < c.count);
  }
}

class ChoiceDialogTest : public k3test::PanelTest {};

TEST_F(ChoiceDialogTest, AClickOnAnOptionAnswersItsIndex) {
  struct Seen {
    int height = 0, width = 0, top0 = 0, top1 = 0;
    TInputMode input_mode = TInputMode::Script;
    int cancel = 0;
    bool title_hidden = false, third_hidden = false;
  } seen;
  // Runs while AskChoice is still waiting. Once it has returned, the buttons are back at 28 and 60
  // and the open layout can no longer be read.
  backend().ScheduleAction(start_time_ + 200, [&] {
    seen = {form->BEM.Height(),     form->BEM.Width(),       form->BEP0.Top(),         form->BEP1.Top(),
            Session.InputMode,      Panels.ChoiceCancelIndex, !form->BEN.Visible(),     !form->BEP2.Visible()};
  });
  ClickAt(300, form->BEP1);
  // Differs from Choice and from the Script default in Seen, so the captured and the restored mode
  // cannot be mistaken for each other.
  Session.InputMode = TInputMode::Field;
  const plat::Bitmap screen = Gfx.BackBuffer;
  EXPECT_EQ(AskChoice("", Options({"はい", "いいえ"})), 1);
  EXPECT_EQ(seen.height, 74);
  EXPECT_EQ(seen.width, 84);
  EXPECT_EQ(seen.top0, 8);
  EXPECT_EQ(seen.top1, 40);
  EXPECT_EQ(seen.input_mode, TInputMode::Choice);
  EXPECT_EQ(seen.cancel, -1);
  EXPECT_TRUE(seen.title_hidden);
  EXPECT_TRUE(seen.third_hidden);
  // Afterwards: the input back to its owner, the buttons back in place, the screen as before.
  EXPECT_EQ(Session.InputMode, TInputMode::Field);
  EXPECT_EQ(form->BEP0.Top(), 28);
  EXPECT_EQ(form->BEP1.Top(), 60);
  EXPECT_FALSE(form->BEM.Visible());
  EXPECT_TRUE(SamePixels(Gfx.BackBuffer, screen));
}

TEST_F(ChoiceDialogTest, TheTitleIsAPaintedBoxAndTheCancelOptionIsKnown) {
  int cancel = 0;
  uint32_t title_ground = 0;
  backend().ScheduleAction(start_time_ + 200, [&] {
    cancel = Panels.ChoiceCancelIndex;
    title_ground = k3pix::At(Gfx.BackBuffer, form->BEN.Left() + form->BEN.Width() - 3, form->BEN.Top() + 6);
  });
  ClickAt(300, form->BEP2);
  EXPECT_EQ(AskChoice("どうする？"_sj, Options({"買う", "売る", "キャンセル"})), 2);
  EXPECT_EQ(cancel, 2);
  EXPECT_EQ(title_ground, 0xFFFFFFu);  // the caption box's white ground
  EXPECT_FALSE(form->BEN.Visible());
}

// The title's text, drawn 2 px down in the label's font, keeps its lowest
// glyph row inside the box.
TEST_F(ChoiceDialogTest, TheTitlesGlyphsAreDrawnDownToTheirLastRow) {
  const std::string title = "どうする？"_sj;
  const uint32_t kTextDark = plat::PixelRGB(20, 20, 20);
  plat::Bitmap reference(form->BEN.Width(), 40);
  plat::FillPixels(reference, 0, 0, reference.Width(), reference.Height(), plat::kWhitePixel);
  reference.canvas.FontName = form->BEN.Font().Name;
  reference.canvas.FontHeight = form->BEN.Font().Height;
  DrawTextDBCS(reference, 2, 2, plat::ColorRef(20, 20, 20), title);
  // Rows are scanned downwards, so the last hit is the lowest inked row. Without any ink this
  // stays -1 and the assertion below stops the test.
  int last_row = -1;
  for (int y = 0; y < reference.Height(); ++y) {
    for (int x = 0; x < reference.Width(); ++x) {
      if (k3pix::At(reference, x, y) == kTextDark) last_row = y;
    }
  }
  ASSERT_GE(last_row, 13) << "the glyphs reach below a 13-px label";

  plat::Bitmap seen;
  backend().ScheduleAction(start_time_ + 200, [&] { seen = Gfx.BackBuffer; });
  ClickAt(300, form->BEP0);
  EXPECT_EQ(AskChoice(title, Options({"はい", "いいえ"})), 0);
  ASSERT_GT(seen.Width(), 0);
  const int left = form->BEN.Left();
  const int top = form->BEN.Top();
  int inked = 0;
  // Only the columns inked in the reference's lowest row are compared, so a title box that ends
  // too early fails here even if the rest of the text is right.
  for (int x = 0; x < reference.Width(); ++x) {
    if (k3pix::At(reference, x, last_row) != kTextDark) continue;
    ++inked;
    EXPECT_EQ(k3pix::At(seen, left + x, top + last_row), kTextDark) << x;
  }
  EXPECT_GT(inked, 0);
  // The box's bottom edge lies below the glyphs, inside the gap above the first option.
  EXPECT_GT(form->BEN.Height() - 2, last_row);
  EXPECT_LE(top + form->BEN.Height(), form->BEP0.Top());
}

TEST_F(ChoiceDialogTest, WhileClosingNothingIsShownAndTheAnswerIs99) {
  Session.QuitRequested = 1;
  // No click is scheduled, so the call has to return by itself.
  const plat::Bitmap screen = Gfx.BackBuffer;
  EXPECT_EQ(AskChoice("", Options({"はい", "いいえ"})), kChoiceQuit);
  EXPECT_TRUE(backend().presents().empty());
  EXPECT_FALSE(form->BEM.Visible());
  EXPECT_TRUE(SamePixels(Gfx.BackBuffer, screen));
}

TEST_F(ChoiceDialogTest, ClosingTheGameDuringTheChoiceAnswers99) {
  QuitAt(500);
  EXPECT_EQ(AskChoice("", Options({"はい", "いいえ"})), kChoiceQuit);
  EXPECT_EQ(Session.QuitRequested, 1);
  // Allows the dialog 20 past the quit at 500 to end.
  EXPECT_LE(elapsed(), 520);
}

}  // namespace
