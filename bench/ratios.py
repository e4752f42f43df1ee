#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Runs the display benchmark and shows each median beside snprintf("%.17g").

    python3 bench/ratios.py [build/bench/display_bench]

All figures come from one run of the benchmark program: five repetitions
of each benchmark, in a random order among all others so that a slower
stretch of the machine falls on every benchmark alike, their medians of
the time the process spent on the processor (not the time that passed,
which counts whatever else ran on the core), and each median divided by
that of snprintf17g on the same mix.  The table has a row per benchmark and, per
mix, its ratio and its median in nanoseconds; cf runs on no mix and is set
beside the std mix's snprintf.  Labels that benchmarks report (the locale
of {fmt}'s "{:L}") follow the table.
"""
import json
import subprocess
import sys

MIXES = ("std", "wide")

program = sys.argv[1] if len(sys.argv) > 1 else "build/bench/display_bench"
run = subprocess.run(
    [program, "--benchmark_format=json", "--benchmark_repetitions=5",
     "--benchmark_report_aggregates_only=true", "--benchmark_min_time=0.3",
     "--benchmark_enable_random_interleaving=true"],
    check=True, capture_output=True, text=True)
# Interleaved, they end in any order: put them in the program's.
results = sorted(json.loads(run.stdout)["benchmarks"],
                 key=lambda b: (b["family_index"], b["per_family_instance_index"]))

rows = {}    # row name -> {mix: median ns}, in the program's order
labels = {}  # row name -> label
for b in results:
    if b.get("aggregate_name") != "median":
        continue
    row, _, mix = b["run_name"].rpartition("/")
    if mix not in MIXES:
        row, mix = b["run_name"], "std"
    rows.setdefault(row, {})[mix] = b["cpu_time"]
    if b.get("label"):
        labels[row] = b["label"]

base = rows["snprintf17g"]
head = " | ".join(f"{m}: ratio | {m}: ns" for m in MIXES)
print(f"| benchmark | {head} |")
print("|---" * (1 + 2 * len(MIXES)) + "|")
for row, ns in rows.items():
    cells = " | ".join(
        f"{ns[m] / base[m]:.2f} | {ns[m]:.1f}" if m in ns else " | "
        for m in MIXES)
    print(f"| {row} | {cells} |")
if labels:
    print()
    for row, label in labels.items():
        print(f"{row}: {label}")
