#pragma once
#include <string>

// "00" + the decimal digits of n, last three characters: 7 gives "007", 1234
// gives "234". Picture codes and file numbers.
std::string FormatCode3(int n);

// The decimal digits of n as the full-width digits "０".."９" (CP932). A
// negative number is written with a full-width minus in front.
std::string ToZenkakuDigits(int n);
