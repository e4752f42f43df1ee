// SPDX-License-Identifier: MIT
// The default floating-point environment for one call of the library.
#include "valueio/guard.h"

#include <atomic>
#include <cfenv>
#include <cstdint>

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#endif

namespace valueio {
namespace {

// Whether the arithmetic rounds to nearest.  Where it is SSE's, its
// control register says so in two bits; elsewhere two sums show it: only
// then does 1 + 3/4 of a unit in the last place round up and 1 + 1/4 of
// one down (volatile, so that the compiler cannot work them out itself).
bool nearest()
{
#if defined(__SSE2_MATH__) && (defined(__GNUC__) || defined(__clang__))
  return (__builtin_ia32_stmxcsr() & 0x6000) == 0;
#else
  volatile double one = 1, three = 0x1.8p-53, quarter = 0x1p-54;
  return one + three == 1 + 0x1p-52 && one + quarter == 1;
#endif
}

#ifdef _WIN32
// msvcrt.dll's _lock_file and _unlock_file, found where it exports them:
// MinGW-w64's import library puts a _lock_file of its own in their place,
// which takes a lock of msvcrt's lock table by its own numbering, and
// under Wine that is not the lock that msvcrt's stdio takes.  Looked up
// once, by whichever thread comes first; each finds the same.
using streamfn = void(__cdecl*)(std::FILE*);

streamfn crt(const char* name, streamfn fallback)
{
  HMODULE m = GetModuleHandleA("msvcrt.dll");
  FARPROC p = m ? GetProcAddress(m, name) : nullptr;
  return p ? reinterpret_cast<streamfn>(reinterpret_cast<void (*)()>(p)) : fallback;
}

std::atomic<streamfn> locks{nullptr}, unlocks{nullptr};

// The function in slot, looked up on first use, called on f.
void callcrt(std::atomic<streamfn>& slot, const char* name, streamfn fallback, std::FILE* f)
{
  streamfn fn = slot.load(std::memory_order_relaxed);
  if (!fn) slot.store(fn = crt(name, fallback), std::memory_order_relaxed);
  fn(f);
}
#endif

}  // namespace

#ifdef _WIN32
void lockstream(std::FILE* f) { callcrt(locks, "_lock_file", _lock_file, f); }

void unlockstream(std::FILE* f) { callcrt(unlocks, "_unlock_file", _unlock_file, f); }
#endif

// glibc's default environment clears flush-to-zero and denormals-are-zero
// too, and restoring the saved one puts them back.  On arm64 it keeps the
// bits of FPCR that it counts as reserved, default NaN and the trap of
// subnormal operands among them, from the register as it finds it, on the
// way in and on the way out: FPCR is cleared and put back whole here.  On
// x86-64, fegetenv and fesetenv would save and load the x87 unit's control
// and status words besides MXCSR; MXCSR alone is the library's there.
void envguard::hold()
{
#if defined(__x86_64__) && defined(__SSE2__) && defined(__GNUC__)
  mxcsr_ = __builtin_ia32_stmxcsr();
  __builtin_ia32_ldmxcsr(0x1f80);  // every exception masked, to nearest, no flag
#if defined(__MINGW32__)
  // fnstenv masks every x87 exception; then 64-bit precision, to nearest.
  const std::uint16_t cw = 0x037f;
  __asm__ __volatile__("fnstenv %0\n\tfldcw %1" : "=m"(x87_) : "m"(cw));
#endif
#else
#if defined(__aarch64__)
  fpcr_ = fpcr();
#endif
  (void)fegetenv(&saved_);
  (void)fesetenv(FE_DFL_ENV);
#if defined(__aarch64__)
  setfpcr(fpcr_ & ~fpcrcontrols);
#endif
#endif
}

void envguard::release() const
{
#if defined(__x86_64__) && defined(__SSE2__) && defined(__GNUC__)
  __builtin_ia32_ldmxcsr(mxcsr_);
#if defined(__MINGW32__)
  __asm__ __volatile__("fldenv %0" : : "m"(x87_));
#endif
#else
  (void)fesetenv(&saved_);
#if defined(__aarch64__)
  setfpcr(fpcr_);
#endif
#endif
}

void callguard::arm()
{
  if (armed_) return;
  armed_ = true;
  if (nearest()) return;
  mode_ = std::fegetround();
  (void)std::fesetround(FE_TONEAREST);
}

callguard::~callguard()
{
  if (mode_ != -1) (void)std::fesetround(mode_);
}

}  // namespace valueio
