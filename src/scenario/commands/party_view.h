#pragma once

// Party placement, the camera and the view: placing, gathering and warping
// the party on its cells, pointing and redrawing the view, walking the party
// or scrolling the view by step letters, keeping and restoring the field
// picture, and how party sprites are drawn.

// Every member from the leader to PartyLast on cell (x, y), facing `facing`;
// the script keeps the cell on the map.
void PlacePartyOnCell(int x, int y, int facing);
