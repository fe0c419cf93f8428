/*
 * Tests the modal message box by scripting input against a simulated clock. MessageBox blocks
 * until it is answered, so keys, clicks and close requests are scheduled before the call and
 * delivered by the loop it runs. A queued answer bypasses that loop altogether. The remaining
 * tests cover what happens around the box: the form below, timers, the idle handler, painting and
 * the end of the program.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>

#include "platform/controls/controls_support.h"
#include "platform/encoding.h"
#include "platform/message_box.h"
#include "platform/png_file.h"

namespace {

using namespace plat::ctl;

class MessageBoxTest : public k3test::FormTest {
 protected:
  // Presses and releases each key in turn, all at the same millisecond, so the order in the list
  // is the order of scheduling.
  void KeysAt(uint32_t ms, std::initializer_list<int> keys) {
    for (int vk : keys) {
      KeyAt(ms, vk, true);
      KeyAt(ms, vk, false);
    }
  }
  void ClickAtTime(uint32_t ms, int x, int y) {
    plat::Event e;
    e.x = x;
    e.y = y;
    e.type = plat::EventType::MouseDown;
    backend().ScheduleAfterStart(ms, e);
    e.type = plat::EventType::MouseUp;
    backend().ScheduleAfterStart(ms, e);
  }
  // Clicks the n-th button of the box that is up at that time.
  void ClickButtonLater(uint32_t ms, int n) {
    // The box does not exist yet when the test calls this, so finding the button is put off until
    // the given time. ScheduleAction takes an absolute time, hence start_time_ + ms, while
    // ClickAtTime counts from the start.
    backend().ScheduleAction(start_time_ + ms, [this, ms, n] {
      Form* box = form.TopModal();
      ASSERT_NE(box, nullptr);
      int i = 0;
      for (Control* c : box->Children()) {
        // The counter moves on only for buttons, as the cast is tested first. With n = 1 the first
        // button is skipped and raises i to 1, the second matches, and later ones are skipped.
        if (!dynamic_cast<Button*>(c) || i++ != n) continue;
        const Rect r = c->FormRect();
        ClickAtTime(ms, r.left + r.width / 2, r.top + r.height / 2);
      }
    });
  }
  const std::string text = plat::Utf8ToCp932("ファイルが足りません。\rインストールし直して下さい。");
  const std::string caption = plat::Utf8ToCp932("翠の旅団記３");
};

struct ScriptedCase {
  uint32_t buttons;
  int index;
  int answer;
};

// The index counts the buttons present, from 0: with only Yes and Ignore, index 1 is Ignore. An
// index past the end, such as 5 on a Yes/No box, falls back to the first button, and a button mask
// of 0 acts as OK alone.
TEST_F(MessageBoxTest, AScriptedAnswerIsTheButtonAtItsIndex) {
  for (ScriptedCase c : {ScriptedCase{plat::kMsgOk, 0, plat::IDOK}, ScriptedCase{plat::kMsgOkCancel, 1, plat::IDCANCEL},
                         ScriptedCase{plat::kMsgYesNo, 0, plat::IDYES}, ScriptedCase{plat::kMsgYesNo, 1, plat::IDNO},
                         ScriptedCase{plat::kMsgAbortRetryIgnore, 2, plat::IDIGNORE},
                         ScriptedCase{plat::mbYes | plat::mbIgnore, 1, plat::IDIGNORE},
                         ScriptedCase{plat::kMsgYesNo, 5, plat::IDYES}, ScriptedCase{0, 0, plat::IDOK}}) {
    backend().QueueAnswer(c.index);
    EXPECT_EQ(plat::MessageBox(text, caption, c.buttons, plat::MsgIcon::Error), c.answer) << c.buttons << "/" << c.index;
  }
  EXPECT_EQ(elapsed(), 0);
  EXPECT_TRUE(backend().presents().empty());  // nothing was drawn
  // The run keeps each box it answered, with its text, for the checks of a whole game.
  ASSERT_GE(backend().message_boxes().size(), 2u);
  // Entry 1 is the second case, the OK/Cancel box answered with index 1.
  EXPECT_EQ(backend().message_boxes()[1].text, text);
  EXPECT_EQ(backend().message_boxes()[1].answer, 1);
}

// The keys are virtual key codes: 9 Tab, 13 Enter, 27 Escape, 32 Space, 37 Left, 39 Right, and
// letters by their capital's code, such as 78 for N.
struct KeyCase {
  const char* name;
  uint32_t buttons;
  std::vector<int> keys;
  int answer;
};

class MessageBoxKeys : public MessageBoxTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(MessageBoxKeys, Answer) {
  const KeyCase& c = GetParam();
  uint32_t t = 100;
  // Each key gets its own moment, the first at 110 ms and the next at 120, so the box handles them
  // one by one.
  for (int vk : c.keys) KeysAt(t += 10, {vk});
  EXPECT_EQ(plat::MessageBox(text, caption, c.buttons, plat::MsgIcon::Question), c.answer);
}

// Focus starts on the first button. Three Tabs over three buttons return to Abort, while one Left
// from Abort lands on Ignore. In the Escape case without Cancel, the N that follows gives the
// answer, which shows that Escape left the box open.
INSTANTIATE_TEST_SUITE_P(
    Cases, MessageBoxKeys,
    ::testing::Values(KeyCase{"EnterTakesTheFirst", plat::kMsgYesNo, {13}, plat::IDYES},
                      KeyCase{"RightThenSpace", plat::kMsgYesNo, {39, 32}, plat::IDNO},
                      KeyCase{"TabWrapsRound", plat::kMsgAbortRetryIgnore, {9, 9, 9, 13}, plat::IDABORT},
                      KeyCase{"LeftWrapsRound", plat::kMsgAbortRetryIgnore, {37, 13}, plat::IDIGNORE},
                      KeyCase{"EscapeIsCancel", plat::kMsgOkCancel, {27}, plat::IDCANCEL},
                      KeyCase{"EscapeOnOkAloneIsOk", plat::kMsgOk, {27}, plat::IDOK},
                      KeyCase{"EscapeWithoutCancelDoesNothing", plat::kMsgYesNo, {27, 78}, plat::IDNO},
                      KeyCase{"UnderlinedLetter", plat::kMsgAbortRetryIgnore, {82}, plat::IDRETRY}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MessageBoxTest, AClickOnAButtonAnswersAndTheFormBelowGetsNothing) {
  Button under{"Under"};
  under.SetBounds(0, 0, 600, 467);
  under.SetParent(&form);
  Watch(under);
  ClickAtTime(50, 5, 5);  // outside the box, on the form's button
  ClickButtonLater(100, 1);
  EXPECT_EQ(plat::MessageBox(text, caption, plat::kMsgOkCancel, plat::MsgIcon::Warning), plat::IDCANCEL);
  EXPECT_TRUE(log.empty());
  // The box ends at the moment of its own click; the earlier one at 50 ms neither answered it nor
  // reached the form.
  EXPECT_EQ(elapsed(), 100);
  // Afterwards the form takes the mouse again.
  ClickAt(5, 5);
  EXPECT_FALSE(log.empty());
}

// A box that comes up while a button is held takes the press away: the
// button is no longer pressed and the release after the box clicks nothing.
TEST_F(MessageBoxTest, ABoxEndsAPressHeldOnTheForm) {
  Button held{"Held"};
  held.SetBounds(0, 0, 100, 30);
  held.SetParent(&form);
  Watch(held);
  held.OnMouseDown = [&](Control&, plat::MouseButton, uint32_t, int, int) {
    // The handler runs inside Down, so Enter must be scheduled before MessageBox blocks. The time
    // is counted from elapsed() to lie ahead of the current moment.
    KeysAt(elapsed() + 10, {13});
    plat::MessageBox(text, caption, plat::kMsgOk, plat::MsgIcon::Error);
  };
  Down(5, 5);
  EXPECT_FALSE(held.Pressed());
  Up(5, 5);
  EXPECT_EQ(std::count(log.begin(), log.end(), "Held.click"), 0);
}

TEST_F(MessageBoxTest, TheBoxIsShownAndGoneOnceAnswered) {
  form.Canvas().Resize(600, 467);
  KeysAt(100, {13});
  plat::MessageBox(text, caption, plat::kMsgOk, plat::MsgIcon::Information);
  ASSERT_GE(backend().presents().size(), 1u);
  const uint64_t with_box = backend().presents().front().hash;
  // MessageBox returns before the form is repainted, so the loop has to run once more for a frame
  // without the box.
  plat::App().ProcessMessages();  // the paint after the box
  ASSERT_GE(backend().presents().size(), 2u);
  const uint64_t after = backend().presents().back().hash;
  EXPECT_NE(with_box, after);
  EXPECT_EQ(after, plat::HashPixels(form.Composite().View()));
}

TEST_F(MessageBoxTest, NoIdleStepAndTimersStillTickWhileTheBoxIsUp) {
  int idles = 0;
  plat::App().on_idle = [&](bool& done) {
    ++idles;
    done = true;
  };
  int ticks = 0;
  plat::Timer timer;
  timer.SetInterval(100);
  timer.OnTimer = [&] { ++ticks; };
  timer.SetEnabled(true);
  // Enter comes at 350 ms, after the 100 ms timer has fired at 100, 200 and 300, which gives the
  // three ticks.
  KeysAt(350, {13});
  plat::MessageBox(text, caption, plat::kMsgOk, plat::MsgIcon::None);
  EXPECT_EQ(idles, 0);
  EXPECT_EQ(ticks, 3);
  EXPECT_TRUE(static_cast<bool>(plat::App().on_idle));  // given back
}

// A box over a picture, written to build/screens/message_box.png for a look.
TEST_F(MessageBoxTest, ALookAtABox) {
  plat::Bitmap& canvas = form.Canvas();
  canvas.Resize(600, 467);
  for (int y = 0; y < 467; ++y) {
    // Red grows with x and blue with y, so comparing a frame pixel with the canvas also shows that
    // the picture was not shifted.
    for (int x = 0; x < 600; ++x) canvas.Row(y)[x] = plat::PixelRGB(x * 255 / 600, 80, y * 255 / 467);
  }
  KeysAt(100, {39});
  KeysAt(200, {13});
  EXPECT_EQ(plat::MessageBox(text, caption, plat::kMsgYesNo, plat::MsgIcon::Question), plat::IDNO);
  const std::filesystem::path dir = std::filesystem::path(K3_BINARY_DIR) / "screens";
  std::filesystem::create_directories(dir);
  // Nothing has processed messages since the answer, so the last frame still shows the box.
  const auto& frame = backend().last_frame();
  ASSERT_EQ(frame.size(), size_t(600 * 467));
  // The box sits in the middle; the picture shows round it.
  EXPECT_EQ(frame[10 * 600 + 10], canvas.Row(10)[10]);
  EXPECT_NE(frame[233 * 600 + 300], canvas.Row(233)[300]);
  EXPECT_TRUE(plat::SavePng((dir / "message_box.png").string(), {frame.data(), 600, 467, 600}));
}

TEST_F(MessageBoxTest, TheWindowDoesNotCloseUnderTheBox) {
  int closes = 0;
  form.OnClose = [&](Form&, CloseAction& a) {
    ++closes;
    a = CloseAction::None;
  };
  plat::Event close;
  close.type = plat::EventType::CloseRequest;
  backend().ScheduleAfterStart(50, close);
  KeysAt(100, {13});
  // The close request at 50 ms is swallowed; Enter at 100 ms is what ends the box.
  EXPECT_EQ(plat::MessageBox(text, caption, plat::kMsgOk, plat::MsgIcon::Error), plat::IDOK);
  EXPECT_EQ(closes, 0);
}

TEST_F(MessageBoxTest, TheProgramEndingFirstGivesZero) {
  plat::Event quit;
  quit.type = plat::EventType::Quit;
  backend().ScheduleAfterStart(70, quit);
  // Zero is no button's answer, so a caller can tell that the loop ended without a choice.
  EXPECT_EQ(plat::MessageBox(text, caption, plat::kMsgYesNo, plat::MsgIcon::Question), 0);
  EXPECT_EQ(elapsed(), 70);
}

TEST_F(MessageBoxTest, BeforeTheMainFormABoxStillWorks) {
  // Leaves the loop without a form, as it is before the main form is created; the box must then
  // paint and take keys by itself.
  plat::ctl::SetMainForm(nullptr);
  form.DetachFromLoop();
  KeysAt(20, {39, 13});
  EXPECT_EQ(plat::MessageBox(text, caption, plat::kMsgYesNo, plat::MsgIcon::Error), plat::IDNO);
  ASSERT_FALSE(backend().presents().empty());
  EXPECT_FALSE(static_cast<bool>(plat::App().on_event));  // the loop's handlers are given back
}

TEST_F(MessageBoxTest, ClosingTheMainFormEndsTheLoopUnlessItsHandlerKeepsIt) {
  bool keep = true;
  form.OnClose = [&](Form&, CloseAction& a) {
    if (keep) a = CloseAction::None;
  };
  form.Close();
  EXPECT_FALSE(plat::App().Terminated());
  // The handler captured keep by reference, so it now leaves the action at its default and the
  // next close goes through.
  keep = false;
  plat::Event close;
  close.type = plat::EventType::CloseRequest;
  close.time = now();
  backend().Schedule(close);
  plat::App().ProcessMessages();
  EXPECT_TRUE(plat::App().Terminated());
}

}  // namespace
