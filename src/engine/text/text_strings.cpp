/*
 * Small text helpers; Spaces tests the sign before its cast, which would turn a negative count
 * into a huge size.
 */
#include "engine/text/text_strings.h"

std::string Spaces(int n) { return n > 0 ? std::string(size_t(n), ' ') : std::string(); }

int Sign(int n) { return (n > 0) - (n < 0); }
