#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Runs the display benchmark and shows each median beside snprintf("%.17g").

    python3 bench/ratios.py [build/bench/display_bench]

All figures come from one run of the benchmark program: five repetitions
of each benchmark, their medians, and each median divided by that of
snprintf17g.
"""
import json
import subprocess
import sys

program = sys.argv[1] if len(sys.argv) > 1 else "build/bench/display_bench"
run = subprocess.run(
    [program, "--benchmark_format=json", "--benchmark_repetitions=5",
     "--benchmark_report_aggregates_only=true", "--benchmark_min_time=0.3"],
    check=True, capture_output=True, text=True)
medians = {}
for b in json.loads(run.stdout)["benchmarks"]:
    if b.get("aggregate_name") == "median":
        medians[b["run_name"]] = b["real_time"]
base = medians["snprintf17g"]
print(f"| benchmark | median ns | ratio to snprintf(\"%.17g\") |")
print("|---|---|---|")
for name, ns in medians.items():
    print(f"| {name} | {ns:.1f} | {ns / base:.2f} |")
