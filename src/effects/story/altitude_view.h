#pragma once
#include <string>

// The flight's altitude as its counter shows it: one decimal, thousands
// separated by commas, right-aligned in 12 characters, then "m"
// (5600 gives "     5,600.0m").
std::string FormatAltitude(double metres);

// The scroll step of the speed lines for the flight's step counter.
int AltitudeScrollStep(int counter);
