// SPDX-License-Identifier: MIT
// A float or double made from its bits, for tables and sweeps of values.
#ifndef TESTS_BITS_H
#define TESTS_BITS_H

#include <cstdint>
#include <cstring>

inline double bitsdouble(std::uint64_t u)
{
  double d;
  std::memcpy(&d, &u, sizeof d);
  return d;
}

inline float bitsfloat(std::uint32_t u)
{
  float f;
  std::memcpy(&f, &u, sizeof f);
  return f;
}

#endif
