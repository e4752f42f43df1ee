// SPDX-License-Identifier: MIT
// The value in a slot, read at the width its type code names and widened.
#ifndef VALUEIO_VALUE_H
#define VALUEIO_VALUE_H

#include <cstdint>
#include <cstring>
#include "valueio/binary.h"
#include "valueio/common.h"

namespace valueio {

// The float (code tfloat) or double (tdouble) in slot, as a double: a
// float widens exactly.
inline double real(const void* slot, std::int8_t t)
{
  if (t == tfloat) {
    float f;
    std::memcpy(&f, slot, sizeof f);
    return f;
  }
  double d;
  std::memcpy(&d, slot, sizeof d);
  return d;
}

// Whether the value in slot (a float or double) has its sign bit set, -0
// included.  From the slot's bytes: a compiler told that zeros have no
// sign (-fno-signed-zeros) may put +0 for a value it knows to be zero, and
// then std::signbit, or the bits of that value, say it has none.
inline bool minusof(const void* slot, std::int8_t t)
{
  if (t == tfloat) {
    std::uint32_t f;
    std::memcpy(&f, slot, sizeof f);
    return f >> 31;
  }
  std::uint64_t u;
  std::memcpy(&u, slot, sizeof u);
  return u >> 63;
}

// The bits of the value in slot (a float or double) widened to a double,
// which a float does exactly: a float subnormal becomes a normal double.
inline std::uint64_t widened(const void* slot, std::int8_t t)
{
  std::uint64_t u;
  if (t == tdouble) {
    std::memcpy(&u, slot, sizeof u);
    return u;
  }
  std::uint32_t f;
  std::memcpy(&f, slot, sizeof f);
  u = std::uint64_t{f >> 31} << 63;
  std::uint64_t e = f >> 23 & 0xff, frac = f & ((std::uint32_t{1} << 23) - 1);
  if (e == 0xff) return u | infinitybits | frac << 29;
  if (e) return u | (e + 1023 - 127) << 52 | frac << 29;
  if (frac == 0) return u;
  int top = 63 - __builtin_clzll(frac);  // the value is frac * 2^-149
  return u | static_cast<std::uint64_t>(top - 149 + 1023) << 52 |
         (frac << (52 - top) & ((std::uint64_t{1} << 52) - 1));
}

// The T in slot, widened.
template <class T>
long long load(const void* slot)
{
  T v;
  std::memcpy(&v, slot, sizeof v);
  return v;
}

// The integer in slot at the width of type code t (an integral one),
// sign- or zero-extended.
inline long long intof(const void* slot, std::int8_t t)
{
  switch (t) {
  case tchar:
  case tint8: return load<std::int8_t>(slot);
  case tuint8: return load<std::uint8_t>(slot);
  case tint16: return load<std::int16_t>(slot);
  case tuint16: return load<std::uint16_t>(slot);
  case tint32: return load<std::int32_t>(slot);
  default: return load<std::uint32_t>(slot);
  }
}

}  // namespace valueio

#endif
