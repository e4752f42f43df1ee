// SPDX-License-Identifier: MIT
// The rounding modes that the target's <cfenv> names, to nearest last: a
// mode it cannot name it cannot be asked for (sh4's has neither upward nor
// downward).
#ifndef TESTS_MODES_H
#define TESTS_MODES_H

#include <cfenv>

inline constexpr int roundingmodes[] = {
#ifdef FE_UPWARD
    FE_UPWARD,
#endif
#ifdef FE_DOWNWARD
    FE_DOWNWARD,
#endif
#ifdef FE_TOWARDZERO
    FE_TOWARDZERO,
#endif
    FE_TONEAREST};

#endif
