// SPDX-License-Identifier: MIT
// Classification of a conversion string into a type code.
#include <cstdio>

#include "valueio/reading.h"
#include "valueio/valueio.h"

namespace valueio {

std::int8_t typecode(const char* conv, const char** letter)
{
  // Every character counts, wherever it stands: "%.2f cm" is a character.
  // One pass finds them all; the rules then apply in their order.
  unsigned seen = 0;
  const char* first = nullptr;
  for (const char* p = conv; *p; ++p) {
    unsigned k = kindof[*p];
    seen |= k;
    if ((k & kindfloat) && !first) first = p;
  }
  if (letter) *letter = first;
  return codeof(seen);
}

std::int8_t cf(const char* conv)
{
  std::int8_t t = typecode(conv);
  if (t < 0) std::puts("cf ERROR");
  return t;
}

}  // namespace valueio
