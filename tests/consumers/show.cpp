// SPDX-License-Identifier: MIT
// A C++ program outside the tree that uses the installed library: one
// value through vpr, and the same text through vfmt into a buffer.
#include <cstdio>

#include <valueio/valueio.h>

int main()
{
  double v = 1234567.25;
  char text[16];
  // The header alone declares the types that the functions take.
  std::size_t size = sizeof text;
  std::int16_t places = valueio::ndec(&v, "lf");
  valueio::vpr("v", &v, "lf\n");
  int n = valueio::vfmt(text, size, &v, "lf");
  std::printf("vfmt: %s (%d)\n", text, n);
  return places == 2 ? 0 : 1;
}
