// Kept apart from the graphics layer's header: both name the full-screen size.
#include "shell/exclusive_display.h"

#include "engine/components/exclusive_screen.h"
#include "shell/form1_display_host.h"

bool AcquireExclusiveScreen(int depth) { return EnterExclusiveFullScreen(Form1DisplayHost::kWindow, depth).ok(); }

void ReleaseExclusiveScreen() { LeaveExclusiveFullScreen(); }
