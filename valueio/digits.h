// SPDX-License-Identifier: MIT
// The digits of a number's text written from digits at hand (digits.cpp):
// "%.nf" of R * 10^-n, and runs of decimal digits.
#ifndef VALUEIO_DIGITS_H
#define VALUEIO_DIGITS_H

#include <cstddef>
#include <cstdint>

namespace valueio {

// The n lowest decimal digits of x, leading zeros included, written to the
// n characters that end at end; what remains of x, x / 10^n.
std::uint64_t putdigits(char* end, std::uint64_t x, int n);

// The text of "%.nf" of digits at hand, R = r: a minus sign where minus, the
// integer digits, and the point and n decimals when n > 0, in out, which
// holds them and a NUL; with commas, a comma between each group of three
// integer digits.  Its length.  Nothing is written behind the NUL.
std::size_t putfixed(char* out, bool minus, std::uint64_t r, int n, bool commas);

}  // namespace valueio

#endif
