#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "data/scenario_vars.h"
#include "data/session_state.h"
#include "data/state.h"
#include "data/text.h"
#include "engine/graphics/graphics_state.h"
#include "engine/panels/panel_state.h"
#include "engine/text/text_state.h"
#include "platform/canvas.h"
#include "platform/controls/form.h"
#include "platform/input_state.h"
#include "platform/raster.h"
#include "scenario/commands/command_test_fixture.h"
#include "scenario/field/world_map.h"
#include "shell/main_form.h"

namespace {

using k3test::ScriptFixture;
using plat::MouseButton;

// Each area's event records which area it is in variable 500.
constexpr const char* kAreaEvents =
    "@137\nAP>500>1:A8;\n@139\nAP>500>2:A8;\n@224\nAP>500>3:A8;\n@331\nAP>500>4:A8;\n@425\nAP>500>5:A8;\n";

constexpr uint32_t kMapGrey = plat::PixelRGB(40, 40, 40);

// Where an area's dot lands on the screen (the map picture sits at (60, 55)).
struct Dot {
  int x, y;
};
constexpr Dot kCoast{122 + 60, 160 + 55};   // area 1
constexpr Dot kCastle{156 + 60, 182 + 55};  // area 2
constexpr Dot kTemple{130 + 60, 220 + 55};  // area 3
constexpr Dot kCity{200 + 60, 170 + 55};    // area 4
constexpr Dot kHall{210 + 60, 205 + 55};    // area 5

class WorldMapTest : public k3test::CommandTest {
 protected:
  void SetUp() override {
    CommandTest::SetUp();
    form = std::make_unique<TForm1>();
    Form1 = form.get();
    plat::ctl::SetMainForm(form.get());
    form->AttachToLoop();
    form->InitControlTables();
    Restart();
  }
  // A fresh game, with the map picture as a script loads it: 480 x 330 of
  // plain grey.
  void Restart() {
    script.reset();
    Fresh();
    CreateGameBitmaps();
    form->BAH.Hide();
    Panels.ButtonFacesReady = 1;
    Gfx.FieldBackground.Resize(480, 330);
    plat::FillPixels(Gfx.FieldBackground, 0, 0, 480, 330, kMapGrey);
  }
  void TearDown() override {
    plat::ctl::SetMainForm(nullptr);
    Form1 = nullptr;
    form.reset();
    CommandTest::TearDown();
  }
  // The party at `place`, the places open, the choice started by record 2.
  void Choose(int place, std::initializer_list<int> open, const std::string& extra = "") {
    script = std::make_unique<ScriptFixture>(std::string(kAreaEvents) + "@2\n" + extra + "G7>" +
                                             std::to_string(place) + ":G6;\n");
    for (int p : open) Game.VisitedPlaces[size_t(p)] = 1;
    Run(2);
  }
  void Click(Dot at) {
    plat::Event e;
    e.type = plat::EventType::MouseDown;
    e.button = MouseButton::Left;
    plat::Input().Apply(e);
    form->FormMouseDown(MouseButton::Left, 0, at.x, at.y);
    e.type = plat::EventType::MouseUp;
    plat::Input().Apply(e);
    form->FormMouseUp(MouseButton::Left, 0, at.x, at.y);
  }
  // One pass of the idle handler with the key held.
  void Key(int vk) {
    plat::Event e;
    e.type = plat::EventType::KeyDown;
    e.vk = vk;
    plat::Input().Apply(e);
    bool done = true;
    form->ApplicationIdle(done);
  }
  // The key let go a little later, inside whatever waits meanwhile.
  void KeyTap(int vk) {
    backend().ScheduleAction(now() + 20, [vk] {
      plat::Event up;
      up.type = plat::EventType::KeyUp;
      up.vk = vk;
      plat::Input().Apply(up);
    });
    Key(vk);
    plat::Event up;
    up.type = plat::EventType::KeyUp;
    up.vk = vk;
    plat::Input().Apply(up);
  }
  uint32_t ScreenAt(Dot d) const { return Gfx.BackBuffer.Row(d.y)[d.x]; }
  std::unique_ptr<TForm1> form;
  std::unique_ptr<ScriptFixture> script;
};

constexpr int kUp = 38, kDown = 40, kLeft = 37, kRight = 39, kEnter = 13;

TEST_F(WorldMapTest, TheMapShowsOnlyTheOpenPlacesAndTheChoiceTakesTheInput) {
  Game.ScenarioVars[sv::FieldMusic] = 7;
  Choose(2, {1, 2, 3});
  EXPECT_EQ(Session.DestinationPicking, 1);
  EXPECT_EQ(Session.FieldClickEnabled, 0);
  EXPECT_EQ(Scenario.ScenarioRunning, 0) << "G6 ends the event";
  EXPECT_EQ(Game.ScenarioVars[sv::FieldMusic], 0);
  EXPECT_EQ(WorldMap.PickedPlace, 2);
  EXPECT_EQ(Texts.MessageLineText, "方向キー　またはマウスクリックで移動目標の決定。"_sj);
  EXPECT_GE(Gfx.FieldBackground.Width(), 600);
  EXPECT_GE(Gfx.FieldBackground.Height(), 440);
  // Open places have their blue dot over the map, the destination its cyan one.
  EXPECT_EQ(ScreenAt(kCoast), kMapGrey | plat::PixelRGB(0, 127, 255));
  EXPECT_EQ(ScreenAt(kTemple), kMapGrey | plat::PixelRGB(0, 127, 255));
  EXPECT_EQ(ScreenAt(kCastle), kMapGrey | plat::PixelRGB(0, 255, 255));
  EXPECT_EQ(ScreenAt(kCity), kMapGrey) << "place 4 was never visited";
  // A click on the unvisited place picks nothing either.
  Click(kCity);
  EXPECT_EQ(WorldMap.PickedPlace, 2);
  EXPECT_FALSE(form->BAH.Visible());
}

TEST_F(WorldMapTest, OpeningAPlaceShowsItsDotAtTheNextDrawing) {
  Choose(1, {1}, "G8>5>1:");
  EXPECT_EQ(Game.VisitedPlaces[5], 1);
  EXPECT_EQ(ScreenAt(kHall), kMapGrey | plat::PixelRGB(0, 127, 255));
  Game.VisitedPlaces[5] = 0;
  DrawWorldMap();
  EXPECT_EQ(ScreenAt(kHall), kMapGrey);
}

TEST_F(WorldMapTest, AClickPicksAnOpenPlaceWithinTenPixels) {
  struct Case {
    const char* name;
    Dot click;
    int picked;
  };
  const Case cases[] = {
      {"on the dot", kTemple, 3},
      {"nine right", {kTemple.x + 9, kTemple.y}, 3},
      {"nine up and left", {kTemple.x - 9, kTemple.y - 9}, 3},
      {"ten right", {kTemple.x + 10, kTemple.y}, 2},
      {"ten below", {kTemple.x, kTemple.y + 10}, 2},
      {"far from every dot", {500, 400}, 2},
  };
  for (const Case& c : cases) {
    Restart();
    // Place 12 has no area: open or not, it must not stand in for the place
    // looked up before it.
    Choose(2, {1, 2, 3, 12});
    Click(c.click);
    EXPECT_EQ(WorldMap.PickedPlace, c.picked) << c.name;
    EXPECT_EQ(form->BAH.Visible(), c.picked != 2) << c.name << ": the decide button shows with a pick";
    EXPECT_EQ(Session.DestinationPicking, 1) << c.name;
  }
}

TEST_F(WorldMapTest, TheDecideButtonKeepsItsFaceWhileTheDestinationMoves) {
  // The face is painted on the form where the button stands; every redraw of
  // the destination presents the back buffer over that place.
  Choose(2, {1, 2, 3});
  auto face = [&] {
    std::vector<uint32_t> pixels;
    for (int y = 0; y < form->BAH.Height(); ++y) {
      const uint32_t* row = Gfx.FormFrame.Row(Gfx.ScreenOriginY + 406 + y) + form->BAH.Left();
      pixels.insert(pixels.end(), row, row + form->BAH.Width());
    }
    return pixels;
  };
  Click(kCastle);  // the face is painted last
  ASSERT_TRUE(form->BAH.Visible());
  const std::vector<uint32_t> shown = face();
  ASSERT_GT(std::count_if(shown.begin(), shown.end(), [](uint32_t p) { return p != 0; }), 0) << "the face is drawn";
  for (const int vk : {kDown, kRight, kUp, kDown}) {
    KeyTap(vk);
    EXPECT_EQ(face(), shown) << "after key " << vk;
  }
  Click(kCoast);
  EXPECT_EQ(face(), shown) << "after a click";
}

TEST_F(WorldMapTest, KeysFollowTheOpenLinksAndConfirmTravels) {
  Choose(2, {1, 2, 3});
  struct Step {
    int vk;
    int picked;
  };
  // From the castle down to the temple (open), down again (no link), right
  // (the temple's right is the castle), right towards place 4 (not open).
  const Step steps[] = {{kDown, 3}, {kDown, 3}, {kLeft, 3}, {kRight, 2}, {kRight, 2}, {kUp, 1}, {kRight, 2}};
  for (const Step& s : steps) {
    KeyTap(s.vk);
    EXPECT_EQ(WorldMap.PickedPlace, s.picked) << "key " << s.vk;
  }
  EXPECT_TRUE(form->BAH.Visible());
  KeyTap(kDown);
  ASSERT_EQ(WorldMap.PickedPlace, 3);
  KeyTap(kEnter);
  EXPECT_EQ(Game.ScenarioVars[500], 3) << "the temple's event ran";
  EXPECT_EQ(Session.DestinationPicking, 0);
  EXPECT_EQ(Session.FieldClickEnabled, 1);
  EXPECT_FALSE(form->BAH.Visible());
  EXPECT_EQ(Texts.MessageLineText, "");
  // Once chosen, clicks and keys are the field's again.
  Click(kCoast);
  KeyTap(kUp);
  EXPECT_EQ(WorldMap.PickedPlace, 3);
}

TEST_F(WorldMapTest, NothingInReachLocksTheChoiceToTheCurrentPlace) {
  Game.ScenarioVars[sv::NothingInReach] = 1;
  Choose(2, {1, 2, 3});
  Click(kTemple);
  EXPECT_EQ(WorldMap.PickedPlace, 2);
  EXPECT_EQ(Texts.MessageLineText, "遠くてどこにも行けません。"_sj);
  EXPECT_TRUE(form->BAH.Visible());
  EXPECT_TRUE(form->BAH.Focused());
  KeyTap(kDown);
  EXPECT_EQ(WorldMap.PickedPlace, 2);
  form->BAH.Click();
  EXPECT_EQ(Game.ScenarioVars[500], 2) << "the trip goes to the current place";
}

TEST_F(WorldMapTest, PlaceNumbersOutsideTheTableAreRefused) {
  for (const char* line : {"G8>100>1:A8;", "G8>-1>1:A8;", "G7>100:A8;"}) {
    Restart();
    ScriptFixture fixture(std::string("@2\n") + line + "\n");
    const auto before = Game.VisitedPlaces;
    Run(2);
    EXPECT_EQ(hooks.messages.size(), 1u) << line << ": the scenario error";
    EXPECT_EQ(Game.VisitedPlaces, before) << line;
    EXPECT_EQ(WorldMap.WorldMapPlace, 0) << line;
  }
}

// A place without an area (G7 may name one) has no event: confirming it is
// the script's error, never the event of the place looked up before.
TEST_F(WorldMapTest, ConfirmingAPlaceWithoutAnAreaIsTheScenarioError) {
  Choose(12, {1, 2, 12});
  EXPECT_EQ(Texts.MessageLineText, "方向キー　またはマウスクリックで移動目標の決定。"_sj);
  form->BAH.Show();
  form->BAH.Click();
  EXPECT_EQ(hooks.messages.size(), 1u);
  EXPECT_EQ(Game.ScenarioVars[500], 0);
}

}  // namespace
