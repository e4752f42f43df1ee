// SPDX-License-Identifier: MIT
// The check that stands between a caller's conversion string and the formatter
// (check.cpp): whether a format holds one conversion that C defines for
// the argument passed.
#ifndef VALUEIO_CHECK_H
#define VALUEIO_CHECK_H

#include <cstdint>
#include "valueio/reading.h"

namespace valueio {

// One conversion of a format that check() has accepted.
struct spec {
  char len;     // length modifier: 0, 'H' for hh, 'h', 'l', 'q' for ll, 'L'
  char letter;  // conversion letter
};

// Whether the format that r reads, a complete one or a conversion string
// of an integral code or ttext with "%" put in front, holds exactly one conversion,
// valid for the argument that type code t passes; its parts go to *sp,
// an integer conversion's length L as l: both name 32 bits.  Every such
// format is at most fmtsize - 1 characters long where this holds.
bool accepts(const reading& r, std::int8_t t, spec* sp);

// accepts() where a float or double's reading is plain (reading.h): such
// a format is one conversion, short, its letter the first float letter,
// with a length that a float letter takes, and so always accepted, which
// needs none of the tests.
inline bool accepted(const reading& r, std::int8_t t, spec* sp)
{
  if (!(r.plain && floating(t))) return accepts(r, t, sp);
  sp->len = r.conv.len;
  sp->letter = r.conv.letter;
  return true;
}

}  // namespace valueio

#endif
