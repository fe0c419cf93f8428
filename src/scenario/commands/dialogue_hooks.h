#pragma once

// Wires the panel engine to the script commands that use it (the choice
// dialog, the money roll) and the main form's shared panel buttons to the
// panel engine. Start-up calls it once, after the main form is made the
// application's main form (plat::ctl::SetMainForm).
void InstallPanelHooks();
