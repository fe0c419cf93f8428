#pragma once

// Fills the battle's port: its scenes play through the effect dispatcher and
// its scripted lines run through the sub-scenario runner.
void InstallBattlePorts();
