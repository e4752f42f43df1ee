// SPDX-License-Identifier: MIT
// The engineering form (eng.cpp): a mantissa in [1, 1000) and an exponent
// that is a multiple of three.
#ifndef VALUEIO_ENG_H
#define VALUEIO_ENG_H

#include <cstddef>
#include <cstdint>

namespace valueio {

// Engineering form of the value in slot (t is 8 or 9), followed by trail,
// into out.  Its length where re-shaped (always more than 0); 0: out left
// as it is (infinity, NaN); -1: the form does not fit.
long eng(char* out, std::size_t size, const void* slot, std::int8_t t, const char* trail);

// eng() of the value with bits u, a double's or (single) a float's
// widened to a double's, in integer arithmetic alone: no floating-point
// instruction runs, so the caller's floating-point environment plays no
// part.  As eng(), but 0 (out's text undefined) also where the digits
// alone do not settle the mantissa's decimals.
long engbits(char* out, std::size_t size, std::uint64_t u, bool single, const char* trail);

// The signed mantissa of x != 0, finite, in its own type, with *e lowered to
// a multiple of three: x = mantissa * 10^*e.  Each product is formed at
// extended precision (a 64-bit significand) and rounded once to the
// mantissa's type, whatever long double is on the target.
float scale(float x, int* e);
double scale(double x, int* e);

}  // namespace valueio

#endif
