// SPDX-License-Identifier: MIT
// Conversions between the value types that C++ leaves undefined or
// implementation-defined, made exact (narrow.cpp).
#ifndef VALUEIO_NARROW_H
#define VALUEIO_NARROW_H

#include <cstdint>
#include <limits>
#include <type_traits>

namespace valueio {

// A double rounded to the nearest float as IEEE 754 rounds, also beyond
// the float range, where a C++ conversion is undefined.
float tofloat(double d);

// The low 32 bits, in two's complement, of the whole part of d; 0 for an
// infinity or NaN.
std::uint32_t low32(double d);

// The value modulo 2^N in T's N bits: the two's complement conversion,
// defined for every u.
template <class T>
T wrap(unsigned long long u)
{
  using U = std::make_unsigned_t<T>;
  constexpr U max = static_cast<U>(std::numeric_limits<T>::max());
  U w = static_cast<U>(u);
  if (w <= max) return static_cast<T>(w);
  return static_cast<T>(static_cast<T>(w - max - 1) + std::numeric_limits<T>::min());
}

}  // namespace valueio

#endif
