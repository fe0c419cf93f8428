#include "engine/graphics/picture_state.h"

PictureState Pictures;

std::function<void(const std::string& rtf)> RichTextLoadHook;
std::function<void(const std::string& line)> MissingPictureHook;

void ResetPictureState() { Pictures = PictureState{}; }
