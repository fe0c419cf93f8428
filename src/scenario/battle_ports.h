#pragma once

// Fills the battle's port: its scenes play through the effect dispatcher and
// it sets up on the field's picture and gives it back; and the field's
// battles (random ones and the story's) start a real battle. The
// sub-scenario runner joins it once it exists; until then the battle's
// scripted lines do not run.
void InstallBattlePorts();
