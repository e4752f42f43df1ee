// SPDX-License-Identifier: MIT
// Powers of ten and five, and the decimal digit count of an integer.
#ifndef VALUEIO_TENS_H
#define VALUEIO_TENS_H

#include <cstdint>

namespace valueio {

// 5^0 to 5^9.
inline constexpr std::uint64_t fives[10] = {
    1, 5, 25, 125, 625, 3125, 15625, 78125, 390625, 1953125};

// 10^0 to 10^19: every power of ten below 2^64.
inline constexpr std::uint64_t tens[20] = {1u,
                                           10u,
                                           100u,
                                           1000u,
                                           10000u,
                                           100000u,
                                           1000000u,
                                           10000000u,
                                           100000000u,
                                           1000000000u,
                                           10000000000u,
                                           100000000000u,
                                           1000000000000u,
                                           10000000000000u,
                                           100000000000000u,
                                           1000000000000000u,
                                           10000000000000000u,
                                           100000000000000000u,
                                           1000000000000000000u,
                                           10000000000000000000u};

// The number of decimal digits of x > 0.
inline int digitsof(std::uint64_t x)
{
  int t = (64 - __builtin_clzll(x)) * 1233 >> 12;  // log10(2) is about 1233 / 4096; t <= 19
  return t - (x < tens[t]) + 1;
}

// x / 10^j for 0 <= j <= 19, with a constant divisor in each case, which
// the compiler turns into a product.
inline std::uint64_t quotient(std::uint64_t x, int j)
{
  switch (j) {
  case 0: return x;
  case 1: return x / tens[1];
  case 2: return x / tens[2];
  case 3: return x / tens[3];
  case 4: return x / tens[4];
  case 5: return x / tens[5];
  case 6: return x / tens[6];
  case 7: return x / tens[7];
  case 8: return x / tens[8];
  case 9: return x / tens[9];
  case 10: return x / tens[10];
  case 11: return x / tens[11];
  case 12: return x / tens[12];
  case 13: return x / tens[13];
  case 14: return x / tens[14];
  case 15: return x / tens[15];
  case 16: return x / tens[16];
  case 17: return x / tens[17];
  case 18: return x / tens[18];
  default: return x / tens[19];
  }
}

// The powers of ten that a double holds exactly: 10^0 to 10^22.
constexpr int maxexact10 = 22;
inline constexpr double exact10[maxexact10 + 1] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                   1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                   1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

}  // namespace valueio

#endif
