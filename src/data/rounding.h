#pragma once
#include <cstdint>

// numerator / denominator to the nearest integer, halves going to the even
// neighbour (5 / 2 gives 2, 7 / 2 gives 4, -5 / 2 gives -2). The rules' "rounded"
// values are this, in integers so that no floating-point error can tip a half:
// "x times 0.9 rounded" is RoundHalfEven(x * 9, 10). A denominator of 0 gives 0.
// The quotient must fit: INT64_MIN / -1 is not a value.
int64_t RoundHalfEven(int64_t numerator, int64_t denominator);
