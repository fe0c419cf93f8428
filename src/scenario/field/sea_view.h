#pragma once

// The sea voyage's view: the chart in FieldBackground seen in perspective from
// the ship at (Game.ShipX, Game.ShipY), the horizon panorama of the sea tile
// sheet, the ship with its shadow, and the minimap with its marks.

struct SeaViewState {
  int ShipDir = 0;     // ship frame 0..3
  int ShipHidden = 0;  // 1 = neither the ship nor its shadow is drawn
};

extern SeaViewState SeaView;

void ResetSeaViewState();

void ShowSeaView();
void DrawShip();
void DrawSeaMinimap();
void DrawSeaMinimapMarks();
