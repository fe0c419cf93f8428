/*
 * Drives the display component through the form's own handlers and checks set-up, painting,
 * failures, mode tests and clean-up against a fake display. The component wraps the form's create,
 * paint and window handlers, so a test assigns those first, then creates the component, then calls
 * form_.OnCreate() to start set-up. Failures are injected by call name and occurrence; they show
 * up in the log file, in the count of endings and in a create handler that never runs. Destroying
 * the component has to put back the handlers, the display mode and the screen saver.
 */
#include "engine/display/display_component.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/display/display_fixture.h"
#include "platform/runtime_error.h"
#include "platform/screensaver.h"

namespace {

namespace dd = plat::dd;
using namespace std::string_literals;
using k3test::DisplayComponentTest;

// The component as the game configures it, created on the form.
std::unique_ptr<TDDDD> CreateAsTheGame(TDDDDHost& form) {
  // Handlers that the component is to wrap must already be on the form, since assigning one
  // afterwards would replace the component's hook. With automatic initialization off, the
  // component sets up a window and leaves the display mode alone.
  auto dddd = std::make_unique<TDDDD>(form);
  dddd->SetDisplayMode(TDDDDDispMode::dmWinVariable);
  dddd->AutoDisplayModeInitialize = false;
  dddd->DisableScreenSaver = true;
  dddd->Loaded();
  return dddd;
}

TEST_F(DisplayComponentTest, CreateHookSetsUpTheWindowThenRunsTheFormsCreateHandlerOnce) {
  int creates = 0;
  form_.OnCreate = [&] { ++creates; };
  std::vector<std::string> seen;
  form_.WindowProc = [&](TDDDDMessage& m) { seen.push_back("form " + std::to_string(m.code)); };
  auto dddd = CreateAsTheGame(form_);
  bool need_change = false;
  dddd->OnInit = [&](bool need) { need_change = need; };
  // This calls the component's hook, which sets up the surfaces, reports through OnInit and passes
  // control to the counting handler above.
  form_.OnCreate();
  EXPECT_EQ(creates, 1);
  EXPECT_TRUE(need_change);
  EXPECT_TRUE(dddd->IsSetUp());

  // The back buffer is 128 by 128 although the form's client area is 600 by 467, so its size does
  // not follow the form.
  ASSERT_NE(dddd->BackBuffer(), nullptr);
  const auto back = dddd->BackBuffer()->Description();
  EXPECT_EQ(back.width, 128);
  EXPECT_EQ(back.height, 128);
  EXPECT_EQ(dddd->DirectDrawObject()->CooperativeLevel(), dd::kLevelNormal);
  ASSERT_NE(dddd->Primary()->Surface().AttachedClipper(), nullptr);
  EXPECT_EQ(dddd->Primary()->Surface().AttachedClipper()->Window(), form_.handle);
  EXPECT_FALSE(dd::DisplayModeChanged());

  form_.OnCreate();  // a second create event sets up again but never reruns the handler
  EXPECT_EQ(creates, 1);

  TDDDDMessage m;
  m.code = 42;
  form_.WindowProc(m);  // through the component's procedure, on to the form's own
  EXPECT_EQ(seen, std::vector<std::string>{"form 42"});
}

// During the handler the back buffer exists but IsSetUp is still false; it turns true only once
// the handler has returned.
TEST_F(DisplayComponentTest, TheCreateHandlerFindsTheSurfacesReady) {
  // The handler has to be on the form before the component exists, so it reaches the component
  // through this pointer, filled in just before the create event.
  TDDDD* component = nullptr;
  bool back_ready = false;
  // Starts as true so that the final check fails if the handler never ran.
  bool set_up = true;
  form_.OnCreate = [&] {
    back_ready = component->BackBuffer() != nullptr;
    set_up = component->IsSetUp();
  };
  auto dddd = CreateAsTheGame(form_);
  component = dddd.get();
  form_.OnCreate();
  EXPECT_TRUE(back_ready);
  EXPECT_FALSE(set_up);
}

// An inactive form gets neither OnRestore nor its own paint handler; the same call on an active
// form runs each once.
TEST_F(DisplayComponentTest, ThePaintHookPaintsNothingWhileTheFormIsInactive) {
  int paints = 0;
  int restores = 0;
  form_.OnPaint = [&] { ++paints; };
  auto dddd = CreateAsTheGame(form_);
  dddd->OnRestore = [&] { ++restores; };
  form_.OnCreate();
  form_.active = false;
  form_.OnPaint();
  EXPECT_EQ(paints, 0);
  EXPECT_EQ(restores, 0);
  form_.active = true;
  form_.OnPaint();
  EXPECT_EQ(paints, 1);
  EXPECT_EQ(restores, 1);
}

// One injected failure: the call, which of its occurrences fails, and the log text in UTF-8,
// converted to the game's encoding before comparing.
struct FailureCase {
  const char* call;
  int occurrence;
  const char* text_utf8;
};

class DisplayFailureTest : public DisplayComponentTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(DisplayFailureTest, AFailingCallIsLoggedAndEndsTheProgramBeforeTheCreateHandler) {
  const FailureCase& c = GetParam();
  int creates = 0;
  form_.OnCreate = [&] { ++creates; };
  auto dddd = CreateAsTheGame(form_);
  // The code given here must reappear in the log in lower-case hex without a prefix. EndProgram
  // only counts in this fixture, so control comes back and the component can still be inspected.
  dd::InjectFault({c.call, c.occurrence, 0x887600E1u});
  form_.OnCreate();
  EXPECT_EQ(Log(), FailureLine(1, ToGameText(c.text_utf8), "887600e1"));
  EXPECT_EQ(endings_, 1);
  EXPECT_EQ(creates, 0);
  EXPECT_TRUE(dddd->Failed());
}

// Window set-up in call order; the second surface is the video-memory back buffer, whose
// failure is retried in system memory, so the back buffer fails only when the retry does.
INSTANTIATE_TEST_SUITE_P(
    WindowSetUp, DisplayFailureTest,
    ::testing::Values(FailureCase{"DirectDrawCreate", 1, "DirectDrawオブジェクトが作成できません"},
                      FailureCase{"DirectDraw.QueryInterface", 1,
                                  "DirectDrawオブジェクトとDirectDraw2オブジェクトの連結に失敗しました"},
                      FailureCase{"DirectDraw.SetCooperativeLevel", 1, "協調レベルの設定に失敗しました"},
                      FailureCase{"DirectDraw.CreateSurface", 1, "プライマリ・サーフェスの作成に失敗しました"},
                      FailureCase{"DirectDraw.CreateClipper", 1, "Clipperオブジェクトの作成に失敗しました"},
                      FailureCase{"Clipper.SetHWnd", 1, "Clipperのフォームへの割り当てに失敗しました"},
                      FailureCase{"Surface.SetClipper", 1,
                                  "Clipperのプライマリサーフェスへの割り当てに失敗しました"}));

TEST_F(DisplayComponentTest, AVideoMemoryBackBufferThatFailsIsRetriedInSystemMemoryWithoutALogLine) {
  auto dddd = CreateAsTheGame(form_);
  // The first CreateSurface makes the primary surface and the second the back buffer in video
  // memory, so only the first attempt at the back buffer fails.
  dd::InjectFault({"DirectDraw.CreateSurface", 2});
  form_.OnCreate();
  EXPECT_EQ(endings_, 0);
  EXPECT_TRUE(dddd->BackBuffer()->Description().caps & dd::kCapsSystemMemory);

  // Occurrences count from the injection: three surfaces were already asked for above, yet 2 and 3
  // mean the back buffer and its retry in the coming Initialize. With both gone the failure is
  // final and gets logged.
  dd::InjectFault({"DirectDraw.CreateSurface", 2});
  dd::InjectFault({"DirectDraw.CreateSurface", 3});
  EXPECT_NE(dddd->Initialize(false, 128, 128, 32, 0, ""), dd::kOk);
  EXPECT_EQ(Log(), FailureLine(1, "バックバッファの作成に失敗しました"_sj, "80004005"));
}

// The failed flag is sticky: a later Initialize returns an error without reaching DirectDraw, and
// adds neither a log line nor a second ending.
TEST_F(DisplayComponentTest, AfterTheFirstFailureNoFurtherCallIsMadeAndANewRunStartsTheLogAfresh) {
  auto dddd = CreateAsTheGame(form_);
  dd::InjectFault({"DirectDraw.SetCooperativeLevel"});
  // This fault stays pending, because set-up stops at the cooperative level, which comes before
  // the clipper.
  dd::InjectFault({"DirectDraw.CreateClipper"});
  form_.OnCreate();
  const size_t calls = dd::CallLog().size();
  EXPECT_NE(dddd->Initialize(false, 128, 128, 32, 0, ""), dd::kOk);
  EXPECT_EQ(dd::CallLog().size(), calls);
  EXPECT_EQ(endings_, 1);
  EXPECT_EQ(Log(), FailureLine(1, "協調レベルの設定に失敗しました"_sj, "80004005"));

  // The next run of the program.
  dddd.reset();
  ResetDisplayComponentState();
  dd::ResetDirectDrawSystem();
  auto next = CreateAsTheGame(form_);
  dd::InjectFault({"Clipper.SetHWnd"});
  form_.OnCreate();
  EXPECT_EQ(Log(), FailureLine(1, "Clipperのフォームへの割り当てに失敗しました"_sj, "80004005"));
}

// The property still returns its value, and the line carries no error code and does not end the
// program.
TEST_F(DisplayComponentTest, ReadingTheDisplayModeIsLoggedButAllowed) {
  auto dddd = CreateAsTheGame(form_);
  EXPECT_EQ(dddd->DisplayMode(), TDDDDDispMode::dmWinVariable);
  EXPECT_EQ(Log(), "debug#00001 ... "s + "ScreenModeプロパティは読み込み禁止です"_sj + "\r\n");
  EXPECT_EQ(endings_, 0);
}

// All the non-zero arguments have to match within one mode: 640x480x32 at 60 is refused because
// the 60 Hz entry has depth 16 and the 32-bit one runs at 75. With only depth 16 given, the first
// entry matches, and with all four zero any mode does.
TEST_F(DisplayComponentTest, DisplayModeTestsMatchEveryArgumentThatIsNotZero) {
  facts_->modes = {{640, 480, 16, 60}, {640, 480, 32, 75}, {800, 600, 32, 60}};
  auto dddd = CreateAsTheGame(form_);
  struct Case {
    int w, h, depth, freq;
    bool expected;
  };
  const Case cases[] = {
      {640, 480, 32, 0, true},   // whatever its refresh rate
      {640, 480, 24, 0, false},  // no such depth
      {640, 480, 32, 60, false}, {640, 480, 32, 75, true}, {0, 0, 16, 0, true},
      {800, 600, 16, 0, false},  {1024, 768, 0, 0, false}, {0, 0, 0, 0, true},
  };
  const int live = dd::LiveObjects();
  for (const auto& c : cases) {
    EXPECT_EQ(dddd->IsDisplayModeSupported(c.w, c.h, c.depth, c.freq), c.expected)
        << c.w << "x" << c.h << "x" << c.depth << "@" << c.freq;
  }
  EXPECT_EQ(dd::LiveObjects(), live);  // before set-up it asks through an object of its own and drops it
  // After set-up the same question is asked again, now with the component's own display object in
  // place.
  form_.OnCreate();
  EXPECT_TRUE(dddd->IsDisplayModeSupported(640, 480, 32, 0));
}

TEST_F(DisplayComponentTest, OnlyTheFirst256ModesAreLookedAt) {
  for (int at : {255, 256}) {
    // With 255 fillers the wanted mode sits at index 255, the last one examined; with 256 fillers
    // it sits at index 256 and is not found.
    facts_->modes.assign(size_t(at), plat::DisplayModeInfo{320, 200, 8, 70});
    facts_->modes.push_back({640, 480, 32, 60});
    TDDDD dddd(form_);
    EXPECT_EQ(dddd.IsDisplayModeSupported(640, 480, 32, 0), at == 255) << at;
  }
}

// Covers normal destruction, a failed set-up and an exception. The saver is already off once the
// component is loaded, before the create event, so restoring it cannot depend on set-up having
// succeeded.
TEST_F(DisplayComponentTest, TheScreenSaverComesBackOnEveryWayOut) {
  ASSERT_TRUE(plat::ScreenSaverActive());
  {
    auto dddd = CreateAsTheGame(form_);
    EXPECT_FALSE(plat::ScreenSaverActive());
    form_.OnCreate();
  }
  EXPECT_TRUE(plat::ScreenSaverActive());
  {
    auto dddd = CreateAsTheGame(form_);
    dd::InjectFault({"DirectDrawCreate"});
    form_.OnCreate();
  }
  EXPECT_TRUE(plat::ScreenSaverActive());
  // A run-time error abandoning the form's create handler unwinds through the component.
  form_.OnCreate = [] { throw plat::RuntimeError(plat::RuntimeError::Kind::InputOutput, "lost"); };
  // The component is created inside the statement, so unwinding destroys it before the exception
  // reaches the check, and its destructor has to restore the saver.
  EXPECT_THROW(
      {
        auto dddd = CreateAsTheGame(form_);
        form_.OnCreate();
      },
      plat::RuntimeError);
  EXPECT_TRUE(plat::ScreenSaverActive());
}

// A hook left on the form would call into a destroyed component, so both handlers are called after
// the scope ends, and each must reach the form's own code directly.
TEST_F(DisplayComponentTest, DestroyReleasesEverythingAndGivesTheFormItsHandlersBack) {
  int paints = 0;
  std::vector<int> seen;
  form_.OnPaint = [&] { ++paints; };
  form_.WindowProc = [&](TDDDDMessage& m) { seen.push_back(m.x); };
  const int live = dd::LiveObjects();
  {
    auto dddd = CreateAsTheGame(form_);
    form_.OnCreate();
    EXPECT_GT(dd::LiveObjects(), live);
  }
  EXPECT_EQ(dd::LiveObjects(), live);
  form_.OnPaint();
  EXPECT_EQ(paints, 1);
  TDDDDMessage m;
  m.kind = TDDDDMessage::Kind::Moving;
  m.x = 5;
  form_.WindowProc(m);
  EXPECT_EQ(seen, std::vector<int>{5});
}

TEST_F(DisplayComponentTest, FullScreenKeepsTheFormAtTheOriginAndReleaseGivesTheDesktopBack) {
  // Full screen at 8 bits needs this mode on the fake display; the palettes checked below belong
  // to that depth.
  facts_->modes.push_back({640, 480, 8, 60});
  std::vector<std::string> seen;
  form_.WindowProc = [&](TDDDDMessage& m) { seen.push_back(std::to_string(m.x) + "," + std::to_string(m.y)); };
  auto dddd = CreateAsTheGame(form_);
  form_.OnCreate();
  TDDDDMessage move;
  move.kind = TDDDDMessage::Kind::Moving;
  move.x = 30;
  move.y = 40;
  form_.WindowProc(move);  // a window may go anywhere

  ASSERT_EQ(dddd->Initialize(true, 640, 480, 8, 0, ""), dd::kOk);
  EXPECT_EQ(dd::CurrentDisplayMode().depth, 8);
  EXPECT_NE(dddd->Primary()->Surface().AttachedPalette(), nullptr);
  EXPECT_NE(dddd->BackBuffer()->Surface().AttachedPalette(), nullptr);
  move.x = 30;
  move.y = 40;
  // The component rewrites the position before passing the message on, so the form's procedure
  // sees 0,0 and not 30,40.
  form_.WindowProc(move);
  EXPECT_EQ(seen, (std::vector<std::string>{"30,40", "0,0"}));

  TDDDDMessage maximise;
  maximise.kind = TDDDDMessage::Kind::Maximize;
  form_.WindowProc(maximise);
  // The request is turned down by clearing the flag in the message itself.
  EXPECT_FALSE(maximise.maximize);
  EXPECT_EQ(form_.requests.back(), "bounds 0 0 1024 768");

  // Released explicitly while the component still lives, so the desktop comes back without waiting
  // for the destructor.
  dddd->ReleaseAll();
  EXPECT_FALSE(dd::DisplayModeChanged());
}

// Red's mask 0xF800 covers bits 11 to 15, giving shift 11 and, with five bits of eight, loss 3.
// Green has six bits from bit 5, so it loses 2. The depth is set before creation because the
// window's back buffer takes its format from the desktop.
TEST_F(DisplayComponentTest, ChannelShiftsAndLossesComeFromTheBackBuffersFormat) {
  facts_->depth = 16;
  auto dddd = CreateAsTheGame(form_);
  form_.OnCreate();
  EXPECT_EQ(dddd->ChannelMask(0), 0xF800u);
  EXPECT_EQ((std::vector<int>{dddd->ChannelShift(0), dddd->ChannelShift(1), dddd->ChannelShift(2)}),
            (std::vector<int>{11, 5, 0}));
  EXPECT_EQ((std::vector<int>{dddd->ChannelLoss(0), dddd->ChannelLoss(1), dddd->ChannelLoss(2)}),
            (std::vector<int>{3, 2, 3}));
}

// Here automatic initialization keeps its default. A supported full-screen mode is entered and
// OnInit is told no change is needed. A window cannot change the desktop's depth, so the 16-bit
// window mode ends in a warning, a hidden form and an ending, before the create handler.
TEST_F(DisplayComponentTest, AutomaticSetUpTakesASupportedFullScreenModeAndRefusesAWrongDepthWindow) {
  bool need_change = true;
  {
    auto dddd = std::make_unique<TDDDD>(form_);
    dddd->SetDisplayMode(TDDDDDispMode::dmFull640x480x16);
    dddd->OnInit = [&](bool need) { need_change = need; };
    form_.OnCreate();
    EXPECT_FALSE(need_change);
    EXPECT_TRUE(dddd->FullScreen());
    EXPECT_EQ(dd::CurrentDisplayMode().depth, 16);
  }
  EXPECT_FALSE(dd::DisplayModeChanged());

  int creates = 0;
  std::string warning;
  form_.OnCreate = [&] { ++creates; };
  auto dddd = std::make_unique<TDDDD>(form_);
  dddd->SetDisplayMode(TDDDDDispMode::dmWin640x480x16);
  // Replacing the box captures its text and keeps the test from waiting for a user.
  dddd->ShowWarningBox = [&](const std::string& text) { warning = text; };
  form_.OnCreate();
  EXPECT_EQ(warning, "画面モードが不適切です 色数を16ビットにして起動し直してください"_sj);
  EXPECT_EQ(endings_, 1);
  EXPECT_EQ(creates, 0);
  EXPECT_EQ(form_.requests.back(), "hide");
}

}  // namespace
