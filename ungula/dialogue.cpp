#include "ungula/dialogue.h"

#include <cmath>
#include <cstdio>

#include "ungula/ungvol.h"
#include "valueio/valueio.h"

namespace {

constexpr double sagittadefault = 1;

// The sagitta must be positive and must not exceed the diameter.
bool fits(double sagitta, double diameter) { return !(sagitta > diameter) && sagitta > 0; }

bool inputover() { return std::feof(stdin) || std::ferror(stdin); }

int fail(const char* why)
{
  std::fflush(stdout);
  std::fprintf(stderr, "ungula: %s\n", why);
  return 1;
}

int ask()
{
  double diameter, height, sagitta;
  std::puts("\nCOMPUTE VOLUME OF AN UNGULA\n");
  valueio::vin("Cylinder diameter", &diameter, "lf", 2, "");
  double radius = diameter * 0.5;
  valueio::vin("Height of ungula", &height, "lf", 10, "");
  for (;;) {
    valueio::vin("Sagitta of ungula base", &sagitta, "lf", sagittadefault, "");
    if (fits(sagitta, diameter)) break;
    std::printf("\a");
    std::puts("\n0 < sagitta <= diameter of cylinder is required");
    // Past the end of the input every reply is the default: when that is
    // rejected too, asking again would never end.
    if (inputover() && !fits(sagittadefault, diameter))
      return fail("no acceptable sagitta before the end of input");
  }
  double v = ungvol(height, sagitta, radius);
  // A NaN shows as nan whatever its sign bit.
  std::printf("\nVolume of ungula = %.4lf\n", std::isnan(v) ? std::fabs(v) : v);
  return 0;
}

}  // namespace

int dialogue()
{
  int status = ask();
  // A program that lost its output must not report success.
  if (std::fflush(stdout) != 0 || std::ferror(stdout))
    status = fail("cannot write standard output");
  return status;
}
