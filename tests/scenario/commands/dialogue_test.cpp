/*
 * Scripts with speaker lines, typed text, page ends and message boxes run on the headless form,
 * and the tests compare BackBuffer pixels, virtual clock times and the line counters with what
 * each command should leave. Expected pixels are composed from the same backdrops and pictures the
 * game draws with. Keys, clicks and mid-run looks are scheduled before Run, which returns only
 * when the script has ended. Where a time or a screen in the middle of a script matters, a fake
 * command M8 records it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/session_state.h"
#include "data/state.h"
#include "data/text.h"
#include "engine/graphics/pictures.h"
#include "engine/panels/message_window.h"
#include "engine/panels/panel_state.h"
#include "engine/panels/panels.h"
#include "engine/panels/slot_panel.h"
#include "engine/graphics/pixel_fixtures.h"
#include "platform/font.h"
#include "platform/image_encode.h"
#include "platform/raster.h"
#include "platform/resources.h"
#include "scenario/commands/command_test_fixture.h"
#include "scenario/interpreter/interpreter.h"
#include "scenario/state.h"
#include "shell/reset.h"
#include "support/script_fixture.h"

namespace {

using k3pix::At;
using k3pix::SamePixels;
using k3test::FakeCommand;
using k3test::ScriptFixture;

constexpr int kEnter = 13;
constexpr uint32_t kHeartPixel = 0xFF508C;

class DialogueTest : public k3test::FormCommandTest {
 protected:
  // The part of BackBuffer at (x, y), w x h.
  static plat::Bitmap ScreenPart(int x, int y, int w, int h) {
    plat::Bitmap out(w, h);
    plat::Blit(out, 0, 0, w, h, Gfx.BackBuffer, x, y, plat::SRCCOPY);
    return out;
  }
  // A name as the speaker lines write it, over the panel backdrop's strip.
  static plat::Bitmap NameOverStrip(int x, int y, int w, int h, const std::string& name) {
    // The name is drawn over a copy of the strip taken at the same x and y, so the pixels around
    // the glyphs match ScreenPart as well.
    plat::Bitmap out(w, h);
    plat::Blit(out, 0, 0, w, h, Gfx.PanelBackdrop, x, y, plat::SRCCOPY);
    plat::DrawString(out, 0, 0, plat::FontRequest{"ＭＳ ゴシック"_sj, 16, true}, name, 0);
    return out;
  }
  static bool AnyPixel(int x, int y, int w, int h, uint32_t pixel) {
    for (int j = y; j < y + h; ++j) {
      for (int i = x; i < x + w; ++i) {
        if (At(Gfx.BackBuffer, i, j) == pixel) return true;
      }
    }
    return false;
  }
};

TEST_F(DialogueTest, SpeakerLinesShowThePortraitAndTheName) {
  struct Case {
    const char* line;
    bool portrait;
    int name_x;
    const char* shown;  // UTF-8
  };
  // The first line names its speaker itself. In the second, 103 means unit slot 3, so NAME becomes
  // リナ and the portrait follows SlotKind. With 000 there is no portrait, the name moves left from
  // 80 to 25, and NAME stays as written.
  const Case cases[] = {
      {"A5>003>ガイ:A8;", true, 80, "ガイ"},
      {"A5>103>NAME:A8;", true, 80, "リナ"},  // the name of unit slot 3
      {"A5>000>NAME:A8;", false, 25, "NAME"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    Fresh();
    Game.Units[3].SlotName = "リナ"_sj;
    Game.Units[3].SlotKind = 3;
    ScriptFixture script(std::string("@2\n") + c.line + "\n");
    // A value other than 0 shows that the speaker line itself restarts the line count.
    Scenario.DialogueLine = 4;
    Run(2);
    EXPECT_TRUE(form->B4G.Visible());
    EXPECT_EQ(Scenario.DialogueLine, 0);
    const int h = c.portrait ? 16 : 23;
    EXPECT_TRUE(SamePixels(ScreenPart(c.name_x, 8, 200, h), NameOverStrip(c.name_x, 8, 200, h, ToGameText(c.shown))));
    if (!c.portrait) continue;
    ASSERT_TRUE(LoadPicture("P003"));
    const plat::Bitmap picture = Gfx.WorkBitmap;
    for (int j = 0; j < 25; ++j) {
      for (int i = 0; i < 40; ++i) {
        const uint32_t p = At(picture, i, j);
        // Zero pixels of the portrait let the backdrop through; all others must appear unchanged.
        ASSERT_EQ(At(Gfx.BackBuffer, 25 + i, 2 + j), p != 0 ? p : At(Gfx.PanelBackdrop, 25 + i, 2 + j)) << i << "," << j;
      }
    }
  }
}

// Characters are typed 35 ms apart (kept texts 22), each shown as it comes;
// fast dialogue or no waits show the line whole at its present.
TEST_F(DialogueTest, DialogueIsTypedOnTheClockUnlessFastDialogueIsOn) {
  struct Case {
    const char* lines;
    int fast_text;
    int skip_waits;
    int took;
  };
  // Typing adds its time to the 65 ms the line takes when shown whole: four characters at 35 make
  // 65 + 140 = 205. The kept text has three characters at 22, so GY takes 65 + 66 + 65 = 196. HW
  // takes 65 per character and a further 170, 495 in all. With waits skipped the clock does not
  // move.
  const Case cases[] = {
      {"A6>あいうえ", 0, 0, 65 + 4 * 35},
      {"A6>あいうえ", 1, 0, 65},
      {"A6>あいうえ", 0, 1, 0},
      {"GY>0", 0, 0, 65 + 3 * 22 + 65},
      {"GY>0", 1, 0, 65 + 65},
      {"HW>あいう", 0, 0, 65 + 3 * 65 + 170 + 65},
      {"HW>あいう", 1, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines);
    Fresh();
    // GY>0 reads this entry; its three characters are the 3 in the expected time.
    Scenario.ItemTexts[0] = "かきく"_sj;
    std::vector<int> marks;
    FakeCommand mark("M8", [&](ScriptArgs&) {
      marks.push_back(elapsed());
      return CommandResult::Continue;
    });
    // The marks stand directly before and after the line under test, so the time A8 takes stays
    // out of the difference.
    ScriptFixture script(std::string("@2\nAW:M8:") + c.lines + ":M8:A8;\n");
    Game.ScenarioVars[sv::OptFastText] = c.fast_text;
    Game.ScenarioVars[sv::SkipWaits] = c.skip_waits;
    Run(2);
    ASSERT_EQ(marks.size(), 2u);
    EXPECT_EQ(marks[1] - marks[0], c.took);
  }
  // The last case is an HW line, which moves CaptionLine on by one.
  EXPECT_EQ(Scenario.CaptionLine, 1);
}

TEST_F(DialogueTest, EachTypedCharacterIsShownAsItComes) {
  ScriptFixture script("@2\nAW:A6>あいうえ:A8;\n");
  backend().ClearPresents();
  Run(2);
  // The page, then the four characters 35 ms apart, and the whole line at the
  // end of the last wait; then the event's end shows the message bar again.
  std::vector<int> times;
  for (const auto& p : backend().presents()) {
    const int t = plat::MsDiff(p.time, start_time_);
    // Several presents can fall on the same millisecond; they count as one moment, so the list
    // holds only the times at which the clock had moved.
    if (times.empty() || times.back() != t) times.push_back(t);
  }
  ASSERT_FALSE(times.empty());
  const int t0 = times.front();
  EXPECT_EQ(times, (std::vector<int>{t0, t0 + 35, t0 + 70, t0 + 105, t0 + 140, t0 + 205}));
  EXPECT_EQ(Scenario.DialogueLine, 1);
}

// 表 and ソ end in the byte of "\": only a "\" of its own draws the heart.
TEST_F(DialogueTest, OnlyAWholeBackslashAtTheEndDrawsTheHeart) {
  struct Case {
    const char* line;  // UTF-8
    int characters;
    bool heart;
  };
  // In Shift-JIS ソ is the bytes 83 5C, and 5C alone is the backslash. The first text ends 83 5C
  // 5C, where the last byte is a character of its own; the second ends in a trail byte, so looking
  // at the last byte alone would draw a heart there.
  const Case cases[] = {
      {"A6>ソ\\", 1, true},
      {"A6>ソ", 1, false},
      {"A6>表", 1, false},
      {"A6>\\", 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    Fresh();
    ScriptFixture script(std::string("@2\nAW:") + c.line + ":A8;\n");
    Run(2);
    const plat::ctl::Rect area = MessageTextArea();
    // Characters are 20 pixels wide and the heart follows the last one. After one character x is
    // left + 40, and the search covers left + 32 to left + 51; with no text it starts at left +
    // 12.
    const int x = area.left + 20 * (c.characters + 1);
    EXPECT_EQ(AnyPixel(x - 8, area.top + 4, 20, 22, kHeartPixel), c.heart);
    if (c.characters > 0) EXPECT_TRUE(AnyPixel(area.left + 10, area.top + 3, 20, 21, 0xFFFFFF));
  }
}

TEST_F(DialogueTest, APageWrittenWithoutTheWindowPutsBackTheScreenAtItsEnd) {
  const plat::Bitmap screen = Gfx.BackBuffer;
  bool text_shown = false;
  // This look at 300 ms falls while the page waits for the Enter at 500. Without it, a script that
  // drew nothing would also leave the screen unchanged.
  backend().ScheduleAction(start_time_ + 300, [&] { text_shown = !SamePixels(Gfx.BackBuffer, screen); });
  TapKey(kEnter, 500);
  ScriptFixture script("@2\nA6>あいう:A6>えお:A7:A8;\n");
  Run(2);
  EXPECT_TRUE(text_shown);
  EXPECT_FALSE(form->B4G.Visible());
  EXPECT_TRUE(SamePixels(Gfx.BackBuffer, screen));
  EXPECT_EQ(Scenario.DialogueLine, 0);
}

TEST_F(DialogueTest, APageEndInTheWindowEmptiesItForTheNextPage) {
  TapKey(kEnter, 500);
  ScriptFixture script("@2\nA5>000>名前:A6>あいう:A7:A8;\n");
  Run(2);
  // The script cannot end before the key arrives, so this shows that A7 waited for it.
  EXPECT_GE(elapsed(), 500);
  EXPECT_TRUE(form->B4G.Visible());
  const plat::ctl::Rect area = MessageTextArea();
  EXPECT_TRUE(SamePixels(ScreenPart(area.left, area.top, area.width, area.height), Panels.MessageWindowBackdrop));
  // The window goes with A4 and the screen under it comes back.
  const plat::Bitmap under = Gfx.PanelUnderlay;
  ScriptFixture close("@2\nA4:A8;\n");
  Run(2);
  EXPECT_FALSE(form->B4G.Visible());
  EXPECT_EQ(Session.MessageWindowOpen, 0);
  EXPECT_EQ(At(Gfx.BackBuffer, 300, 60), At(under, 300, 60));
}

TEST_F(DialogueTest, AKeptTextIndexOutsideItsThreeWritesNothing) {
  // Each call starts from a fresh game with the same three texts and returns a copy of the screen,
  // so two results differ only by what the extra line drew.
  auto run = [this](const std::string& line) {
    Fresh();
    Scenario.ItemTexts = {"あ"_sj, "い"_sj, "う"_sj};
    ScriptFixture script("@2\nAW:" + line + "A8;\n");
    Run(2);
    return Gfx.BackBuffer;
  };
  const plat::Bitmap page = run("");
  for (const char* index : {"3", "-1", "99"}) {
    EXPECT_TRUE(SamePixels(run(std::string("GY>") + index + ":"), page)) << index;
    EXPECT_EQ(Scenario.DialogueLine, 0) << index;
  }
  // The last valid index must change the page, which shows that the comparisons above are able to
  // fail.
  EXPECT_FALSE(SamePixels(run("GY>2:"), page));
  EXPECT_EQ(Scenario.DialogueLine, 1);
}

// A portrait sheet too short for its mask rows is painted without them.
TEST_F(DialogueTest, APictureSpeakerPutsThePictureIntoTheWindowForLaterPages) {
  // The table entry holds a raw pointer into short_sheet, so these bytes must outlive every lookup
  // in the table.
  static std::vector<plat::ResourceEntry> table;
  static std::vector<uint8_t> short_sheet;
  // A portrait takes 25 rows, which leaves only 5 of the 30 below it.
  plat::Bitmap sheet(40, 30);
  k3test::PaintStripes(sheet, 5);
  for (int i = 0; i < 40; ++i) sheet.Row(10)[i] = 0;  // a transparent row
  short_sheet = plat::EncodeBmp(sheet, plat::BmpFormat::Rgb24);
  // The built-in entries stay in the table, because the script also loads K002.
  const auto built_in = plat::InstalledResources();
  table.assign(built_in.begin(), built_in.end());
  table.push_back({"P090.bmp", short_sheet.data(), short_sheet.size()});
  plat::InstallResources(table);

  uint32_t framed = 0, transparent_row = 0;
  // The look comes right after KR, before A6 and AW draw over the screen. The portrait starts at
  // (25, 2), so screen (30, 5) is sheet pixel (5, 3), and screen row 12 is the black sheet row 10.
  FakeCommand look("M8", [&](ScriptArgs&) {
    framed = At(Gfx.BackBuffer, 30, 5);
    transparent_row = At(Gfx.BackBuffer, 30, 12);
    return CommandResult::Continue;
  });
  ScriptFixture script("@2\nKR>090>002>名前:M8:A6>あい:AW:A8;\n");
  Run(2);
  // The built-in table returns before any assertion can leave the test, so later tests never see
  // the short sheet.
  plat::InstallBuiltInResources();
  // Without mask rows the frame is ORed over the strip; its black row leaves the strip.
  EXPECT_EQ(framed, At(Gfx.PanelBackdrop, 30, 5) | At(sheet, 5, 3));
  EXPECT_EQ(transparent_row, At(Gfx.PanelBackdrop, 30, 12));
  // A line and a new page later the picture is still in the window.
  ASSERT_TRUE(LoadPicture("K002"));
  const plat::Bitmap picture = Gfx.WorkBitmap;
  const plat::ctl::Rect area = MessageTextArea();
  // First corner, middle and last corner of a 140 x 90 area whose top left lies at (442, 2) in the
  // window.
  for (auto [i, j] : {std::pair{0, 0}, {70, 45}, {139, 89}}) {
    EXPECT_EQ(At(Panels.MessageWindowBackdrop, 442 + i, 2 + j), At(picture, i, j));
    EXPECT_EQ(At(Gfx.BackBuffer, area.left + 442 + i, area.top + 2 + j), At(picture, i, j));
  }
}

TEST_F(DialogueTest, TheScriptsChoiceIsTheDialogOnTheScreen) {
  ClickAt(400, form->BEP1);
  ScriptFixture script("@2\nLF>5>1>どうする？>はい>いいえ:A8;\n");
  Run(2);
  EXPECT_EQ(Game.ScenarioVars[5], 1);
  EXPECT_FALSE(form->BEM.Visible());
}

TEST_F(DialogueTest, MoneyGainedRollsAfterTheConfirm) {
  Game.Gold = 50;
  TapKey(kEnter, 300);
  ScriptFixture script("@2\nM8:LJ>100:M8:A8;\n");
  std::vector<int> marks;
  FakeCommand mark("M8", [&](ScriptArgs&) {
    marks.push_back(elapsed());
    return CommandResult::Continue;
  });
  Run(2);
  ASSERT_EQ(marks.size(), 2u);
  // The confirm comes at 300 ms, then the roll takes 15 steps of 45 ms and the command a last 65,
  // so the second mark is at 1040.
  EXPECT_EQ(marks[1], 300 + 15 * 45 + 65);
  EXPECT_EQ(Game.Gold, 150);
}

TEST_F(DialogueTest, BarBoxAndItemBoxCommands) {
  ScriptFixture script("@2\nDK>宝箱を見つけた:AB:A8;\n");
  Run(2);
  EXPECT_EQ(k3test::MessageBarLine(), "宝箱を見つけた");
  // AB's message box is recorded by the hooks instead of waiting for an answer.
  EXPECT_EQ(hooks.messages, std::vector<std::string>{"OK?"});

  // The item box stays inside its place, and H2 keeps and restores that place.
  const plat::Bitmap screen = Gfx.BackBuffer;
  // KU must leave the canvas font as it found it, or later drawing would change size.
  const int font_height = Gfx.BackBuffer.canvas.FontHeight;
  ScriptFixture box("@2\nH2>0:KU>1:A8;\n");
  Run(2);
  EXPECT_EQ(Gfx.BackBuffer.canvas.FontHeight, font_height);
  // One point inside the box has changed, while one at x 359, left of it, and one at y 380, below
  // it, have not.
  EXPECT_NE(At(Gfx.BackBuffer, 400, 250), At(screen, 400, 250));
  EXPECT_EQ(At(Gfx.BackBuffer, 359, 250), At(screen, 359, 250));
  EXPECT_EQ(At(Gfx.BackBuffer, 400, 380), At(screen, 400, 380));
  ScriptFixture restore("@2\nH2>1:A8;\n");
  Run(2);
  // The whole screen is compared, so the place H2>0 kept must cover everything KU drew.
  EXPECT_TRUE(SamePixels(Gfx.BackBuffer, screen));
}

}  // namespace
