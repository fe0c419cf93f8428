/*
 * Checks that Random(n) draws from 0 to n - 1 and repeats under one seed, and that RandomOverride
 * is held to the same range.
 */
#include <gtest/gtest.h>

#include <set>

#include "data/random.h"

namespace {

TEST(Random, StaysInRangeAndRepeatsForASeed) {
  SeedRandom(7);
  std::set<int> seen;
  int first[20];
  for (int i = 0; i < 20; ++i) {
    first[i] = Random(3);
    seen.insert(first[i]);
  }
  EXPECT_EQ(seen, (std::set<int>{0, 1, 2}));
  SeedRandom(7);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(Random(3), first[i]);
  EXPECT_EQ(Random(1), 0);
  EXPECT_EQ(Random(0), 0);
}

TEST(Random, OverridePinsDrawsToTheirExtremes) {
  RandomOverride = [](int n) { return n + 5; };
  EXPECT_EQ(Random(10), 9);
  RandomOverride = [](int) { return -3; };
  EXPECT_EQ(Random(10), 0);
  // The override is shared state, so clearing it restores ordinary draws.
  RandomOverride = nullptr;
}

}  // namespace
