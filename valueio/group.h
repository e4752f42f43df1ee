// SPDX-License-Identifier: MIT
// The digit groups (group.cpp): a comma between each group of three
// integer digits.  Every writer of digits counts its commas by the rule
// below; those that write a group at a time write it, comma and all, by
// putgroup() or putthree(), and those that write a digit at a time or
// rightwards (integer.cpp's fill() and bare(), format.cpp's groupedrun())
// put a comma at every groupdigits digits that groupsof() counts.
#ifndef VALUEIO_GROUP_H
#define VALUEIO_GROUP_H

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "valueio/quads.h"

namespace valueio {

// The rule: counted leftwards from the end of a number's integer part, a
// comma goes before every third character where a digit stands before
// that place, so never after a sign or ahead of the first digit.  A run
// of n >= 1 digits, with nothing but a sign or a blank before it, takes
// groupsof(n) commas.
constexpr int groupdigits = 3;
constexpr int groupsof(int n) { return (n - 1) / groupdigits; }

// The group x < 1000 of a run of digits, its three digits and the comma
// before them, written leftwards to just before p; where they start.
inline char* putgroup(char* p, std::uint32_t x)
{
  p -= groupdigits;
  std::memcpy(p, fours.t[x], groupdigits);
  *--p = ',';
  return p;
}

// ",000" to ",999": a group and the comma before it in one copy.
struct commagroups {
  char t[1000][4];
  constexpr commagroups() : t{}
  {
    for (int i = 0; i < 1000; ++i) {
      t[i][0] = ',';
      for (int j = 0; j < groupdigits; ++j) t[i][j + 1] = fours.t[i][j];
    }
  }
};
inline constexpr commagroups commafours;

// The group x < 1000 that ends at p, with the comma before it where
// commas; without, a NUL goes at p, which the caller writes over.
inline void putthree(char* p, std::uint64_t x, bool commas)
{
  if (commas)
    std::memcpy(p - 4, commafours.t[x], 4);
  else
    std::memcpy(p - groupdigits, fours.t[x], 4);
}

// Commas between groups of three integer digits, in place; the mantissa
// alone when engform.  False, with out unchanged, when it would not fit.
bool group(char* s, std::size_t size, bool engform);

// group() of s of length len: the new length, or -1 where it does not fit.
long grouped(char* s, std::size_t len, std::size_t size, bool engform);

}  // namespace valueio

#endif
