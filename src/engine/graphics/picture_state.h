#pragma once
#include <string>

#include "data/session_state.h"

// What the picture loader reads besides the unit slots and Session.SpriteCut.
struct PictureState {
  int PictureSet = 0;  // battle pictures: 0 and 2 the normal set, any other value the alternate set
};

extern PictureState Pictures;

void ResetPictureState();
