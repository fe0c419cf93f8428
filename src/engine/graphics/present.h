#pragma once

// Copies the 600x440 BackBuffer onto the form at the screen origin and shows
// the form; nothing once the program is closing.
void PresentBackBuffer();
// Copies the part of BackBuffer under a control (its game-area rectangle) to
// the same place on the form and shows the form, closing or not.
void PresentControlArea(int left, int top, int width, int height);
// Shows the form's picture as it stands.
void PresentFormFrame();

// BackBuffer to SavedScreen and back; neither presents.
void SaveScreen();
void RestoreScreen();
