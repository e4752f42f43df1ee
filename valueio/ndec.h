// SPDX-License-Identifier: MIT
// The count of decimals (ndec.cpp): the fewest with which a value's text
// reads back within the tolerance, and the digits found on the way.
#ifndef VALUEIO_NDEC_H
#define VALUEIO_NDEC_H

#include "valueio/count.h"

namespace valueio {

// ndec of v, a double or (single) a float widened, through conversion
// letter c.  *got (when not null) receives what deciding the count found
// of the text with the decimals returned: its digits R and decimals k
// (k = n for "f"; for "e" and "g" the position of the last significant
// digit), and the decimal exponent of v.  bitsdecimals() (bitsdec.h),
// then testeddecimals() (tested.h).
int decimals(double v, bool single, char c, fixedr* got = nullptr);

}  // namespace valueio

#endif
