// SPDX-License-Identifier: MIT
// The text of one value through a conversion string, the step that vpr and
// vfmt share: floats and doubles (render.cpp), characters, texts and
// integers (integer.cpp) by the shortest path that their text allows, the
// whole formatter (format.cpp) for the rest.
#ifndef VALUEIO_RENDER_H
#define VALUEIO_RENDER_H

#include <cstddef>
#include <cstdint>
#include <cstring>
#include "valueio/binary.h"
#include "valueio/common.h"
#include "valueio/integer.h"
#include "valueio/reading.h"

namespace valueio {

// render()'s paths, each as render(): floatconv() for floats and doubles
// through a conversion string without "%", direct() (below) for the other
// codes (integer.h) and floatformat() for a complete format of a float or double,
// each deferred where it leaves the value to the formatter's path,
// printed(), which writes every accepted format as glibc's printf does.
long floatconv(char* out, const void* slot, const char* conv, const reading& r);
long floatformat(char* out, const void* slot, const char* conv, const reading& r);
long printed(char* out, const void* slot, const char* conv, const reading& r, char* scratch);

// The text of a float or double where integer arithmetic alone makes it,
// as render() would: a float or double through "f", "F", "e" or "E"
// (and "lf", "lF", "le", "lE") alone, as floatconv() makes them, and a
// complete format that starts "%.N" and converts with "f" or "F", or any
// accepted "e" or "E" conversion, as floatformat() does, and any other
// complete "f", "F", "g" or "G" format, as printed() does.  No
// floating-point instruction runs, so the caller's floating-point
// environment can neither change the text nor stop the call, and the
// call need not read it (envguard).  As render(), or deferred where those
// do not decide: for a short binary fraction or decimal through "f", a
// value that is not finite, a count that the digits alone do not settle,
// a fixed text with an "e" or a "%" behind the conversion (but in a
// complete format), an engineering form whose decimals the digits alone
// do not settle.
long bitwise(char* out, const void* slot, const char* conv, const reading& r);

// Whether render() tries bitwise() first.  Its caller then leaves the
// environment as it finds it.
inline bool bitwisefirst(const char* /* conv */, const reading& r)
{
  if (!floating(r.t)) return false;
  char c;
  if (r.complete) {
    c = static_cast<char>(r.conv.letter | 0x20);
    return c == 'f' || c == 'e' || c == 'g';
  }
  c = static_cast<char>(*r.letter | 0x20);
  if (r.letter[1] != '\0') return false;
  return c == 'f' || c == 'e';
}

// floatconv() or floatformat(), and the formatter's path, where bitwise() does not
// make the text, in the default floating-point environment (envguard).
long guarded(char* out, const void* slot, const char* conv, const reading& r, char* scratch);

// The value of slot as the conversion string conv shows it (r its
// reading, r.t >= 0), through every stage of vpr, into out, which holds
// outsize bytes: the text takes fewer.  Its length up to the first NUL, or
// -1 where vpr prints "vpr ERROR".  The shorter paths write nothing
// behind the text's NUL; the formatter's own path, printed(), formats into
// scratch, which holds outsize bytes too and may be out itself, and
// copies its text to out where it is not.  Called in the default
// floating-point environment (envguard) where the code is a float or
// double, but with first, which says bitwisefirst(conv, r): then
// bitwise() is tried first, and the paths that need that environment set
// it themselves.  Inline, so that a call goes straight to the path that
// shows the value.
inline long render(char* out, const void* slot, const char* conv, const reading& r, char* scratch,
                   bool first = false)
{
  long fast;
  if (first) {
    fast = bitwise(out, slot, conv, r);
    return fast != deferred ? fast : guarded(out, slot, conv, r, scratch);
  }
  if (!r.complete)
    fast = floating(r.t) ? floatconv(out, slot, conv, r) : direct(out, slot, conv, r);
  else
    fast = floating(r.t) ? floatformat(out, slot, conv, r) : deferred;
  return fast != deferred ? fast : printed(out, slot, conv, r, scratch);
}

}  // namespace valueio

#endif
