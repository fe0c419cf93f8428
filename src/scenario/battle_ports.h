#pragma once

// Fills the battle's port: its scenes play through the effect dispatcher. The
// sub-scenario runner joins it once it exists; until then the battle's
// scripted lines do not run.
void InstallBattlePorts();
