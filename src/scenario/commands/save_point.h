#pragma once

// Puts the scenario engine's routines into the save code where nothing better
// is installed yet: the resumed story, the resume screen, the message box and
// bar, the music. Start-up calls it once, before the first save point or load.
void InstallSaveFileHooks();
