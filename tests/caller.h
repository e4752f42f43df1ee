// SPDX-License-Identifier: MIT
// The state that a program calling the library may have set, for the
// library's tests: a locale and a rounding mode, each named by an
// environment variable, so that the same tables run again as such a
// program would run them.
//
//   VALUEIO_TEST_LOCALE    a locale that setlocale(LC_ALL, ...) sets for
//                          the whole test program before its first test;
//                          it must write a comma before the decimals
//   VALUEIO_TEST_ROUNDING  upward, downward, towardzero or tonearest: the
//                          rounding mode in force during each of the
//                          test's calls of the library
//   VALUEIO_TEST_LOCALE_REQUIRED  when set, a locale that the system lacks
//                          fails every test instead of skipping them
//                          (continuous integration makes the locale and
//                          sets it)
#ifndef TESTS_CALLER_H
#define TESTS_CALLER_H

#include <functional>
#include <string>

// Runs f, calls of the library, under the rounding mode asked for.  What
// f left otherwise than it found it, the rounding mode or the locale, or
// an empty string: a call must leave both to its caller.
std::string ascaller(const std::function<void()>& f);

#endif
