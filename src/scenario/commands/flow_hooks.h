#pragma once
#include <functional>

// Where the flow commands reach the effect scenes, the backdrop builder and
// the battle screen, which sit beside the scenario engine and land later.
// Each is set once at start-up by its owner; unset, the command does nothing
// there and goes on.

// Plays effect scene `effect` (0..185); it reads the pending action itself.
extern std::function<void(int effect)> PlayEffectHook;
// Builds the scene backdrop and its overlay of `style`.
extern std::function<void(int style)> BuildBackdropHook;
// The area selection of the pending action on the battle grid.
extern std::function<void()> SelectEffectAreaHook;
// The battle-screen side of the effect timing test: the two enemy slots with
// their fixed rectangles drawn, the two captions and the fixed rectangles the
// test spell is cast at.
extern std::function<void()> StageEffectTimingTestHook;

// Through the hooks above; nothing while a hook is unset.
void RunEffectScene(int effect);
void RunBackdropBuilder(int style);
