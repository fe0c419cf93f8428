#include "battle/screen/status_bar.h"

#include <cstdio>

void DrawPartyStatusBar() { std::fprintf(stderr, "battle screen not built yet: no party status bar\n"); }
