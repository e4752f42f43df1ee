// SPDX-License-Identifier: MIT
// The fewest exact decimals by their definition: up to ten trial prints,
// each read back with strtod.  The library computes the same without
// printing; the tests hold it to this.
#ifndef TESTS_NDEC_REFERENCE_H
#define TESTS_NDEC_REFERENCE_H

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "valueio/narrow.h"

// v is a double, or a float widened when single; c is the conversion
// letter.
inline int ndecref(double v, bool single, char c)
{
  char fmt[8], printed[400];
  (void)std::snprintf(fmt, sizeof fmt, "%%.*%c", c);
  for (int n = 0; n <= 9; ++n) {
    (void)std::snprintf(printed, sizeof printed, fmt, n, v);
    double back = std::strtod(printed, nullptr);
    double diff = (single ? static_cast<double>(valueio::tofloat(back)) : back) - v;
    if (std::fabs(diff) < 1e-9) return n;
  }
  return 10;
}

#endif
