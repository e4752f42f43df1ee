// SPDX-License-Identifier: MIT
// A complete format checked as the library checks it, and made as the C
// library's printf must be given it, for the references that print with
// it.
#ifndef UNGULA_TESTS_PRINTFFORMAT_H
#define UNGULA_TESTS_PRINTFFORMAT_H

#include <cstdint>

#include "valueio/check.h"
#include "valueio/reading.h"

namespace valueio {

// accepts() of the complete format fmt for type code t, its parts into
// *sp, with an integer conversion's length L (which the library reads as
// l: both name 32 bits) made l in fmt: C defines L for floating
// conversions alone.
inline bool check(char* fmt, std::int8_t t, spec* sp)
{
  reading r = examine(fmt);
  if (!r.complete || !accepts(r, t, sp)) return false;
  if (sp->len != r.conv.len) fmt[r.conv.at - 1 - fmt] = 'l';
  return true;
}

}  // namespace valueio

#endif
