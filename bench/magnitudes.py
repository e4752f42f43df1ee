#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The display by magnitude: each conversion's time over printf's same work.

    python3 bench/magnitudes.py [--min] [build/bench/magnitude_bench | RESULTS.json]

Given the program (the default), runs it once: twenty short repetitions of
each benchmark, in a random order among all others, so that a slower
stretch of the machine falls on every benchmark alike.  Given a file that
ends in .json, reads the results of such a run instead (--benchmark_format=json
with --benchmark_repetitions; with --benchmark_report_aggregates_only=true
only the medians are there, and --min cannot be used).

Prints a Markdown table with a row per magnitude bucket and a column per
conversion.  Each cell is the median (with --min, the fastest) of the
repetitions' times on the processor for mag/CONV/BUCKET, divided by the
same of printf/CONV/BUCKET: below 1 is faster than printf.  The fastest
repetition is steadier from run to run on a machine whose other load comes
and goes.  The subnormal row holds double subnormals for the double
conversions and float subnormals for "f"; a blank cell is a bucket that
the conversion's type does not have.
"""
import json
import math
import statistics
import subprocess
import sys

args = sys.argv[1:]
fastest = "--min" in args
args = [a for a in args if a != "--min"]
source = args[0] if args else "build/bench/magnitude_bench"
if source.endswith(".json"):
    with open(source) as f:
        text = f.read()
else:
    text = subprocess.run(
        [source, "--benchmark_format=json", "--benchmark_repetitions=20",
         "--benchmark_min_time=0.01", "--benchmark_enable_random_interleaving=true"],
        check=True, capture_output=True, text=True).stdout
# Interleaved, they end in any order: put them in the program's.
results = sorted(json.loads(text)["benchmarks"],
                 key=lambda b: (b["family_index"], b["per_family_instance_index"]))

times = {}    # (side, conv, bucket) -> the repetitions' CPU times
medians = {}  # (side, conv, bucket) -> the program's own median
convs = []    # in the program's order
buckets = set()
for b in results:
    side, conv, bucket = b["run_name"].split("/", 2)
    if b["run_type"] == "iteration":
        times.setdefault((side, conv, bucket), []).append(b["cpu_time"])
    elif b.get("aggregate_name") == "median":
        medians[side, conv, bucket] = b["cpu_time"]
    else:
        continue
    if conv not in convs:
        convs.append(conv)
    buckets.add(bucket)
if fastest and not times:
    sys.exit("magnitudes.py: --min needs every repetition, not the aggregates alone")


def time(key):
    if key not in times:
        return medians.get(key)
    return min(times[key]) if fastest else statistics.median(times[key])


def magnitude(bucket):
    return -math.inf if bucket == "subnormal" else float(bucket)


print("| bucket | " + " | ".join(convs) + " |")
print("|---" * (1 + len(convs)) + "|")
for bucket in sorted(buckets, key=magnitude):
    cells = []
    for conv in convs:
        ours = time(("mag", conv, bucket))
        peer = time(("printf", conv, bucket))
        cells.append(f"{ours / peer:.2f}" if ours and peer else "")
    print(f"| {bucket} | " + " | ".join(cells) + " |")
