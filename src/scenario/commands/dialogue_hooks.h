#pragma once

// Installs the panels, the choice dialog, the message window and the
// continue-cursor waits where the layers below reach them: the script's
// choice commands, the money roll, the save files' wait and save/load panel,
// the text routines' view of the message window, and the main form's shared
// button handlers. Start-up calls it once, after the main form is made the
// application's main form (plat::ctl::SetMainForm).
void InstallPanelHooks();
