#pragma once

// Installs the panel engine where the layers below reach it: the text
// routines' view of the message window and the current panel, the save
// files' continue-cursor wait and save/load panel, and the form's shared
// button handlers. Runs once the main form exists.
void InstallPanelEngineHooks();
