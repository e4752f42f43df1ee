// SPDX-License-Identifier: MIT
// The decimal digits of whole numbers of any size a double or float holds,
// exactly, from the value's bits: no text is printed or read.
#ifndef VALUEIO_WHOLE_H
#define VALUEIO_WHOLE_H

#include <cstddef>
#include <cstdint>

#include "valueio/binary.h"

namespace valueio {

// 2^(32j) for j = 0 to 30 as base-10^9 limbs, least significant first:
// row j takes limbs twopowers[at] to twopowers[at + limbs - 1].  Made by
// valueio/mktwopowers.cpp.
struct twopowerrow {
  std::uint16_t at, limbs;
};
constexpr int twopowerhighest = 30;
extern const std::uint32_t twopowers[];
extern const twopowerrow twopowerrows[twopowerhighest + 1];

// The text of printf's "%.nf" for a whole number a (split into b): a
// minus sign where minus, every integer digit (with a comma between each
// group of three where commas), and where n > 0 the point and n zeros.
// Its length, or 0, with out unchanged, when a is not whole or the text
// with its NUL does not fit size.
std::size_t wholedigits(char* out, std::size_t size, binary b, bool minus, int n, bool commas);

}  // namespace valueio

#endif
