// SPDX-License-Identifier: MIT
// The reference that the library's own integers are held to: snprintf of
// one integer through a checked format (putint.cpp).
#ifndef UNGULA_TESTS_PUTINT_H
#define UNGULA_TESTS_PUTINT_H

#include <cstddef>
#include <cstdint>

#include "printfformat.h"
#include "valueio/check.h"

namespace valueio {

// snprintf of v through fmt, which check() has accepted as sp, passed with
// the exact type that sp's length modifier and letter read: int for none,
// "h" and "hh" (printf narrows it itself), long for "l", long long for
// "ll", unsigned for o u x X.
int putint(char* out, std::size_t size, const char* fmt, const spec& sp, long long v);

}  // namespace valueio

#endif
