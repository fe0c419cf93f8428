#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/bitmap.h"
#include "platform/png_file.h"
#include "story_run.h"

namespace fs = std::filesystem;

namespace {

using k3test::Slurp;

// The buyer (slot 0) wears an item that adds the water spell (id 3) at level
// 32 and has 3100 G (the 100 of a new game and 3000); the shop follows, then
// the enhance list shows the spells.
constexpr const char* kStory =
    "@2\nAE>0>5>500>52>0>0>0>0:AF>0>002:AJ>0:LJ>3000:LK>0:PL:GV>0>1:A8;\n";
constexpr const char* kMap = "map 3\nsheet PART03\ndefault 1,0\nkey # 0,3\nlayout 3 3\n###\n###\n###\nend\n";

// Form points of the magic panel at the game area's origin.
constexpr const char* kWaterRow = "60 56";  // the list's third row
constexpr const char* kActionButton = "56 172";

// A player buys the offered level at the shop and finds it in the magic list.
TEST(MagicShopRun, ALevelBoughtAtTheShopShowsInTheMagicList) {
  const fs::path out = k3test::FreshRunFolder("magic_shop");
  const std::string run = std::string("at 100 key 13 down\nat 110 key 13 up\n") +
                          "at 600 click 76 20 left\nat 1000 click 120 20 left\n"
                          "at 3000 click 300 300 left\n"  // past the money the opening adds
                          "at 4500 click " + kWaterRow + " left\n"
                          "at 5000 shot shop\nat 5000 dump shop\n"
                          "at 5500 click " + kActionButton + " left\n"
                          "at 8000 shot magic_list\nat 8000 dump magic_list\n"
                          "at 8500 click " + kWaterRow + " left\n"
                          "at 9000 click " + kActionButton + " left\nend 10000\n";
  const k3test::StoryRunResult result = k3test::RunStory(kStory, kMap, run, out);
  ASSERT_TRUE(result.ok) << result.errors;

  const std::string shop = Slurp(out / "shop.json");
  EXPECT_NE(shop.find("\"Gold\":3100"), std::string::npos) << shop.substr(0, 300);
  const std::string list = Slurp(out / "magic_list.json");
  EXPECT_NE(list.find("\"Gold\":" + std::to_string(3100 - 32 * 60)), std::string::npos) << list.substr(0, 300);
  EXPECT_NE(list.find("\"messageLine\":\"強化する魔法を選択します。\""), std::string::npos);
  EXPECT_NE(list.find("\"spells\":[0,0,32,0,0,0,0,0,0,0,0,0,0,0]"), std::string::npos) << list;
  // The list's third line names the water spell at 32, the others have none.
  const size_t rows = list.find("\"magicList\":[\"No DATA\",\"No DATA\",\"");
  ASSERT_NE(rows, std::string::npos) << list;
  EXPECT_NE(list.find("     32\",\"No DATA\"", rows), std::string::npos) << list.substr(rows);

  // The shop is the wide panel, with the buyer's magic table at its right;
  // the magic list ends before it.
  plat::Bitmap shot;
  ASSERT_TRUE(plat::LoadPng((out / "shop.png").string(), shot));
  EXPECT_NE(shot.Row(200)[540] & 0xFFFFFFu, 0u);
  ASSERT_TRUE(plat::LoadPng((out / "magic_list.png").string(), shot));
  EXPECT_EQ(shot.Row(200)[540] & 0xFFFFFFu, 0u);
}

}  // namespace
