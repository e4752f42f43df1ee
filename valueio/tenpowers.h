// SPDX-License-Identifier: MIT
// The table of powers of ten that the engineering form scales by
// (tenpowers.cpp, made by mktenpowers.cpp).
#ifndef VALUEIO_TENPOWERS_H
#define VALUEIO_TENPOWERS_H

#include <cstdint>

namespace valueio {

// For one decimal exponent k of a finite double or float a > 0: the
// smallest double whose log10 floors to k (at), and the power of ten that
// scales such an a to its mantissa, 10^-k, as m * 2^e with a 64-bit
// significand m.  Both are those that log10 and pow (powl beyond 10^308)
// give on x86-64, where they have always been computed; tenpowers[i]
// holds k = tenlowest + i, up to tenhighest.
struct tenpower {
  double at;
  std::uint64_t m;
  int e;
};
constexpr int tenlowest = -324, tenhighest = 308;
extern const tenpower tenpowers[tenhighest - tenlowest + 1];

}  // namespace valueio

#endif
