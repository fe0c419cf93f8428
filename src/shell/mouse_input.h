#pragma once

class TForm1;

// The step a field click asks for: one of the four directions, or none.
struct ClickStep {
  int dx = 0;
  int dy = 0;
  bool operator==(const ClickStep&) const = default;
};

// The direction rule of a field click at (px, py) with the leader's sprite at
// (lx, ly), all in game-area pixels: the leader's own column or row first,
// else the quadrant around the sprite's centre. None for the leader's cell and
// for points on a centre line outside its row and column.
ClickStep ClickDirection(int px, int py, int lx, int ly);

// Whether a full-screen click at form (x, y) hits the close area right of the message bar.
bool InFullScreenCloseArea(int x, int y);

// The close box's question, unless it is already up.
void RequestClose(TForm1& form);
