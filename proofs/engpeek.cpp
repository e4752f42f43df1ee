// SPDX-License-Identifier: MIT
// The engineering form's internal steps as eng.cpp has them, for the
// proofs' driver (see ndecpeek.cpp).
#include "valueio/eng.cpp"

#include "proofs/peek.h"

namespace peek {

int decade(std::uint64_t u) { return valueio::decade(u, valueio::splitbits(u)); }

std::uint64_t round64(std::uint64_t hi, std::uint64_t lo, int* e)
{
  return valueio::round64((valueio::u128{hi} << 64) + valueio::u128{lo}, e);
}

}  // namespace peek
