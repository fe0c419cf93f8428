#include "battle/screen/captions.h"

void ClearCaptionGrid() {}
