#include "data/rounding.h"

namespace {

uint64_t Magnitude(int64_t v) { return v < 0 ? uint64_t(0) - uint64_t(v) : uint64_t(v); }

}  // namespace

int64_t RoundHalfEven(int64_t numerator, int64_t denominator) {
  if (denominator == 0) return 0;
  const int64_t quotient = numerator / denominator;  // toward zero
  const uint64_t remainder = Magnitude(numerator % denominator);
  const uint64_t divisor = Magnitude(denominator);
  // Compare the remainder with half the denominator without doubling it (no overflow).
  const uint64_t rest = divisor - remainder;
  const bool beyond_half = remainder > rest;
  const bool at_half = remainder == rest;
  if (!beyond_half && !(at_half && quotient % 2 != 0)) return quotient;
  const bool negative = (numerator < 0) != (denominator < 0);
  return negative ? quotient - 1 : quotient + 1;
}
