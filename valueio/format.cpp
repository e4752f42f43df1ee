// SPDX-License-Identifier: MIT
// The check that stands between a caller's conversion string and printf.
#include <cstdio>
#include <cstring>

#include "valueio/internal.h"

namespace valueio {
namespace {

bool integral(std::int8_t t) { return t == 0 || (t >= 2 && t <= 7); }

// Skips a width or precision of at most maxdigits digits.
bool number(char*& p)
{
  int n = 0;
  while (digit(*p)) {
    ++p;
    if (++n > maxdigits) return false;
  }
  return true;
}

char length(char*& p)
{
  switch (*p) {
  case 'h':
    ++p;
    if (*p != 'h') return 'h';
    ++p;
    return 'H';
  case 'l':
    ++p;
    if (*p != 'l') return 'l';
    ++p;
    return 'q';
  case 'L': ++p; return 'L';
  default: return 0;
  }
}

// Whether letter c with length len and the flags seen reads the argument of
// type code t, and is a conversion that C defines.
bool valid(std::int8_t t, char c, char len, bool alt, bool zero, bool prec)
{
  if (c == '\0') return false;
  if (std::strchr("diouxX", c)) return integral(t) && len != 'L' && (!alt || std::strchr("oxX", c));
  if (c == 'c') return integral(t) && len == 0 && !alt && !zero && !prec;
  if (c == 's') return t == 1 && len == 0 && !alt && !zero;
  if (std::strchr("eEfFgG", c)) return (t == 8 || t == 9) && (len == 0 || len == 'l' || len == 'L');
  return false;
}

}  // namespace

bool check(char* fmt, std::int8_t t, spec* sp)
{
  int convs = 0;
  for (char* p = fmt; *p;) {
    if (*p != '%') {
      // The conversion of a float or double must be its first e, f or g:
      // the trailing text is located from it.
      if (convs == 0 && (t == 8 || t == 9) && std::strchr("eEfFgG", *p)) return false;
      ++p;
      continue;
    }
    ++p;
    if (*p == '%') {
      ++p;
      continue;
    }
    if (++convs > 1) return false;
    bool alt = false, zero = false, prec = false;
    for (; *p && std::strchr("-+ #0", *p); ++p) {
      alt = alt || *p == '#';
      zero = zero || *p == '0';
    }
    if (!number(p)) return false;
    if (*p == '.') {
      ++p;
      prec = true;
      if (!number(p)) return false;
    }
    char* mod = p;
    sp->len = length(p);
    sp->letter = *p;
    // "Ld" and "Lu" name the same 32-bit integers as "ld" and "lu", but C
    // defines L for floating conversions only.
    if (sp->len == 'L' && integral(t) && std::strchr("diouxX", sp->letter)) {
      *mod = 'l';
      sp->len = 'l';
    }
    if (!valid(t, sp->letter, sp->len, alt, zero, prec)) return false;
    ++p;
  }
  return convs == 1;
}

int putint(char* out, std::size_t size, const char* fmt, const spec& sp, long long v)
{
  auto u = static_cast<unsigned long long>(v);
  bool sgn = sp.letter == 'd' || sp.letter == 'i' || sp.letter == 'c';
  // hh and h read an int, promoted; printf narrows it itself.
  switch (sp.len) {
  case 'q':
    return sgn ? std::snprintf(out, size, fmt, wrap<long long>(u))
               : std::snprintf(out, size, fmt, u);
  case 'l':
    return sgn ? std::snprintf(out, size, fmt, wrap<long>(u))
               : std::snprintf(out, size, fmt, wrap<unsigned long>(u));
  default:
    return sgn ? std::snprintf(out, size, fmt, wrap<int>(u))
               : std::snprintf(out, size, fmt, wrap<unsigned>(u));
  }
}

bool append(char* out, std::size_t size, const char* lit)
{
  return extend(out, std::strlen(out), size, lit) >= 0;
}

long extend(char* out, std::size_t len, std::size_t size, const char* lit)
{
  std::size_t n = len;
  for (const char* p = lit; *p; ++p) {
    if (p[0] == '%' && p[1] == '%') ++p;
    if (n + 1 >= size) return -1;
    out[n++] = *p;
  }
  out[n] = '\0';
  return static_cast<long>(n);
}

}  // namespace valueio
