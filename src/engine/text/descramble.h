#pragma once
#include <string>
#include <string_view>

// A few texts built into the program are kept scrambled: each group of three
// printable characters stands for two bytes of CP932 text, as a base-42 number
// (last character most significant) over the program's own alphabet, each byte
// XORed with the program's own scramble byte.

// The plain text, trailing blanks removed; empty for an empty input. A last
// group cut short is read as far as it goes; a character outside the alphabet
// counts as digit 0.
std::string DescrambleText(std::string_view scrambled);

// The scrambled form that DescrambleText turns back into `plain` (an odd
// length is padded with a blank, which the trimming removes again). Used by
// the content tools and the tests.
std::string ScrambleText(std::string_view plain);
