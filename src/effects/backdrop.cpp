#include "effects/backdrop.h"

void BuildBackdrop(int style) {}
