// SPDX-License-Identifier: MIT
// The decimal rounding that printf applies to a double, computed exactly in
// integers (rounding.cpp).
#ifndef VALUEIO_ROUNDING_H
#define VALUEIO_ROUNDING_H

#include <cstdint>
#include "valueio/binary.h"
#include "valueio/tens.h"

namespace valueio {

// The most decimals that rounded() takes: 5^27 is the largest power of
// five below 2^63.
constexpr int maxpow5 = 27;

// R = b * 10^q rounded half to even, the integer whose digits printf shows
// for b with q decimals (q may be negative: R then counts units of 10^-q).
// *exact tells that no rounding took place.  False, with nothing stored,
// when R would not fit 64 bits or q lies outside [-maxexact10, maxpow5].
bool rounded(binary b, int q, std::uint64_t* r, bool* exact);

}  // namespace valueio

#endif
