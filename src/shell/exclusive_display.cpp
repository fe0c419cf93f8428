// The game's own full-screen object, bound to the main form's window.
#include "shell/exclusive_display.h"

#include "engine/display/exclusive_screen.h"
#include "shell/main_form_display_host.h"

bool AcquireExclusiveScreen(int depth) { return EnterExclusiveFullScreen(Form1DisplayHost::kWindow, depth).ok(); }

void ReleaseExclusiveScreen() { LeaveExclusiveFullScreen(); }
