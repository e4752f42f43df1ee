// A program outside the tree that uses the installed library: one value
// through vpr.
#include <valueio/valueio.h>

int main()
{
  double v = 1234567.25;
  valueio::vpr("v", &v, "lf\n");
}
