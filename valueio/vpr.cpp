// SPDX-License-Identifier: MIT
// Display of one typed value.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "valueio/guard.h"
#include "valueio/internal.h"
#include "valueio/valueio.h"

namespace valueio {
namespace {

template <class T>
long long load(const void* slot)
{
  T v;
  std::memcpy(&v, slot, sizeof v);
  return v;
}

// The integer in slot at the width of type code t, sign- or zero-extended.
long long integer(const void* slot, std::int8_t t)
{
  switch (t) {
  case 0:
  case 2: return load<std::int8_t>(slot);
  case 3: return load<std::uint8_t>(slot);
  case 4: return load<std::int16_t>(slot);
  case 5: return load<std::uint16_t>(slot);
  case 6: return load<std::int32_t>(slot);
  default: return load<std::uint32_t>(slot);
  }
}

// The format text: for floats and doubles without "%" rebuilt with the
// fewest exact decimals and the trailing text; otherwise the conversion
// string with "%" put in front unless it has one.
bool build(char* fmt, const void* slot, const char* conv, std::int8_t t, const char* cc)
{
  int n;
  if (cc && !std::strchr(conv, '%'))
    n = std::snprintf(
        fmt, fmtsize, "%%.%d%s%c%s", ndec(slot, conv), t == 9 ? "l" : "", *cc, cc + 1);
  else
    n = std::snprintf(fmt, fmtsize, std::strchr(conv, '%') ? "%s" : "%%%s", conv);
  return n >= 0 && static_cast<std::size_t>(n) < fmtsize;
}

// The stages after formatting out, of length len: the engineering form for
// a float or double whose text holds "e" or "E", then the digit groups from
// code 4 on.  Those letters can only be at text or after it in out.  The
// final length, or -1 where a stage does not fit.
long stages(char* out, std::size_t len, const char* text, const void* slot, std::int8_t t,
            const char* cc)
{
  int shaped = 0;
  if (t >= 8 && firstof(text, "eE")) {
    shaped = eng(out, outsize, slot, t, cc + 1);
    if (shaped < 0) return -1;
    if (shaped > 0) len = std::strlen(out);
  }
  return t < 4 ? static_cast<long>(len) : grouped(out, len, outsize, shaped > 0);
}

constexpr long notplain = -2;

// The rebuilt "%.nf", "%.ne" and their "l" forms with plain trailing text,
// which is all of printf's work in the common case, done without printf.
// For "f" the digits of the rounded value are already at hand; a finite
// value through "e" always takes the engineering form, which depends on the
// value and the trailing text alone.  As render(), or notplain where this
// is not the case, or the value's digits leave 64 bits (the caller formats
// it as ever).
long plain(char* out, const void* slot, const char* conv, std::int8_t t, const char* cc)
{
  bool f = *cc == 'f', e = *cc == 'e' || *cc == 'E';
  if (!(f || e) || std::strchr(conv, '%')) return notplain;
  const char* trail = cc + 1;
  std::size_t traillen = std::strlen(trail);
  double v = real(slot, t);
  if (e && !std::isfinite(v)) return notplain;
  // "%.", one or two digits of decimals, "l" for a double, the letter and
  // the trailing text, as the format text would hold them.  The decimals
  // themselves are wanted only for "f", or where their digits decide.
  std::size_t fmtlen = 2 + 1 + (t == 9) + 1 + traillen;
  fixedr r;
  int n = f || fmtlen + 1 == fmtsize ? decimals(v, t == 8, *cc, &r) : 0;
  if (n >= 10) ++fmtlen;
  if (fmtlen >= fmtsize) return -1;
  if (e) {
    if (eng(out, outsize, slot, t, trail) < 0) return -1;
    return grouped(out, std::strlen(out), outsize, true);
  }
  std::size_t len = fixeddigits(out, outsize, v, n, r);
  if (len == 0) return notplain;
  // The trailing text holds no "%": it is printed as it stands.  The
  // number takes at most 22 characters, the text at most 63; only the
  // text can hold an "e".
  std::memcpy(out + len, trail, traillen + 1);
  return stages(out, len + traillen, out + len, slot, t, cc);
}

}  // namespace

long render(char* out, const void* slot, const char* conv, std::int8_t t)
{
  if (t <= 7) {
    long fast = direct(out, slot, conv, t);
    if (fast != deferred) return fast;
  }
  const char* cc = t >= 8 ? floatletter(conv) : nullptr;
  long fast = cc ? plain(out, slot, conv, t, cc) : notplain;
  if (fast != notplain) return fast;
  char fmt[fmtsize];
  spec sp;
  if (!build(fmt, slot, conv, t, cc) || !check(fmt, t, &sp)) return -1;
  int n;
  if (t == 1)
    n = std::snprintf(out, outsize, fmt, static_cast<const char*>(slot));
  else if (t >= 8 && sp.len == 'L')
    n = std::snprintf(out, outsize, fmt, static_cast<long double>(real(slot, t)));
  else if (t >= 8)
    n = std::snprintf(out, outsize, fmt, real(slot, t));
  else
    n = putint(out, outsize, fmt, sp, integer(slot, t));
  if (n < 0 || static_cast<std::size_t>(n) >= outsize) return -1;
  // A character or text can hold a NUL, which ends what is shown.
  return stages(out, std::strlen(out), out, slot, t, cc);
}

double real(const void* slot, std::int8_t t)
{
  if (t == 8) {
    float f;
    std::memcpy(&f, slot, sizeof f);
    return f;
  }
  double d;
  std::memcpy(&d, slot, sizeof d);
  return d;
}

void vpr(const char* label, const void* slot, const char* conv)
{
  // vfmt sets the C locale and round-to-nearest for itself.
  streamlock held(stdout);  // the whole text, label and line end, as one unit
  char out[outsize];
  int len = vfmt(out, sizeof out, slot, conv);
  if (len < 0) {
    // The line "cf ERROR" comes from cf, as it always has.
    if (len == -1) (void)cf(conv);
    std::puts("vpr ERROR");
    return;
  }
  if (*label) {
    std::fputs(label, stdout);
    std::fputs(" = ", stdout);
  }
  (void)std::fwrite(out, 1, static_cast<std::size_t>(len), stdout);
  if (std::strchr(conv, '\n') && !std::memchr(out, '\n', static_cast<std::size_t>(len)))
    std::putchar('\n');
}

}  // namespace valueio
