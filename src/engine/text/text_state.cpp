#include "engine/text/text_state.h"

TextState Texts;

void ResetTextState() { Texts = TextState{}; }
