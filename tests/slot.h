// SPDX-License-Identifier: MIT
// A caller's variable as raw bytes, for the library's value slots.
#ifndef TESTS_SLOT_H
#define TESTS_SLOT_H

#include <cstring>

// The variable at the start, the bytes behind it all `fill`: a read or a
// write beyond the variable's width changes what the test sees.
struct slot {
  unsigned char bytes[64];
};

inline slot filled(unsigned char fill)
{
  slot s;
  std::memset(s.bytes, fill, sizeof s.bytes);
  return s;
}

template <class T>
slot holding(T v, unsigned char fill)
{
  static_assert(sizeof v <= sizeof(slot::bytes), "too wide for a slot");
  slot s = filled(fill);
  std::memcpy(s.bytes, &v, sizeof v);
  return s;
}

#endif
