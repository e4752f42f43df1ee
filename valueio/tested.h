// SPDX-License-Identifier: MIT
// The count where a value's bits alone do not decide it (tested.cpp).
#ifndef VALUEIO_TESTED_H
#define VALUEIO_TESTED_H

#include "valueio/count.h"

namespace valueio {

// decimals() where bitsdecimals() gives -1, in the default floating-point
// environment, which its caller sets.
int testeddecimals(double v, bool single, char c, fixedr* got = nullptr);

}  // namespace valueio

#endif
