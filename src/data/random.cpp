/*
 * Draws uniform integers from one shared Mersenne Twister, or from the override while one is set.
 */
#include "data/random.h"

#include <random>

std::function<int(int n)> RandomOverride;

namespace {
std::mt19937& Generator() {
  static std::mt19937 generator(1);
  return generator;
}
}  // namespace

void SeedRandom(uint32_t seed) { Generator().seed(seed); }

int Random(int n) {
  // A range of one value or less gives 0 without using up a draw or asking the override.
  if (n <= 1) return 0;
  if (RandomOverride) {
    const int r = RandomOverride(n);
    return r < 0 ? 0 : (r >= n ? n - 1 : r);
  }
  return std::uniform_int_distribution<int>(0, n - 1)(Generator());
}
