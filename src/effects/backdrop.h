#pragma once

// Builds backdrop style `style`: the overlay the field and battle views are
// combined with, and the tint burned into the map's tile sheet and the
// character pictures loaded afterwards. The styles are not built yet: a call
// changes nothing, as before.
void BuildBackdrop(int style);
