#include "battle/targeting.h"

void SelectEffectArea() {}
