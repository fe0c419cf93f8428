#pragma once
#include "platform/controls/surface.h"
#include "platform/message_box.h"

namespace plat {

// The 32x32 picture of a message box's icon, at the surface's origin.
void DrawMessageIcon(ctl::Surface& s, MsgIcon icon);

}  // namespace plat
