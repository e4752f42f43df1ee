// SPDX-License-Identifier: MIT
// Whether a decimal reads back within the tolerance of a value.  The
// doubles that do form one run of bits around the value, since the
// difference is monotonic in them; the decimal reads back inside the run
// exactly where it lies between the halfway points below and above it,
// or on one of them where the run's end there is even, as strtod rounds
// ties.  Two exact comparisons decide it (convert.h).
#include "valueio/readback.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "valueio/binary.h"
#include "valueio/common.h"
#include "valueio/convert.h"
#include "valueio/narrow.h"

namespace valueio {
namespace {

// The doubles that read back within the tolerance of a >= tolerance form
// one run of bits, since the difference grows with the distance, however
// it rounds.  Its ends are found from a -+ the tolerance: from there a
// gallop over the bits to the first on the far side of the end, then a
// halving of what lies between.  Far below a's unit of the last place
// the end can lie many bits from that start, never more than 64 halvings.
// For a float the run holds every double that rounds to a float of the
// floats' own run: from the halfway point below its lowest to the one
// above its highest, each end in the run where the float rounding sends
// it there.
struct span {
  std::uint64_t lo, hi;
};

template <typename T, typename U>
U runend(double a, double from, bool up)
{
  auto in = [a](U u) {
    T t;
    std::memcpy(&t, &u, sizeof t);
    return std::fabs(static_cast<double>(t) - a) < tolerance;
  };
  auto bits = [](T t) {
    U u;
    std::memcpy(&u, &t, sizeof u);
    return u;
  };
  // Zero and the infinity lie outside: a >= tolerance is finite.
  const U zero = 0, infinity = bits(std::numeric_limits<T>::infinity());
  U inside = bits(static_cast<T>(a)), outside;
  U start = from > 0 ? bits(static_cast<T>(from)) : zero;
  start = up ? std::max(start, inside) : std::min(start, inside);
  const U self = inside;
  // d bits from u away from a, up to zero or the infinity; toward a, up to a.
  auto away = [&](U u, U d) {
    if (up) return infinity - u > d ? u + d : infinity;
    return u - zero > d ? u - d : zero;
  };
  auto toward = [&](U u, U d) {
    if (up) return u - self > d ? u - d : self;
    return self - u > d ? u + d : self;
  };
  if (in(start)) {
    inside = start;
    for (U d = 1;; d *= 2) {
      U next = away(inside, d);
      if (!in(next)) {
        outside = next;
        break;
      }
      inside = next;
    }
  } else {
    outside = start;
    for (U d = 1;; d *= 2) {
      U next = toward(outside, d);
      if (in(next)) {
        inside = next;
        break;
      }
      outside = next;
    }
  }
  while ((up ? outside - inside : inside - outside) > 1) {
    U mid = up ? inside + (outside - inside) / 2 : outside + (inside - outside) / 2;
    (in(mid) ? inside : outside) = mid;
  }
  return inside;
}

float floatof(std::uint32_t f)
{
  float v;
  std::memcpy(&v, &f, sizeof v);
  return v;
}

// The double of a float's bits plus or minus half the gap to the next
// float that way: exact, since it takes 25 bits.
double floathalfway(std::uint32_t f, int way)
{
  int field = static_cast<int>(f >> 23);
  int below = way < 0 && (f & 0x7fffff) == 0 && field > 1;  // the gap below a power of two
  double half = twoto(std::max(field, 1) - 151 - below);
  return static_cast<double>(floatof(f)) + way * half;
}

span readback(double a, bool single)
{
  if (!single)
    return {runend<double, std::uint64_t>(a, a - tolerance, false),
            runend<double, std::uint64_t>(a, a + tolerance, true)};
  auto flo = runend<float, std::uint32_t>(a, a - tolerance, false);
  auto fhi = runend<float, std::uint32_t>(a, a + tolerance, true);
  double lo = floathalfway(flo, -1), hi = floathalfway(fhi, 1);
  return {doublebits(lo) + (tofloat(lo) != floatof(flo)),
          doublebits(hi) - (tofloat(hi) != floatof(fhi))};
}

// The halfway point between the positive doubles of bits u and u + 1 (an
// infinity's bits stand for 2^1024) as m * 2^y, m odd.
void halfway(std::uint64_t u, std::uint64_t* m, long long* y)
{
  binary l = splitbits(u), h = splitbits(u + 1);
  // Neighbours share an exponent, or the upper has the next one.
  int e = std::min(l.e, h.e);
  *m = (l.m << (l.e != e)) + (h.m << (h.e != e));
  *y = e - 1;
}

}  // namespace

bool readsback(double v, bool single, const char* digits, std::size_t n, long long x)
{
  span run = readback(std::fabs(v), single);
  std::uint64_t m;
  long long y;
  halfway(run.lo - 1, &m, &y);
  int below = comparedecimal(digits, n, x, m, y);
  if (below < 0 || (below == 0 && (run.lo & 1))) return false;
  halfway(run.hi, &m, &y);
  int above = comparedecimal(digits, n, x, m, y);
  return above < 0 || (above == 0 && !(run.hi & 1));
}

}  // namespace valueio
