// SPDX-License-Identifier: MIT
// The state a call of the library runs in, whatever its caller has set.
#ifndef VALUEIO_GUARD_H
#define VALUEIO_GUARD_H

#include <fenv.h>

#include <cstdint>
#include <cstdio>

namespace valueio {

#if defined(__aarch64__)
// FPCR's bits that change a result or stop a call: the trap enables (bits
// 8 to 12 and 15), the rounding mode (22 and 23), flush-to-zero (24) and
// default NaN (25), which would take the sign off a NaN that a float
// widens to.
constexpr std::uint64_t fpcrcontrols = 0x03c09f00;
inline std::uint64_t fpcr()
{
  std::uint64_t r;
  __asm__ __volatile__("mrs %0, fpcr" : "=r"(r));
  return r;
}
inline void setfpcr(std::uint64_t r) { __asm__ __volatile__("msr fpcr, %0" : : "r"(r)); }
#endif

// Whether the floating-point control bits are those of the default
// environment: round-to-nearest, no trap enabled, subnormals neither
// flushed nor read as zero.  Raised flags do not count.  On x86-64 the
// bits are MXCSR's alone: the library's arithmetic, and that of the libm
// functions it calls (fma, floor, fmod, log10), is SSE's, and it hands
// no number to the C library's printf or strtod, which would follow the
// x87 unit's rounding.  On i386 the x87 control word counts too, since
// doubles are returned in the x87 unit's registers and libm computes there,
// and so it does under MinGW-w64, whose log10 and fmod are the x87 unit's.
// Read from the control registers where the target has them, since this
// runs on every call: a read of one is a few cycles.
inline bool defaultenv()
{
#if (defined(__x86_64__) || defined(__i386__)) && defined(__SSE2__) && defined(__GNUC__)
  // MXCSR: flags in bits 0 to 5, DAZ in 6, the six masks, the rounding
  // mode in 13 and 14, FTZ in 15.
  bool sse = (__builtin_ia32_stmxcsr() & 0xffc0) == 0x1f80;
#if defined(__i386__) || defined(__MINGW32__)
  // The x87 control word: the six masks, precision (64 bits), rounding.
  std::uint16_t cw;
  __asm__("fnstcw %0" : "=m"(cw));
  return sse && (cw & 0x0f3f) == 0x033f;
#else
  return sse;
#endif
#elif defined(__aarch64__)
  return (fpcr() & fpcrcontrols) == 0;
#else
#ifdef FE_TONEAREST
  if (fegetround() != FE_TONEAREST) return false;
#endif
#ifdef __GLIBC__
  if (fegetexcept() != 0) return false;
#endif
  // A flushing unit makes the sum of two subnormals zero; the sum is
  // exact, so it raises no flag.
  volatile double tiny = 0x1p-1074;
  return tiny + tiny != 0;
#endif
}

// The default floating-point environment for the lifetime of the object,
// where the calling thread's is not: the caller's environment, control
// bits and raised flags, is saved and put back as it was when the object
// ends.  Made in every public function before its first floating-point
// operation (the paths that take a value's bits in integers alone,
// bitwise() and bitsdecimals(), run before it or without it), so that
// flush-to-zero, denormals-are-zero, a rounding mode (SSE's, and on i386
// the x87 unit's too), or an enabled trap changes no result and stops no
// call.  On x86-64 it is MXCSR alone
// that is saved, set and put back: the x87 control word and status word
// are never read or written there, but under MinGW-w64, where the x87
// unit's environment (its control and status words) is saved, set and put
// back with MXCSR, and its control word read as on i386.  In the default
// environment it costs one read of a control register (two, MXCSR and the
// x87 control word, on i386 and under MinGW) and leaves the flags that
// the call raises raised.
class envguard {
 public:
  // floating: whether the call handles a float or double at all, which
  // an integer's, a character's or a text's display does not.
  explicit envguard(bool floating) : held_(floating && !defaultenv())
  {
    if (held_) hold();
  }
  ~envguard()
  {
    if (held_) release();
  }
  envguard(const envguard&) = delete;
  envguard& operator=(const envguard&) = delete;

 private:
  void hold();
  void release() const;
  bool held_;
#if defined(__x86_64__) && defined(__SSE2__) && defined(__GNUC__)
  unsigned mxcsr_ = 0;  // the caller's, flags and all
#if defined(__MINGW32__)
  unsigned char x87_[28];  // the caller's x87 environment, as fnstenv stores it
#endif
#else
  fenv_t saved_;
#endif
#if defined(__aarch64__)
  std::uint64_t fpcr_;  // the caller's, all of it
#endif
};

// Round-to-nearest from arm() to the end of the object's lifetime, in the
// calling thread only; the caller's rounding mode is in force again when
// it ends.  The public functions run in the default environment already
// (envguard); this serves the internal steps where they are called on
// their own.  The decimals' and the engineering form's own arithmetic is
// in integers, or decided with margins far wider than one rounding, so
// only the steps that assume round-to-nearest arm it, where they run.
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

#ifdef _WIN32
// The Windows C runtime's own lock of a stream, which its stdio functions
// take (guard.cpp).
void lockstream(std::FILE* f);
void unlockstream(std::FILE* f);
#endif

// A stream's lock (flockfile) for the lifetime of the object, so that what
// one call writes or reads is one unit among several threads.  The lock is
// recursive: a call that holds it may call another that takes it.  The
// Windows C runtime has no flockfile; its lock is recursive too.
class streamlock {
 public:
#ifdef _WIN32
  explicit streamlock(std::FILE* f) : f_(f) { lockstream(f_); }
  ~streamlock() { unlockstream(f_); }
#else
  explicit streamlock(std::FILE* f) : f_(f) { flockfile(f_); }
  ~streamlock() { funlockfile(f_); }
#endif
  streamlock(const streamlock&) = delete;
  streamlock& operator=(const streamlock&) = delete;

 private:
  std::FILE* f_;
};

}  // namespace valueio

#endif
