#pragma once
#include <cstdint>
#include <string>

namespace k3test {

// A headless-runner script written as the player's road: each input comes a
// set time after the one before, so a road reads as what the player does and
// the times add up by themselves. Times are generous: an input that comes
// while the game is still busy (typing a line, walking a step) is lost.
//
// Input goes by mouse or by keys: buttons and list rows are clicked where they stand; a
// click on the leader's own cell goes on past the continue cursor (on the field
// such a click does nothing, so a spare one is harmless); a click beside the
// leader steps that way. With the camera free of edges the leader stands on
// the view's cell (7, 5), pixels (280, 200) to (320, 240).
class RunnerRoad {
 public:
  struct Point {
    int x, y;
  };
  // Form coordinates; the game area sits at (0, 0) in a window.
  static constexpr Point kNewGame{70, 20};        // the title's 最初から始める
  static constexpr Point kContinueGame{70, 52};   // the title's 途中から始める
  static constexpr Point kStartChoice{60, 20};    // a choice without a title: first option
  static constexpr Point kFirstPartChoice{60, 52};  // ... its second (前編のデータを使ってスタート)
  static constexpr Point kFirstOption{40, 40};    // a choice with a title: first option
  static constexpr Point kLeader{300, 220};
  static constexpr Point kRight{380, 220}, kLeft{220, 220}, kUp{300, 120}, kDown{300, 320};
  static constexpr Point kSlot1{100, 12};         // the save list's first row
  static constexpr Point kSaveLoadButton{100, 160};  // セーブ / ロード under the list

  RunnerRoad& Key(int vk, uint32_t then_wait);
  // The keyboard's own roads: a tapped direction key walks one cell (a second
  // each); Enter goes on past the continue cursor (four seconds each).
  RunnerRoad& KeySteps(int vk, int n);
  RunnerRoad& KeyPages(int n);
  RunnerRoad& Click(Point p, uint32_t then_wait);
  RunnerRoad& RightClick(Point p, uint32_t then_wait);
  RunnerRoad& Steps(Point toward, int n);  // a second each
  RunnerRoad& Pages(int n);                // four seconds each
  RunnerRoad& Wait(uint32_t ms);
  RunnerRoad& Dump(const std::string& name);
  RunnerRoad& Shot(const std::string& name);
  RunnerRoad& Note(const std::string& comment);
  // The script, ending two seconds after the last input.
  std::string End() const;

 private:
  RunnerRoad& Press(Point p, const char* button, uint32_t then_wait);
  uint32_t t_ = 0;
  std::string text_;
};

}  // namespace k3test
