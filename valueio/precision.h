// SPDX-License-Identifier: MIT
// The floating-point arithmetic that the library and the formula assume:
// IEEE infinities and NaNs, and each double operation rounded once to
// double, whatever the compiler and its flags.
#ifndef VALUEIO_PRECISION_H
#define VALUEIO_PRECISION_H

#include <cfloat>
#include <cmath>

// The library shows infinities and NaNs, and its decisions compare IEEE
// results: arithmetic that assumes neither exists would change both.
#if defined(__FAST_MATH__) || (defined(__FINITE_MATH_ONLY__) && __FINITE_MATH_ONLY__)
#error "IEEE infinities and NaNs are needed: build without -ffast-math and -ffinite-math-only"
#endif

// The formula's double-double steps and the library's exact error terms
// rest on each operation as written: reassociated sums (-fassociative-math)
// or divisions turned into products by reciprocals (-freciprocal-math)
// lose the very terms they compute.
#if defined(__ASSOCIATIVE_MATH__) || defined(__RECIPROCAL_MATH__)
#error \
    "each operation must stay as written: build without -fassociative-math, -freciprocal-math and -funsafe-math-optimizations"
#endif

// The exact decimal reasoning and the formula's double-double steps need
// each double operation rounded once to double.  A target that evaluates
// doubles in a wider format does so only where its unit can be told to
// round to double's 53 bits (m68k); elsewhere (x87) a store after each
// operation would round twice.
#if FLT_EVAL_METHOD == 2 && defined(__m68k__) && defined(__GLIBC__)
#include <fpu_control.h>
#elif FLT_EVAL_METHOD == 2
#error "each double operation must round once to double: on x86, build with -msse2 -mfpmath=sse"
#endif

namespace valueio {

#if FLT_EVAL_METHOD == 2
// The 68881's rounding precision set to double for the object's lifetime,
// and the caller's put back after it, around the library's own arithmetic:
// every operation then rounds once to 53 bits, as IEEE double does.  The
// exponent keeps the extended range, where a result below double's normal
// numbers would round twice, to 53 bits and again to a subnormal's fewer
// bits: no step forms one, as every value these steps compute or compare
// is a normal double (from 1e-9 on), and a float rounds once from one.
class doubleprecision {
 public:
  doubleprecision()
  {
    _FPU_GETCW(saved_);
    fpu_control_t cw =
        (saved_ & ~static_cast<fpu_control_t>(_FPU_DOUBLE | _FPU_SINGLE)) | _FPU_DOUBLE;
    if (cw != saved_) _FPU_SETCW(cw);
  }
  ~doubleprecision()
  {
    fpu_control_t cw;
    _FPU_GETCW(cw);
    if (cw != saved_) _FPU_SETCW(saved_);
  }
  doubleprecision(const doubleprecision&) = delete;
  doubleprecision& operator=(const doubleprecision&) = delete;

 private:
  fpu_control_t saved_;
};
#else
// Every double operation already rounds once to double.
struct doubleprecision {};
#endif

// Where std::fma must not be called, and need not be: the 68881 has no
// fused multiply-add, and in double precision its product rounds once;
// its fma, done in software, was seen under qemu-m68k to round some
// products wrongly.  MinGW-w64's fma, a call where x86-64's FMA extension
// is not there, rounds many products and their errors wrongly; without
// the extension no compiler can fuse a product into a sum either.
#if FLT_EVAL_METHOD == 2 || (defined(__MINGW32__) && !defined(__FMA__))
#define VALUEIO_NO_FMA 1
#endif

// a * b rounded once to double, as strtod rounds the exact product, and
// never fused with a sum that follows it: fma with a zero addend is the
// product's own rounding, which a compiler may not contract further.  A
// zero product is +0 whatever the factors' signs: under MinGW the exact
// sum with +0 makes it so.
#if FLT_EVAL_METHOD == 2
inline double product(double a, double b) { return a * b; }
#elif VALUEIO_NO_FMA
inline double product(double a, double b) { return a * b + 0.0; }
#else
inline double product(double a, double b) { return std::fma(a, b, 0.0); }
#endif

}  // namespace valueio

#endif
