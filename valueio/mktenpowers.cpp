// SPDX-License-Identifier: MIT
// Prints valueio/tenpowers.cpp: for every decimal exponent k that a double
// or float can have, the smallest double whose log10 floors to k and the
// power of ten that scales it to its mantissa, both exactly as the
// engineering form on x86-64 with glibc has always computed them (log10;
// pow for 10^-k in the double range, powl beyond it).  Those results are
// not always correctly rounded (pow(10, 23), for one, is a unit above the
// nearest double), so the table records what they are rather than what
// they should be, and every target then computes the same bytes.
//
// It must run on x86-64 with glibc, whose long double has a 64-bit
// significand:  mktenpowers > valueio/tenpowers.cpp
#include <cfloat>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

static_assert(LDBL_MANT_DIG == 64, "the table is made with the 64-bit significand of x87");

namespace {

constexpr int lowest = -324, highest = 308;

int floorlog(double a) { return static_cast<int>(std::floor(std::log10(a))); }

// The smallest positive double whose log10 floors to k or more; log10 is
// monotonic over the doubles, which the search checks around its result.
double threshold(int k)
{
  if (k == lowest) return std::nextafter(0.0, 1.0);
  char text[16];
  (void)std::snprintf(text, sizeof text, "1e%d", k);
  double a = std::strtod(text, nullptr);
  while (floorlog(a) < k) a = std::nextafter(a, INFINITY);
  while (floorlog(std::nextafter(a, 0.0)) >= k) a = std::nextafter(a, 0.0);
  double below = a, above = a;
  for (int i = 0; i < 64; ++i) {
    below = std::nextafter(below, 0.0);
    above = std::nextafter(above, INFINITY);
    if ((below > 0 && floorlog(below) >= k) || floorlog(above) < k) {
      (void)std::fprintf(stderr, "log10 is not monotonic near 1e%d\n", k);
      std::exit(1);
    }
  }
  return a;
}

// The 64-bit significand and binary exponent of the long double x > 0.
void parts(long double x, std::uint64_t* m, int* e)
{
  static_assert(sizeof x >= 10, "x87 extended format");
  std::uint16_t se;
  std::memcpy(m, &x, sizeof *m);
  std::memcpy(&se, reinterpret_cast<const char*>(&x) + 8, sizeof se);
  *e = (se & 0x7fff) - 16383 - 63;
}

}  // namespace

int main()
{
  std::puts("// SPDX-License-Identifier: MIT");
  std::puts("// Made by valueio/mktenpowers.cpp on x86-64 with glibc; do not edit.");
  std::puts("// clang-format off");
  std::puts("#include \"valueio/tenpowers.h\"");
  std::puts("");
  std::puts("namespace valueio {");
  std::puts("");
  std::printf("const tenpower tenpowers[%d] = {\n", highest - lowest + 1);
  for (int k = lowest; k <= highest; ++k) {
    // 10^-k as the scale has it: a double up to 10^308, beyond that a
    // long double.
    long double p = -k <= 308 ? static_cast<long double>(std::pow(10.0, -k))
                              : std::pow(10.0L, static_cast<long double>(-k));
    std::uint64_t m;
    int e;
    parts(p, &m, &e);
    std::printf("    {%a, 0x%016" PRIx64 ", %d},  // %d\n", threshold(k), m, e, k);
  }
  std::puts("};");
  std::puts("");
  std::puts("}  // namespace valueio");
}
