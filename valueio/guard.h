// SPDX-License-Identifier: MIT
// The state a call of the library runs in, whatever its caller has set.
#ifndef VALUEIO_GUARD_H
#define VALUEIO_GUARD_H

#include <locale.h>

#include <cstdio>

namespace valueio {

// Round-to-nearest from arm() to the end of the object's lifetime, in the
// calling thread only; the caller's rounding mode is in force again when
// it ends.  The decimals' and the engineering form's own arithmetic is in
// integers, or decided with margins far wider than one rounding, so only
// the steps that assume round-to-nearest arm it, where they run.
class callguard {
 public:
  callguard() = default;
  ~callguard();
  callguard(const callguard&) = delete;
  callguard& operator=(const callguard&) = delete;
  void arm();

 private:
  bool armed_ = false;
  int mode_ = -1;  // the caller's rounding mode, or -1 where it was to nearest
};

// The "C" locale and round-to-nearest, as the C library reads the mode,
// for the lifetime of the object, in the calling thread only: printf,
// sscanf and strtod follow the thread's locale and rounding mode.  Made
// only around the calls of those, which the common paths do without.
class textguard {
 public:
  textguard();
  ~textguard();
  textguard(const textguard&) = delete;
  textguard& operator=(const textguard&) = delete;

 private:
  locale_t locale_;  // the caller's, as uselocale returned it
  int mode_;         // the caller's rounding mode
};

// A stream's lock (flockfile) for the lifetime of the object, so that what
// one call writes or reads is one unit among several threads.  The lock is
// recursive: a call that holds it may call another that takes it.
class streamlock {
 public:
  explicit streamlock(std::FILE* f) : f_(f) { flockfile(f_); }
  ~streamlock() { funlockfile(f_); }
  streamlock(const streamlock&) = delete;
  streamlock& operator=(const streamlock&) = delete;

 private:
  std::FILE* f_;
};

}  // namespace valueio

#endif
