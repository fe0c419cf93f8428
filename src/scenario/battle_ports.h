#pragma once

// Fills the battle's port: its scenes play through the effect dispatcher and
// its scripted lines run through the sub-scenario runner, it sets up on the
// field's picture and gives it back; and the field's battles (random ones and
// the story's) start a real battle.
void InstallBattlePorts();
