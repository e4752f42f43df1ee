// SPDX-License-Identifier: MIT
// Characters, texts and integers through a conversion string without "%"
// (integer.cpp), the display's path for every code but the floating ones.
#ifndef VALUEIO_INTEGER_H
#define VALUEIO_INTEGER_H

#include "valueio/reading.h"

namespace valueio {

// What a path of the display gives where it leaves the value to the
// formatter's path, printed() (render.h).
constexpr long deferred = -2;

// render() of characters, texts and integers for a conversion string
// without "%", written without printf into out of outsize bytes: the same
// text and length, or deferred where the conversion is one that the
// formatter's path is left to show or to refuse.
long direct(char* out, const void* slot, const char* conv, const reading& r);

}  // namespace valueio

#endif
