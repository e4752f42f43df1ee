// SPDX-License-Identifier: MIT
// Fuzzes cf and ndec: a conversion string, then the bytes of the value whose
// decimals are counted.  cf must stay within its codes; ndec within 0 to 10,
// and a count below 10 must be one whose text reads back within 1e-9.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "split.h"
#include "valueio/check.h"
#include "valueio/common.h"
#include "valueio/narrow.h"
#include "valueio/value.h"
#include "valueio/valueio.h"

namespace {

// The value's text with n decimals through letter c, read back as ndec
// reads it: a float as the float nearest the double that strtod gives.
bool readsback(double v, bool single, char c, int n)
{
  // -DBL_MAX with nine decimals is 320 characters
  char fmt[8], text[400];
  (void)std::snprintf(fmt, sizeof fmt, "%%.*%c", c);
  (void)std::snprintf(text, sizeof text, fmt, n, v);
  double back = std::strtod(text, nullptr);
  if (single) back = valueio::tofloat(back);
  return std::fabs(back - v) < 1e-9;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  static std::FILE* sink = std::freopen("/dev/null", "w", stdout);
  (void)sink;
  char conv[256];
  unsigned char slot[8] = {};
  if (!split(data, size, conv, slot, sizeof slot)) return 0;
  std::int8_t t = valueio::cf(conv);
  if (t < -3 || t > 9 || t == -2) std::abort();

  int n = valueio::ndec(slot, conv);
  if (n < 0 || n > 10) std::abort();
  if (n == 10) return 0;
  bool single = t == 8;
  double v = valueio::real(slot, single ? 8 : 9);
  const char* cc = std::strpbrk(conv, "eEfFgG");
  if (!readsback(v, single, cc ? *cc : 'f', n)) std::abort();
  return 0;
}
