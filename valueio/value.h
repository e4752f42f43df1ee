// SPDX-License-Identifier: MIT
// The value in a slot, read at the width its type code names and widened.
#ifndef VALUEIO_VALUE_H
#define VALUEIO_VALUE_H

#include <cstdint>
#include <cstring>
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
