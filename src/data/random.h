#pragma once
#include <cstdint>
#include <functional>

// The game's one random generator: uniform integers 0 .. n-1, seeded from the
// clock at start-up and again at every battle entry.
int Random(int n);
void SeedRandom(uint32_t seed);

// Tests pin the draws: while set, Random(n) returns this function's answer
// (kept within 0 .. n-1).
extern std::function<int(int n)> RandomOverride;
