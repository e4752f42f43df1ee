// SPDX-License-Identifier: MIT
// The digits of a number's text (digits.cpp): "%.nf" written from digits
// at hand, or from the value rounded exactly in integers.
#ifndef VALUEIO_DIGITS_H
#define VALUEIO_DIGITS_H

#include <cstddef>
#include <cstdint>
#include "valueio/ndec.h"

namespace valueio {

// "000" to "999", each with a NUL behind it, so that one copy of four
// bytes writes a group and the end of the text behind it; a copy of
// three writes the group alone.
struct quads {
  char t[1000][4];
  constexpr quads() : t{}
  {
    for (int i = 0; i < 1000; ++i) {
      t[i][0] = static_cast<char>('0' + i / 100);
      t[i][1] = static_cast<char>('0' + i / 10 % 10);
      t[i][2] = static_cast<char>('0' + i % 10);
    }
  }
};
inline constexpr quads fours;

// The n lowest decimal digits of x, leading zeros included, written to the
// n characters that end at end; what remains of x, x / 10^n.
std::uint64_t putdigits(char* end, std::uint64_t x, int n);

// The text of printf's "%.nf" for finite v, written from the rounded digits
// into out: a minus sign when v's sign bit is set, the integer digits, and
// the point and n decimals when n > 0.  The digits are those of known when
// it holds them (the caller vouches that they are v's with n decimals).
// With commas, a comma stands between each group of three integer digits.
// Its length, or 0, with out unchanged, when v is not finite, when the
// text does not fit size, or when |v| * 10^n reaches 2^64 (or n exceeds
// 27) and |v| is not a whole number.
std::size_t fixeddigits(char* out, std::size_t size, double v, int n, const fixedr& known = {},
                        bool commas = false);

// fixeddigits() of digits at hand, R = r: a minus sign where minus, the
// integer digits, and the point and n decimals when n > 0, in out, which
// holds them and a NUL; with commas, a comma between each group of three
// integer digits.  Its length.  Nothing is written behind the NUL.
std::size_t putfixed(char* out, bool minus, std::uint64_t r, int n, bool commas);

}  // namespace valueio

#endif
