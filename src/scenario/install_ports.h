#pragma once

// Fills the ports the layers below leave for the scenario engine: the save
// files' resume of the story and the field, a moved member's sprites, the
// panels' question whether the save point runs and the overlay's view. The
// shell calls it once at start-up, with every other install.
void InstallScenarioPorts();
