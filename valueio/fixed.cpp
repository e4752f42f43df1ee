// SPDX-License-Identifier: MIT
// The text of "%.nf" of any finite value: from the digits at hand, from
// the value rounded exactly in integers, or every digit of a whole number
// beyond 64 bits.
#include <cmath>

#include "valueio/binary.h"
#include "valueio/digits.h"
#include "valueio/fixed.h"
#include "valueio/group.h"
#include "valueio/rounding.h"
#include "valueio/tens.h"
#include "valueio/whole.h"

namespace valueio {

std::size_t fixeddigits(char* out, std::size_t size, double v, int n, const fixedr& known,
                        bool commas)
{
  if (!std::isfinite(v) || n < 0) return 0;
  std::uint64_t r = known.r;
  bool exact;
  if (!known.known) {
    // A whole number's digits may leave 64 bits, and its decimals are
    // zeros however many there are.
    binary b = split(std::fabs(v));
    if (n > maxpow5 || !rounded(b, n, &r, &exact))
      return wholedigits(out, size, b, std::signbit(v), n, commas);
  } else if (n > maxpow5) {
    return 0;
  }
  // A sign, the integer digits (at least one) with their commas, and the
  // point and n decimals.
  int len = r ? digitsof(r) : 1;
  int whole = len > n ? len - n : 1, groups = commas ? groupsof(whole) : 0;
  bool minus = std::signbit(v);
  std::size_t need = minus + static_cast<std::size_t>(whole + groups) + (n ? 1 + n : 0);
  if (need >= size) return 0;
  return putfixed(out, minus, r, n, commas);
}

}  // namespace valueio
