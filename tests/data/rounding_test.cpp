/*
 * Checks a 64-bit division that rounds to nearest and sends exact halves to the even neighbour,
 * first on a table reaching the int64 limits, then against the floating-point rule.
 */
#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <limits>

#include "data/rounding.h"

namespace {

constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
constexpr int64_t kMin = std::numeric_limits<int64_t>::min();

TEST(RoundHalfEven, HalvesGoToTheEvenNeighbour) {
  struct Case {
    int64_t numerator, denominator, rounded;
  };
  // The signs combine before rounding: 5 / -2 is -2.5 and goes to -2, while 403 / 2 is 201.5 and
  // goes to 202. A zero denominator gives 0.
  const Case cases[] = {
      {5, 2, 2},      {7, 2, 4},      {1, 2, 0},      {3, 2, 2},     {-1, 2, 0},
      {-3, 2, -2},    {-5, 2, -2},    {5, -2, -2},    {-5, -2, 2},   {401, 2, 200},
      {403, 2, 202},  {10, 4, 2},     {14, 4, 4},     {7, 3, 2},     {8, 3, 3},
      {-7, 3, -2},    {-8, 3, -3},    {0, 7, 0},      {9, 1, 9},     {-9, -1, 9},
      {135, 10, 14},  {225, 10, 22},  {1, 3, 0},      {2, 3, 1},     {6, 0, 0},
      {kMax, 2, int64_t(1) << 62},    {kMin, 2, -(int64_t(1) << 62)},
      {kMax, kMax, 1}, {kMin, kMax, -1}, {1, kMin, 0},  {kMin, kMin, 1},
      {kMax, kMin, -1}, {kMax - 1, kMax, 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(RoundHalfEven(c.numerator, c.denominator), c.rounded)
        << c.numerator << " / " << c.denominator;
}

TEST(RoundHalfEven, AgreesWithTheFloatingPointRuleOnSmallValues) {
  // nearbyint follows the current rounding mode, so the comparison holds only under nearest-even.
  ASSERT_EQ(std::fegetround(), FE_TONEAREST);
  for (int64_t d = -12; d <= 12; ++d) {
    if (d == 0) continue;
    for (int64_t n = -300; n <= 300; ++n) {
      const double exact = double(n) / double(d);  // halves are exact in binary
      EXPECT_EQ(RoundHalfEven(n, d), int64_t(std::nearbyint(exact))) << n << " / " << d;
    }
  }
}

}  // namespace
