#pragma once

// Builds backdrop style `style` (1..52): the overlay the field and battle
// views are combined with every time they are drawn, and the tint burned
// into the map's tile sheet and the character pictures loaded afterwards.
// Every call first throws the previous style's overlay and tint settings away
// (a tint already burned into the sheet stays until the map picture is loaded
// again), records the style in BackdropStyle and rebuilds the party's walking
// sheets with the new tint. A number without a style of its own (and any
// number outside 1..52) leaves a black overlay combined by OR: no change.
void BuildBackdrop(int style);
