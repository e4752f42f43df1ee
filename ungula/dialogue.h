// SPDX-License-Identifier: MIT
// The ungula program's dialogue on standard input and output.
#ifndef UNGULA_DIALOGUE_H
#define UNGULA_DIALOGUE_H

// Asks for the diameter, the height and the sagitta, prints the volume and
// returns the exit status: 0 after the result line, 1 when no acceptable
// sagitta can come before the end of the input, when reading standard
// input failed (its mere end is no failure) or when standard output could
// not be written, each reported on standard error after everything written
// to standard output before it.  A failed write ends the sagitta prompts at
// the next rejection.
int dialogue();

#endif
