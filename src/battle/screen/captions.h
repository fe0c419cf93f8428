#pragma once

// The battle captions on their plate grid.

// Forgets every remembered caption plate. The plate grid is not built yet, so
// there is nothing to forget.
void ClearCaptionGrid();
