// SPDX-License-Identifier: MIT
// The exact decimal digits of a double, rounded half to even at any place
// (exact.cpp): the digits that "%.Nf" and "%.Ne" show, at every precision
// up to 99, in integers alone.
#ifndef VALUEIO_EXACT_H
#define VALUEIO_EXACT_H

#include "valueio/binary.h"

namespace valueio {

// The integer digits of DBL_MAX, the most that a double has.
constexpr int maxwhole = 309;

// The widest precision a format takes (two digits).
constexpr int maxprecision = 99;

// A magnitude's digits: d[0, n) and then zeros, as many as are asked,
// the first of them in the place 10^x; carried tells that the rounding
// carried out of the first digit, to the next power of ten.  d points into room, which holds
// a place ahead of the digits for a carry out of the first, the digits
// and a NUL.  A fraction's digits are at most 16 integer ones, then up to
// 100 kept and one run of nine behind them; a whole number's, its own.
struct decimal {
  char room[1 + maxwhole + 1];
  const char* d;
  int n;
  int x;
  bool carried;
};
static_assert(16 + (maxprecision + 1) + 9 <= maxwhole, "a fraction's digits fit the room");

// a (split into b) rounded half to even at p >= 0 decimals, the digits of
// "%.pf": x >= 0, and a value below one has the single integer digit 0.
void fixedplaces(binary b, int p, decimal* out);

// a (split into b) rounded half to even to k >= 1 significant digits,
// those of "%.(k-1)e", with x the exponent that it shows; zero is the
// digit 0 with x = 0.
void significant(binary b, int k, decimal* out);

}  // namespace valueio

#endif
