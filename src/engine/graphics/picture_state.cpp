/*
 * Holds the picture loader's one shared setting; resetting restores its default.
 */
#include "engine/graphics/picture_state.h"

PictureState Pictures;

void ResetPictureState() { Pictures = PictureState{}; }
