#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Times whole piped runs of ungula against a static C program that prints
the same transcript, side by side in one run.

    python3 bench/whole.py [build/ungula [build/bench/transcript [RUNS]]]

Both programs get the same replies on a pipe; the runs alternate, so that
both see the same machine.  Prints each one's median wall time per run and
their ratio.
"""
import statistics
import subprocess
import sys
import time

ungula = sys.argv[1] if len(sys.argv) > 1 else "build/ungula"
transcript = sys.argv[2] if len(sys.argv) > 2 else "build/bench/transcript"
runs = int(sys.argv[3]) if len(sys.argv) > 3 else 500
replies = b"4\n3\n1\n"


def once(program):
    start = time.perf_counter()
    out = subprocess.run([program], input=replies, capture_output=True, check=True).stdout
    return time.perf_counter() - start, out


a, b = once(ungula)[1], once(transcript)[1]
if a != b:
    sys.exit(f"the transcripts differ:\n{a!r}\n{b!r}")
times = {ungula: [], transcript: []}
for _ in range(runs):
    for program in (ungula, transcript):
        times[program].append(once(program)[0])
mu, mt = statistics.median(times[ungula]), statistics.median(times[transcript])
print(f"ungula {mu * 1e6:.0f} us, static C transcript {mt * 1e6:.0f} us per run "
      f"(medians of {runs}); ratio {mu / mt:.2f}")
