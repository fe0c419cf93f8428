#pragma once
#include <string>

// n blanks (none for n <= 0).
std::string Spaces(int n);
// 1, 0 or -1.
int Sign(int n);
