// SPDX-License-Identifier: MIT
// Classification of a conversion string into a type code.
#include <cstdio>

#include "valueio/internal.h"
#include "valueio/valueio.h"

namespace valueio {
namespace {

// The letters that classify, each a bit of what a string contains.
enum : unsigned { c = 1, s = 2, di = 4, u = 8, efg = 16, h = 32, l = 64 };

unsigned letters(const char* conv, const char** letter)
{
  unsigned seen = 0;
  const char* first = nullptr;
  for (const char* p = conv; *p; ++p) {
    switch (*p) {
    case 'c': seen |= c; break;
    case 's': seen |= s; break;
    case 'd':
    case 'i': seen |= di; break;
    case 'u': seen |= u; break;
    case 'e':
    case 'E':
    case 'f':
    case 'F':
    case 'g':
    case 'G':
      seen |= efg;
      if (!first) first = p;
      break;
    case 'h': seen |= h; break;
    case 'l':
    case 'L': seen |= l; break;
    default: break;
    }
  }
  if (letter) *letter = first;
  return seen;
}

}  // namespace

std::int8_t typecode(const char* conv, const char** letter)
{
  // Every character counts, wherever it stands: "%.2f cm" is a character.
  // One pass finds them all; the rules then apply in their order.
  unsigned seen = letters(conv, letter);
  if (seen & c) return 0;
  if (seen & s) return 1;
  std::int8_t t = -1;
  if (seen & di) t = 4;
  if (seen & u) t = 5;
  if (seen & efg) t = 8;
  if (seen & h) t = static_cast<std::int8_t>(t - 2);
  if (seen & l) t = static_cast<std::int8_t>(t + (t == 8 ? 1 : 2));
  return t;
}

std::int8_t cf(const char* conv)
{
  std::int8_t t = typecode(conv);
  if (t < 0) std::puts("cf ERROR");
  return t;
}

}  // namespace valueio
