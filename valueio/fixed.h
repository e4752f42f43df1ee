// SPDX-License-Identifier: MIT
// The text of "%.nf" of any finite value (fixed.cpp): from the digits at
// hand, from the value rounded exactly in integers, or every digit of a
// whole number beyond 64 bits.
#ifndef VALUEIO_FIXED_H
#define VALUEIO_FIXED_H

#include <cstddef>
#include "valueio/count.h"

namespace valueio {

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

}  // namespace valueio

#endif
