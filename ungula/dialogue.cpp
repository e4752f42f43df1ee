// SPDX-License-Identifier: MIT
#include "ungula/dialogue.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "ungula/ungvol.h"
#include "valueio/valueio.h"

namespace {

constexpr double sagittadefault = 1;

// The sagitta must be positive and must not exceed the diameter.
bool fits(double sagitta, double diameter) { return !(sagitta > diameter) && sagitta > 0; }

bool inputover() { return std::feof(stdin) || std::ferror(stdin); }

// Whether everything written so far has reached standard output.  The
// error flag stays set, so a failure seen once is seen again.
bool written() { return std::fflush(stdout) == 0 && !std::ferror(stdout); }

// The error line comes after everything written before it.  A failed
// flush is seen by written(); a failed error line has nowhere to go.
int fail(const char* why, const char* reason = nullptr)
{
  (void)std::fflush(stdout);
  if (reason)
    (void)std::fprintf(stderr, "ungula: %s: %s\n", why, reason);
  else
    (void)std::fprintf(stderr, "ungula: %s\n", why);
  return 1;
}

// The reason of the first failed read, kept from the moment it is seen:
// vin returns with errno as the read left it, later calls may change it.
struct reading {
  int error = 0;

  void check()
  {
    if (!error && std::ferror(stdin)) error = errno ? errno : EIO;
  }
};

// A value asked for with vin, the state of the input checked after it.
double ask(reading* in, const char* label, double def)
{
  double v;
  valueio::vin(label, &v, "lf", def, "");
  in->check();
  return v;
}

int converse(reading* in)
{
  std::puts("\nCOMPUTE VOLUME OF AN UNGULA\n");
  double diameter = ask(in, "Cylinder diameter", 2);
  double radius = diameter * 0.5;
  double height = ask(in, "Height of ungula", 10);
  double sagitta;
  for (;;) {
    sagitta = ask(in, "Sagitta of ungula base", sagittadefault);
    if (fits(sagitta, diameter)) break;
    std::printf("\a");
    std::puts("\n0 < sagitta <= diameter of cylinder is required");
    // Past the end of the input every reply is the default: when that is
    // rejected too, asking again would never end.
    if (inputover() && !fits(sagittadefault, diameter))
      return fail("no acceptable sagitta before the end of input");
    // Output that cannot be written would otherwise go unnoticed for as
    // long as the input keeps rejecting the sagitta; the caller reports it.
    if (!written()) return 1;
  }
  double v = ungvol(height, sagitta, radius);
  // A NaN shows as nan whatever its sign bit.
  std::printf("\nVolume of ungula = %.4lf\n", std::isnan(v) ? std::fabs(v) : v);
  return 0;
}

}  // namespace

int dialogue()
{
  reading in;
  int status = converse(&in);
  // A program that lost its output or its input must not report success;
  // the end of the input alone is no failure.
  if (in.error) status = fail("cannot read standard input", std::strerror(in.error));
  if (!written()) status = fail("cannot write standard output");
  return status;
}
