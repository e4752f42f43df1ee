// SPDX-License-Identifier: MIT
// The check that stands between a caller's conversion string and the formatter.
#include "valueio/check.h"

namespace valueio {
namespace {

// The integer letters, of which "#" goes with o, x and X alone.
bool intletter(char c)
{
  return c == 'd' || c == 'i' || c == 'o' || c == 'u' || c == 'x' || c == 'X';
}

// Whether letter c with length len and the flags seen reads the argument of
// type code t, and is a conversion that C defines.
bool valid(std::int8_t t, char c, char len, bool alt, bool zero, bool prec)
{
  switch (c) {
  case 'd':
  case 'i':
  case 'u': return integral(t) && len != 'L' && !alt;
  case 'o':
  case 'x':
  case 'X': return integral(t) && len != 'L';
  case 'c': return integral(t) && len == 0 && !alt && !zero && !prec;
  case 's': return t == ttext && len == 0 && !alt && !zero;
  case 'e':
  case 'E':
  case 'f':
  case 'F':
  case 'g':
  case 'G': return floating(t) && (len == 0 || len == 'l' || len == 'L');
  default: return false;
  }
}

}  // namespace

bool accepts(const reading& r, std::int8_t t, spec* sp)
{
  const conversion& c = r.conv;
  // "%" put in front of a conversion string without one must leave room
  // for the NUL.
  if (r.length + !r.complete >= fmtsize) return false;
  if ((r.complete && r.convs != 1) || c.letter == '\0' || c.wide) return false;
  // The conversion of a float or double must be its first e, f or g:
  // the trailing text is located from it.
  if (floating(t) && r.letter != c.at) return false;
  char len = c.len;
  // "Ld" and "Lu" name the same 32-bit integers as "ld" and "lu", but C
  // defines L for floating conversions only.
  if (len == 'L' && integral(t) && intletter(c.letter)) len = 'l';
  if (!valid(t, c.letter, len, c.alt, c.zero, c.prec >= 0)) return false;
  sp->len = len;
  sp->letter = c.letter;
  return true;
}

}  // namespace valueio
