// The fewest decimals that reproduce a float or a double.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "valueio/internal.h"
#include "valueio/valueio.h"

namespace valueio {
namespace {

constexpr double tolerance = 1e-9;
constexpr int maxtried = 9;

// The longest text tried is -DBL_MAX through "%.9f": a sign, 309 digits,
// the point and 9 decimals.
constexpr std::size_t printedsize = 1 + 309 + 1 + maxtried + 1;

// printf's text of v with n decimals through conversion letter c; the
// length modifier "l" has no effect on these letters, so none is needed.
// The text always fits: see printedsize.
void print(char* out, std::size_t size, char c, int n, double v)
{
  switch (c) {
  case 'e': (void)std::snprintf(out, size, "%.*e", n, v); break;
  case 'E': (void)std::snprintf(out, size, "%.*E", n, v); break;
  case 'F': (void)std::snprintf(out, size, "%.*F", n, v); break;
  case 'g': (void)std::snprintf(out, size, "%.*g", n, v); break;
  case 'G': (void)std::snprintf(out, size, "%.*G", n, v); break;
  default: (void)std::snprintf(out, size, "%.*f", n, v); break;
  }
}

}  // namespace

std::int16_t ndec(const void* slot, const char* conv)
{
  bool single = cf(conv) == 8;
  const char* cc = std::strpbrk(conv, "eEfFgG");
  char c = cc ? *cc : 'f';
  double v = real(slot, single ? 8 : 9);
  char printed[printedsize];
  for (int n = 0; n <= maxtried; ++n) {
    print(printed, sizeof printed, c, n, v);
    double back = std::strtod(printed, nullptr);
    // A float compares with the float that its text reads back as, the
    // difference taken in double so that it is never rounded to 32 bits;
    // v holds the float widened, exactly.
    double diff = (single ? static_cast<double>(tofloat(back)) : back) - v;
    if (std::fabs(diff) < tolerance) return static_cast<std::int16_t>(n);
  }
  return maxtried + 1;
}

}  // namespace valueio
