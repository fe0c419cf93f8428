#pragma once

class TForm1;

// Copies what the windowed controls of the open panel show (lists, the walk
// bar, the page text) from the form into the back buffer, before something
// covers or leaves the screen.
void CaptureWindowedControls();

// Back from the borderless maximised mode to the 600x467 window.
void LeaveMaximizedMode(TForm1& form);
// The application goes to the task bar.
void MinimizeApplication();
