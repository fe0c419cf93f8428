#pragma once

// The world map: the party's place with the open places' dots, and the choice
// of a destination by mouse or keys, confirmed with the decide button, which
// runs the chosen place's event.

inline constexpr int kPlaceCount = 100;  // VisitedPlaces[1..99]

struct WorldMapState {
  int WorldMapPlace = 0;  // where the party is
  int PickedPlace = 0;    // the destination chosen so far
  int WorldMapX = 60;     // where the map picture sits on the screen
  int WorldMapY = 55;
  int PickX = 0;  // the click the shell recorded, in form coordinates
  int PickY = 0;
};

extern WorldMapState WorldMap;

void ResetWorldMapState();

// Whether p indexes VisitedPlaces.
constexpr bool IsPlaceIndex(int p) { return p >= 0 && p < kPlaceCount; }

// The start of the choice (G6 with the world map's music, N9 without): the map
// drawn, the destination shown, clicks and keys handed to PickDestination.
void StartDestinationChoice(bool play_world_music);
// The map picture, the current place and the open places' dots, composed in
// the back buffer and kept in FieldBackground (not presented).
void DrawWorldMap();
// The composed map with the chosen destination; presented.
void DrawDestination();
// Mode 1: the click at (PickX, PickY) picks the open place within 10 px;
// mode 2: the direction flags of the input block walk the links. Nothing
// while no destination is being chosen.
void PickDestination(int mode);
// The decide button's click: the choice ends and the destination's event runs.
void ConfirmDestination();
