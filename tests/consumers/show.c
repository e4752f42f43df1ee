// SPDX-License-Identifier: MIT
/* A C program outside the tree that uses the installed library: one value
   through vpr, and the same text through vfmt into a buffer. */
#include <stdio.h>

#include <valueio/valueio.h>

int main(void)
{
  double v = 1234567.25;
  char text[16];
  int n;
  vpr("v", &v, "lf\n");
  n = vfmt(text, sizeof text, &v, "lf");
  printf("vfmt: %s (%d)\n", text, n);
  return 0;
}
