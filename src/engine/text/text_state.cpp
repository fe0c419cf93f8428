#include "engine/text/text_state.h"

TextState Texts;

std::function<bool()> CurrentPanelVisibleHook;
std::function<void()> RedrawMessageWindowHook;
std::function<TextAreaOrigin()> MessageTextAreaHook;

void ResetTextState() { Texts = TextState{}; }
