/*
 * Pins two number formatters, one cut to three characters and one writing full-width digits, for
 * ordinary, negative and extreme values.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "data/text.h"
#include "data/text_format.h"

namespace {

TEST(FormatCode3, KeepsTheLastThreeCharactersOfTheZeroPaddedNumber) {
  struct Case {
    int n;
    const char* code;
  };
  // The minus counts as a character: -5 is padded to 0-5, while 1234 loses its leading 1.
  const Case cases[] = {{0, "000"}, {7, "007"}, {85, "085"}, {123, "123"}, {1234, "234"}, {-5, "0-5"}};
  for (const auto& c : cases) EXPECT_EQ(FormatCode3(c.n), c.code) << c.n;
}

TEST(ToZenkakuDigits, WritesFullWidthDigitsAndAFullWidthMinus) {
  struct Case {
    int n;
    const char* utf8;
  };
  const Case cases[] = {
      {0, "０"}, {9, "９"}, {305, "３０５"}, {-7, "－７"}, {INT_MIN, "－２１４７４８３６４８"},
  };
  for (const auto& c : cases) EXPECT_EQ(ToUtf8(ToZenkakuDigits(c.n)), c.utf8) << c.n;
}

}  // namespace
