// SPDX-License-Identifier: MIT
// vpr's text of a float or double by its definition, printed by snprintf
// at every step: the format rebuilt with the decimals of the trial loop
// (ndecref), or a complete format as it stands; where the text holds "e"
// or "E", the engineering form from the scaling, the trial loop's decimals
// of the mantissa and "%.*f E%d"; then the digit groups.  None of the
// library's own digit writing takes part, so the tests and bench/exhaustive
// hold whatever it does to this.
#ifndef TESTS_VPR_REFERENCE_H
#define TESTS_VPR_REFERENCE_H

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "glibcprintf.h"
#include "ndec_reference.h"
#include "printfformat.h"
#include "valueio/check.h"
#include "valueio/common.h"
#include "valueio/eng.h"
#include "valueio/group.h"
#include "valueio/narrow.h"
#include "valueio/value.h"

// The decimals of the engineering form's mantissa of one value, which every
// conversion of that value shares: computed on first use.
struct mantissa {
  int decimals = -1;
};

// The trailing text after out's text, "%%" as "%"; false where it does not
// fit.  A copy of its own, not the library's append(), which the
// engineering form uses: the reference shares no step of the form.
inline bool trailref(char* out, std::size_t size, const char* trail)
{
  std::size_t n = std::strlen(out);
  for (const char* p = trail; *p; ++p) {
    if (p[0] == '%' && p[1] == '%') ++p;
    if (n + 1 >= size) return false;
    out[n++] = *p;
  }
  out[n] = '\0';
  return true;
}

// The engineering form of v (a float widened when single) and trail into
// out: 1 where it replaces out's text, 0 where the text stays (an infinity
// or NaN keeps printf's), -1 where it does not fit.  Zero, of either sign,
// is "0 E0", which no scaling reaches.
inline int engref(char* out, std::size_t size, double v, bool single, const char* trail,
                  mantissa* m)
{
  if (std::isinf(v) || std::isnan(v)) return 0;
  int n;
  if (v == 0) {
    n = std::snprintf(out, size, "0 E0");
  } else {
    int e;
    // The mantissa in the value's own type: a float widened is exact.
    double md = single ? valueio::scale(static_cast<float>(v), &e) : valueio::scale(v, &e);
    if (m->decimals < 0) m->decimals = ndecref(md, single, 'f');
    n = std::snprintf(out, size, "%.*f E%d", m->decimals, md, e);
  }
  if (n < 0 || static_cast<std::size_t>(n) >= size) return -1;
  return trailref(out, size, trail) ? 1 : -1;
}

// vpr's text of v (a float widened when single) through conv, with
// decimals the trial loop's count for conv's letter (used only where conv
// has no "%"), into out of valueio::outsize bytes; false where vpr prints
// "vpr ERROR".
inline bool vprtext(char* out, double v, bool single, const char* conv, int decimals, mantissa* m)
{
  const char* cc = std::strpbrk(conv, "eEfFgG");
  if (!cc) return false;
  char fmt[valueio::fmtsize];
  int n =
      std::strchr(conv, '%')
          ? std::snprintf(fmt, sizeof fmt, "%s", conv)
          : std::snprintf(fmt, sizeof fmt, "%%.%d%s%c%s", decimals, single ? "" : "l", *cc, cc + 1);
  valueio::spec sp;
  if (n < 0 || static_cast<std::size_t>(n) >= sizeof fmt ||
      !valueio::check(fmt, single ? 8 : 9, &sp))
    return false;
  n = sp.len == 'L' ? glibcprintf(out, valueio::outsize, fmt, static_cast<long double>(v))
                    : glibcprintf(out, valueio::outsize, fmt, v);
  if (n < 0 || static_cast<std::size_t>(n) >= valueio::outsize) return false;
  int shaped = 0;
  if (std::strpbrk(out, "eE")) {
    // Of a complete format, the text after its conversion letter alone.
    shaped = engref(out, valueio::outsize, v, single, cc + 1, m);
    if (shaped < 0) return false;
  }
  return valueio::group(out, valueio::outsize, shaped > 0);
}

// vpr's text of the float (t = 8) or double (t = 9) in slot through conv.
inline std::string vprref(const void* slot, const char* conv, std::int8_t t)
{
  double v;
  if (t == 8) {
    float f;
    std::memcpy(&f, slot, sizeof f);
    v = f;
    // A NaN with the float's own sign, as the library shows it on every
    // target: RISC-V's and MIPS's conversion to a double gives their
    // default NaN, which has none.  glibc's printf shows a double NaN's.
    // The sign is set in the bits: under -fno-signed-zeros g++ folds
    // copysign by a constant away.
    if (std::isnan(f)) {
      std::uint32_t fb;
      std::uint64_t db;
      std::memcpy(&fb, &f, sizeof fb);
      std::memcpy(&db, &v, sizeof db);
      db = (db & ~(std::uint64_t{1} << 63)) | std::uint64_t{fb >> 31} << 63;
      std::memcpy(&v, &db, sizeof v);
    }
  } else {
    std::memcpy(&v, slot, sizeof v);
  }
  const char* cc = std::strpbrk(conv, "eEfFgG");
  int decimals = cc && !std::strchr(conv, '%') ? ndecref(v, t == 8, *cc) : 0;
  char out[valueio::outsize];
  mantissa m;
  return vprtext(out, v, t == 8, conv, decimals, &m) ? out : "vpr ERROR";
}

#endif
