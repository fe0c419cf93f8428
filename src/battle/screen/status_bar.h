#pragma once

// The party status bar along the bottom of the battle screen, which the camp
// menu and the scripts draw too. Not built yet: a call says so on stderr and
// draws nothing.
void DrawPartyStatusBar();
