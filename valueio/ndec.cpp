// SPDX-License-Identifier: MIT
// The fewest decimals that reproduce a float or a double: first from the
// value's bits (bitsdec.cpp), then by the floating tests (tested.cpp) in
// the default floating-point environment.
#include <cstdint>

#include "valueio/bitsdec.h"
#include "valueio/common.h"
#include "valueio/guard.h"
#include "valueio/ndec.h"
#include "valueio/reading.h"
#include "valueio/tested.h"
#include "valueio/value.h"
#include "valueio/valueio.h"

namespace valueio {

int decimals(double v, bool single, char c, fixedr* got)
{
  fixedr r;
  int n = bitsdecimals(doublebits(v), single, c, &r);
  if (n < 0) return testeddecimals(v, single, c, got);
  if (got) *got = r;
  return n;
}

namespace {

// testeddecimals() in the default floating-point environment.
[[gnu::noinline]] int guardedcount(double v, bool single, char c)
{
  envguard env(true);
  return testeddecimals(v, single, c);
}

}  // namespace

std::int16_t ndec(const void* slot, const char* conv)
{
  // One pass classifies conv and finds its letter; a bad conversion
  // string gets cf's message all the same.
  const char* cc;
  std::int8_t t = typecode(conv, &cc);
  if (t < 0) (void)cf(conv);
  bool single = t == tfloat;
  char c = cc ? *cc : 'f';
  // The count from the value's bits needs no environment; the tests that
  // follow run in the default one.
  fixedr got;
  int n = bitsdecimals(widened(slot, single ? tfloat : tdouble), single, c, &got);
  return static_cast<std::int16_t>(
      n >= 0 ? n : guardedcount(real(slot, single ? tfloat : tdouble), single, c));
}

}  // namespace valueio
