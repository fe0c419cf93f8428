#pragma once

// Fills the effect layer's port: its scenes and the backdrop builder redraw
// the field and rebuild the party's walking sheets through the field code.
void InstallEffectsPorts();
