// SPDX-License-Identifier: MIT
// The shortest round-trip digits of a double, by Dragonbox (Junekey Jeon's
// header-only algorithm, Debian's libdragonbox-dev): integer arithmetic on
// the double's bits with a table of 128-bit powers of ten, no allocation,
// no exception and nothing of the C++ runtime, so that the library loads
// the C library alone.
#include "valueio/shortest.h"

#include <cstdint>

#include <dragonbox/dragonbox.h>

namespace valueio {
namespace {

// The number of decimal digits of n, 1 <= n < 10^17: Dragonbox's
// significand of a double has at most 17.
int countdigits(std::uint64_t n)
{
  int k = 1;
  // n, its trailing zeros removed, is never a power of ten beyond 1: "n > p"
  // would count alike.
  for (std::uint64_t p = 10; k < 17 && n >= p; p *= 10) ++k;
  return k;
}

}  // namespace

int shortestdigits(double a)
{
  // The full table of powers: the compact one saves about 10 kB for a few
  // multiplications more on every call.  Trailing zeros removed, the
  // significand's digits are the shortest text's.
  auto d = jkj::dragonbox::to_decimal(a,
                                      jkj::dragonbox::policy::sign::ignore,
                                      jkj::dragonbox::policy::trailing_zero::remove,
                                      jkj::dragonbox::policy::cache::full);
  return countdigits(d.significand);
}

}  // namespace valueio
