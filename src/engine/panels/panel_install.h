#pragma once

// Wires the main form's shared panel buttons to the panel engine. Runs once
// the main form exists.
void WirePanelButtons();
