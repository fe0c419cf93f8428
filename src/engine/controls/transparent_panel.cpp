// The transparent panel, unit ZtTransparent.
#include "engine/controls/transparent_panel.h"

TZtTransparent::TZtTransparent(std::string name) : Container(std::move(name)) {
  SetBounds(0, 0, 100, 100);
  // No background: whatever lies under the panel stays on screen.
}
