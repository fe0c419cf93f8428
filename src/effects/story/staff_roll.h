#pragma once
#include <string>
#include <vector>

// The staff roll: one page per effect, rolled up the right half of the screen
// in shadowed text between dark-red rules, left standing when it stops.

// A line of the roll drawn twice: black into LayerA one pixel right and down
// (the shadow), white into LayerB at (x, y); both layers at that height.
void DrawCreditText(int x, int y, int height, const std::string& text);
// A dark-red bar between two corners in both layers, with its black shadow
// one pixel right and down in LayerA.
void DrawCreditBar(int x1, int y1, int x2, int y2);

// What a page draws, in order: texts and bars. An empty page rolls nothing.
struct CreditEntry {
  enum Kind { Text, Bar } kind = Text;
  int x = 0, y = 0;
  int height = 0;       // text
  int x2 = 0, y2 = 0;   // bar
  std::string text;     // CP932
};
struct CreditPage {
  std::vector<CreditEntry> entries;
  int stop_row = 0;  // where its top comes to rest
};
// Page 1..7 and 10 are laid out; any other page is empty and rolls to row 0.
CreditPage StaffRollPage(int page);
