#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Times whole piped runs of ungula against a C program that prints the
same transcript, side by side in one run: the program as built by default
against the dynamically linked C program and, given one, a fully static
ungula (-DUNGULA_STATIC=ON) against the static C program.

    python3 bench/whole.py [--runs N] [--static build-static/ungula] [--also UNGULA]...

Each program runs from a copy in one scratch directory, all written the
same way: here a program's file as the linker left it started about a
tenth slower than a copy of the same bytes.  Every program gets the same
replies on a pipe, its output read from a pipe until it closes, and each
output must be the same bytes as every other's, with exit status 0.  The
runs alternate, in an order reversed every other round, so that all see
the same machine.  Prints each one's median wall time per run and the
ratio of each ungula to its C program.
"""
import argparse
import os
import shutil
import statistics
import sys
import tempfile
import time

parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
parser.add_argument("--ungula", default="build/ungula")
parser.add_argument("--transcript", default="build/bench/transcript")
parser.add_argument("--static", help="a fully static ungula, timed against --static-transcript")
parser.add_argument("--static-transcript", default="build/bench/transcript_static")
parser.add_argument("--also", action="append", default=[], metavar="UNGULA",
                    help="another build of ungula, such as build-shared/ungula, timed against "
                    "--transcript too")
parser.add_argument("--runs", type=int, default=500)
parser.add_argument("--replies", default="4\n3\n5\n1\n",
                    help="the lines piped in (default: a sagitta rejected, then one that fits)")
args = parser.parse_args()
replies = args.replies.encode()


def once(program):
    """One run: seconds from the start to the exit, the output, the status."""
    inr, inw = os.pipe()
    outr, outw = os.pipe()
    os.write(inw, replies)  # the pipe holds them all before the start
    os.close(inw)
    actions = [(os.POSIX_SPAWN_DUP2, inr, 0), (os.POSIX_SPAWN_DUP2, outw, 1)]
    start = time.perf_counter()
    pid = os.posix_spawn(program, [program], os.environ, file_actions=actions)
    os.close(inr)
    os.close(outw)
    chunks = []
    while chunk := os.read(outr, 65536):
        chunks.append(chunk)
    _, status = os.waitpid(pid, 0)
    took = time.perf_counter() - start
    os.close(outr)
    return took, b"".join(chunks), os.waitstatus_to_exitcode(status)


pairs = [(args.ungula, args.transcript, "dynamic")]
pairs += [(also, args.transcript, "also") for also in args.also]
if args.static:
    pairs.append((args.static, args.static_transcript, "static"))
programs = list(dict.fromkeys(p for pair in pairs for p in pair[:2]))
scratch = tempfile.TemporaryDirectory()
copy = {p: shutil.copy(p, os.path.join(scratch.name, f"{i}-{os.path.basename(p)}"))
        for i, p in enumerate(programs)}
want = once(copy[programs[0]])[1]


def timed(program):
    took, out, code = once(copy[program])
    if code != 0 or out != want:
        sys.exit(f"{program} exited with {code} and printed:\n{out!r}\nnot:\n{want!r}")
    return took


times = {p: [] for p in programs}
for p in programs:
    timed(p)  # each program's pages in the cache before the first timed run
for i in range(args.runs):
    for p in programs if i % 2 == 0 else reversed(programs):
        times[p].append(timed(p))
median = {p: statistics.median(t) for p, t in times.items()}
print(f"{len(want)} bytes of transcript, the same from all; medians of {args.runs} "
      "alternating runs")
for ungula, transcript, kind in pairs:
    mu, mt = median[ungula], median[transcript]
    print(f"{kind}: {ungula} {mu * 1e6:.0f} us, C {transcript} {mt * 1e6:.0f} us; "
          f"ratio {mu / mt:.2f}")
