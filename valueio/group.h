// SPDX-License-Identifier: MIT
// The digit groups (group.cpp): a comma between each group of three
// integer digits.  Every writer of digits takes its commas from here.
#ifndef VALUEIO_GROUP_H
#define VALUEIO_GROUP_H

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "valueio/digits.h"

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

// Commas between groups of three integer digits, in place; the mantissa
// alone when engform.  False, with out unchanged, when it would not fit.
bool group(char* s, std::size_t size, bool engform);

// group() of s of length len: the new length, or -1 where it does not fit.
long grouped(char* s, std::size_t len, std::size_t size, bool engform);

}  // namespace valueio

#endif
