#pragma once

// The controls write their captions with the game's font service from start-up on.
void InstallControlTextPainter();
void RemoveControlTextPainter();
