// SPDX-License-Identifier: MIT
// A reply's finite number as the nearest double or float (convert.cpp):
// the characters that scan() measured, turned into the value's bits by
// integer arithmetic alone, so that the result is the same on every target
// and under any rounding mode, flush-to-zero or trap the caller has set.
#ifndef VALUEIO_CONVERT_H
#define VALUEIO_CONVERT_H

#include <cstddef>
#include <cstdint>

namespace valueio {

// The number in text[0, length), which scan() measured as a finite number
// (white space, a sign, decimal digits with a point and an exponent, or
// "0x" and hexadecimal ones with a "p" exponent, an exponent letter or
// sign without digits behind it counting for nothing), rounded to nearest
// with ties to even: subnormals as they fall, an infinity from half a unit
// beyond the largest finite value on, and zero of the number's sign below
// half the smallest subnormal.  A float is rounded once, from the number.
double convert64(const char* text, std::size_t length);
float convert32(const char* text, std::size_t length);

// The sign of D * 10^x - m * 2^y, exactly, for the decimal D of the n
// digits at digits (no point, no sign) and an odd m: the comparison with
// a halfway point that decides a rounding.  D's first digit lies from
// 10^-342 to 10^308, and D has at most 800 digits.
int comparedecimal(const char* digits, std::size_t n, long long x, std::uint64_t m, long long y);

}  // namespace valueio

#endif
