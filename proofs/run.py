# SPDX-License-Identifier: MIT
"""Runs every proof: run.py [DRIVER].  Each module's queries go to a pool of
processes ($PROOFS_JOBS, else one a core); each reports its result, the
least or greatest value of its bound that still proves beside the code's,
and the fault just past that limit that it finds."""

import os
import sys
import time

import band
import decade
import lib
import mid
import models
import nine
import short
import wide

MODULES = [band, nine, mid, wide, decade, short]


def main():
    start = time.time()
    drv = lib.main_driver()
    c = drv.consts()
    env = {"band": c["band"], "tolm": c["tolm"], "maxtried": c["maxtried"], "gaps": c["gaps"],
           "lowestgap": c["lowestgap"], "ranges": models.ranges(),
           "exclusions": models.ninefastexclusions(), "mid": models.midconsts(),
           "decade": models.decadeconsts(), "tenpowers": drv.tenpowers()}
    names = [m.NAME for m in MODULES]
    if len(sys.argv) > 2:
        names = sys.argv[2].split(",")
    chosen = [m for m in MODULES if m.NAME in names]
    for m in chosen:
        if hasattr(m, "prepare"):
            m.prepare(env)
    work = [(m.NAME, j) for m in chosen for j in m.jobs(env)]
    results = lib.pool_map(call, work)
    failed = 0
    for m in chosen:
        report = lib.Report(m.NAME)
        m.verdict(env, [r for (n, _), r in zip(work, results) if n == m.NAME], report)
        failed += report.failed
        report.line("FAILED" if report.failed else "proved")
    print(f"proofs: {len(work)} queries in {time.time() - start:.1f} s, "
          f"{'all proved' if not failed else f'{failed} failed'}")
    return 1 if failed else 0


def call(item):
    start = time.time()
    out = item[1]()
    took = time.time() - start
    if took > SLOW:
        print(f"proofs: {item[0]} {getattr(item[1], 'args', '')}: {took:.1f} s", flush=True)
    return out


SLOW = float(os.environ.get("PROOFS_SLOW", "5"))


if __name__ == "__main__":
    sys.exit(main())
