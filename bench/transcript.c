// SPDX-License-Identifier: MIT
/* The ungula program's piped transcript, printed by the least a C program
   can do: the replies read line by line, the fixed texts, the sagitta asked
   for again until it fits, and the volume of the closed form, each part
   written to the pipe when ungula writes it.  The baseline for timing whole
   runs of ungula, built dynamically and statically. */
#include <math.h>
#include <stdio.h>
#include <stdlib.h>

static double ask(const char* prompt, double def)
{
  char line[1024];
  fputs(prompt, stdout);
  fflush(stdout);
  if (!fgets(line, sizeof line, stdin)) return def;
  char* end;
  double v = strtod(line, &end);
  return end == line ? def : v;
}

int main(void)
{
  puts("\nCOMPUTE VOLUME OF AN UNGULA\n");
  double d = ask("Cylinder diameter [2] ? ", 2);
  double h = ask("Height of ungula [10] ? ", 10);
  double s = ask("Sagitta of ungula base [1] ? ", 1);
  while (!(s > 0 && s <= d)) {
    puts("\a\n0 < sagitta <= diameter of cylinder is required");
    /* ungula writes the rejection at once, as it does each prompt. */
    fflush(stdout);
    /* Past the end of the input the default comes back: when it does not
       fit either, there is no end to asking. */
    if (feof(stdin) && !(1 <= d)) return 1;
    s = ask("Sagitta of ungula base [1] ? ", 1);
  }
  double r = d / 2, a = acos((r - s) / r);
  double v = h * r * r * (3 * sin(a) - 3 * a * cos(a) - pow(sin(a), 3)) / (3 * (1 - cos(a)));
  printf("\nVolume of ungula = %.4f\n", v);
  return 0;
}
