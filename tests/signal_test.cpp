// SPDX-License-Identifier: MIT
// A storm of signals whose handler calls vfmt and ndec while the thread it
// interrupts is itself inside vfmt, ndec or vpr: every text and count
// exact on both sides, errno as each caller left it, and the caller's
// rounding mode back as it was.  vfmt and ndec take no lock, allocate
// nothing, use no stdio and keep no state, so the handler's calls cannot
// wait for, or spoil, the interrupted one.
#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/time.h>
#endif

#include <cerrno>
#include <cfenv>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <string>

#include "capture.h"
#include "valueio/valueio.h"

namespace {

#ifdef _WIN32
// Windows has neither SIGALRM nor an interval timer that interrupts the
// thread itself: its signals are the C library's raise() alone.
TEST(Signal, AStormOfHandlersCallingVfmtAndNdecInsideEveryCall)
{
  GTEST_SKIP() << "no POSIX signals (SIGALRM, setitimer) on Windows";
}
#else
// What both sides show: the formatter's wide texts, the engineering form,
// the digit groups, the fast paths, a float, an integer, a NaN.
struct shown {
  const char* conv;
  double d;
  bool single;
  std::int16_t i;
  bool integer;
};
const shown cases[] = {
    {"%+.12lg", 1234.5678, false, 0, false},
    {"lf", 0.1, false, 0, false},
    {"le", 6.02214076e23, false, 0, false},
    {"%10.4le", -1e-300, false, 0, false},
    {"%.99lf", 1e300, false, 0, false},
    {"%#.5lG", 999999.5, false, 0, false},
    {"e", 3.4e38, true, 0, false},
    {"%.25f", 0.1, true, 0, false},
    {"lf m", 1e22, false, 0, false},
    {"d", 0, false, -12345, true},
    {"% 020.6lf", -NAN, false, 0, false},
    {"lf", 5e-324, false, 0, false},
};
constexpr std::size_t ncases = sizeof cases / sizeof cases[0];

char expected[ncases][640];
std::int16_t counts[ncases];
// The floats, rounded once to nearest before the storm: the caller's own
// conversions follow its rounding mode.
float floats[ncases];

const void* slotof(std::size_t i)
{
  const shown& c = cases[i];
  if (c.integer) return &c.i;
  return c.single ? static_cast<const void*>(&floats[i]) : &c.d;
}

std::string text(std::size_t i)
{
  char out[640];
  (void)valueio::vfmt(out, sizeof out, slotof(i), cases[i].conv);
  return out;
}

std::int16_t count(std::size_t i)
{
  return cases[i].integer ? 0 : valueio::ndec(slotof(i), cases[i].conv);
}

volatile std::sig_atomic_t handled = 0, wrong = 0, errnos = 0;

void handler(int)
{
  int saved = errno;
  errno = 4321;
  auto i = static_cast<std::size_t>(handled) % ncases;
  char out[640];
  (void)valueio::vfmt(out, sizeof out, slotof(i), cases[i].conv);
  std::int16_t n = cases[i].integer ? 0 : valueio::ndec(slotof(i), cases[i].conv);
  if (std::strcmp(out, expected[i]) != 0 || n != counts[i]) wrong = wrong + 1;
  if (errno != 4321) errnos = errnos + 1;
  handled = handled + 1;
  errno = saved;
}

void storm(long usec)
{
  itimerval every{{0, usec}, {0, usec}};
  (void)setitimer(ITIMER_REAL, &every, nullptr);
}

TEST(Signal, AStormOfHandlersCallingVfmtAndNdecInsideEveryCall)
{
  for (std::size_t i = 0; i < ncases; ++i) {
    floats[i] = static_cast<float>(cases[i].d);
    std::string t = text(i);
    ASSERT_LT(t.size(), sizeof expected[i]);
    std::memcpy(expected[i], t.c_str(), t.size() + 1);
    counts[i] = count(i);
  }
  struct sigaction act {};
  act.sa_handler = handler;
  sigemptyset(&act.sa_mask);
  act.sa_flags = SA_RESTART;
  ASSERT_EQ(sigaction(SIGALRM, &act, nullptr), 0);
#ifdef UNGULA_EMULATED
  constexpr int rounds = 2000;
#else
  constexpr int rounds = 20000;
#endif
  std::string lines;
  for (int r = 0; r < rounds; ++r)
    for (std::size_t i = 0; i < ncases; ++i)
      if (!cases[i].integer) lines += text(i) + "\n";
  int mismatches = 0, errnochanged = 0, modechanged = 0;
  storm(50);
  // Half the rounds under another rounding mode, so that the handler also
  // interrupts the guard that holds the default environment.
  std::string printed = capture("", [&] {
    for (int r = 0; r < rounds; ++r) {
      int mode = r % 2 ? FE_TONEAREST : FE_UPWARD;
      (void)std::fesetround(mode);
      for (std::size_t i = 0; i < ncases; ++i) {
        errno = 1234;
        if (text(i) != expected[i] || count(i) != counts[i]) ++mismatches;
        if (!cases[i].integer) {
          valueio::vpr("", slotof(i), cases[i].conv);
          std::fputc('\n', stdout);
        }
        if (errno != 1234) ++errnochanged;
        if (std::fegetround() != mode) ++modechanged;
      }
    }
    std::fflush(stdout);
  });
  storm(0);
  (void)std::fesetround(FE_TONEAREST);
  EXPECT_EQ(mismatches, 0);
  EXPECT_EQ(errnochanged, 0);
  EXPECT_EQ(modechanged, 0);
  EXPECT_TRUE(printed == lines) << "vpr's lines differ from vfmt's texts";
  // The storm reached the calls: a handler ran inside many of them.
  EXPECT_GT(handled, 100);
  EXPECT_EQ(wrong, 0);
  EXPECT_EQ(errnos, 0);
}
#endif

}  // namespace
