/*
 * Checks two building blocks of the headless runner in memory, without starting it. Script text
 * goes through ParseRunnerScript, which either fills a RunnerScript or returns false with an
 * error, and JsonWriter calls are compared with the exact string they build.
 */
#include <gtest/gtest.h>

#include "headless/json_writer.h"
#include "headless/runner_script.h"

namespace {

TEST(RunnerScript, ParsesEveryCommand) {
  const char* text =
      "# a comment\n"
      "at 100 key 13 down\n"
      "at 120 key 13 up   # trailing comment\n"
      "at 200 click 300 220 left\n"
      "at 210 down 5 6 right\n"
      "at 220 up 5 6 right\n"
      "at 230 move -3 4\n"
      "at 240 joy 2 0 65535 48\n"
      "at 250 focus off\n"
      "at 260 close\n"
      "at 270 shot title_1\n"
      "at 280 dump after-save\n"
      "answer 1\n"
      "answer 0\n"
      "end 5000\n";
  RunnerScript s;
  std::string error;
  ASSERT_TRUE(ParseRunnerScript(text, s, error)) << error;
  // Only the eleven "at" lines become commands; the comment is dropped, and the answer and end
  // lines fill fields of their own.
  ASSERT_EQ(s.commands.size(), 11u);
  using K = RunnerCommand::Kind;
  EXPECT_EQ(s.commands[0].kind, K::Key);
  EXPECT_TRUE(s.commands[0].down);
  EXPECT_FALSE(s.commands[1].down);
  EXPECT_EQ(s.commands[2].kind, K::Click);
  EXPECT_EQ(s.commands[2].x, 300);
  EXPECT_EQ(s.commands[3].button, plat::MouseButton::Right);
  EXPECT_EQ(s.commands[5].x, -3);
  EXPECT_EQ(s.commands[6].joystick, 2);
  EXPECT_EQ(s.commands[6].joy.y, 65535);
  EXPECT_EQ(s.commands[6].joy.buttons, 48u);
  // "focus off" is kept in the same down flag that key commands use.
  EXPECT_FALSE(s.commands[7].down);
  EXPECT_EQ(s.commands[8].kind, K::Close);
  EXPECT_EQ(s.commands[9].name, "title_1");
  EXPECT_EQ(s.commands[10].kind, K::Dump);
  // Answers keep the order of the script.
  EXPECT_EQ(s.answers, (std::vector<int>{1, 0}));
  EXPECT_EQ(s.end, 5000u);
}

TEST(RunnerScript, RejectsBadLinesWithTheirNumber) {
  const std::pair<const char*, const char*> cases[] = {
      {"at x key 13 down", "line 1:"},
      {"\nat 10 key 13 sideways", "line 2:"},
      {"at 10 click 1 2 middle", "line 1:"},
      {"at 10 shot ../escape", "line 1:"},  // names stay inside the out folder
      {"at 10 joy 3 0 0 0", "line 1:"},
      {"at 10 fly", "line 1:"},
      {"end", "line 1:"},
      {"wait 5", "line 1:"},
  };
  for (auto [text, prefix] : cases) {
    RunnerScript s;
    std::string error;
    EXPECT_FALSE(ParseRunnerScript(text, s, error)) << text;
    EXPECT_EQ(error.rfind(prefix, 0), 0u) << text << " -> " << error;
  }
}

TEST(JsonWriter, NestingAndEscapes) {
  JsonWriter j;
  j.BeginObject();
  j.Key("a"), j.Int(-1);
  j.Key("list");
  j.BeginArray();
  j.Int(1);
  j.String("q\"\\\n");
  j.BeginObject();
  j.EndObject();
  j.EndArray();
  j.Key("b"), j.Bool(true);
  j.EndObject();
  EXPECT_EQ(j.str(), R"({"a":-1,"list":[1,"q\"\\\u000a",{}],"b":true})");
}

}  // namespace
