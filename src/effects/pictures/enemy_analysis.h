#pragma once
#include <string>

// The analysis window's weakness line for an enemy's six element digits
// (wind, water, fire, thunder, heaven, underworld): "弱点: " and the letter of
// every element whose digit is "3", in that order; "弱点: 無し" for none. CP932.
std::string WeaknessLine(const std::string& element_digits);
