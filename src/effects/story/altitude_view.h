#pragma once
#include <string>

// The flight's altitude as its counter shows it: one decimal, thousands
// separated by commas, right-aligned in 12 characters, then "m"
// (5600 gives "     5,600.0m").
std::string FormatAltitude(double metres);

// The scroll step of the speed lines for the flight's step counter.
int AltitudeScrollStep(int counter);

// One pass of the flight composed into BackBuffer over the kept screen: the
// speed lines scrolled by `scroll` (upwards for a descent), the counter
// panel and the altitude shown. The lines and the panel come from
// PrepareFlightLayers, which also enlarges the screen's font for the counter.
void PrepareFlightLayers();
void ComposeFlightFrame(bool upwards, int scroll, double shown);
