# SPDX-License-Identifier: MIT
"""fewest() (bitsdec.h) and widedecimals() (bitsdec.cpp), by exact enumeration
and integer facts.

fewest(lo, hi, k0, first), lo <= hi: [lo, hi] holds a multiple of 10^j
exactly where floor(hi / 10^j) >= ceil(lo / 10^j), and its steps keep
those quotients (floor(floor(x / 10) / 10) = floor(x / 100), and so for
ceilings), so what it gives depends only on J, the largest j at which
[lo, hi] holds a multiple of 10^j.  Every k0 <= 9, first and J is run
(lo = hi = 7 * 10^J, and lo = 10^J - 1, hi = 10^J, among others) and
must give max(first, k0 - J).

widedecimals(): the interval of a's rounding, (2M - 1) / 2^(s+1) to
(2M + 1) / 2^(s+1) at k decimals, is symmetric around a * 10^k, so it
holds an integer exactly where it holds the nearest, printf's text of k
decimals, which then lies strictly within half a gap of a: never on it,
as 2^(s+1) R - 2M * 10^k = +-10^k would take 2^(s-k+1) R - 2M 5^k = +-5^k
with k <= s, even against odd (k0 <= s, checked).  Such a text reads back
as a (its neighbours lie 2^-s away on both sides, a not a power of two)
and nothing else lies within the tolerance (2^-s > tolerance, checked in
rationals).  At k0 decimals (10^k0 > 2^s, k0 <= 9, checked) the interval,
wider than one, holds an integer.  With fewest(), the count is the
definition's, and the digits are the text's (the models' test holds the
code to the model)."""

from fractions import Fraction
from functools import partial

import models
from lib import Concrete

NAME = "wide"


def fewestcases():
    ctx = Concrete()
    wrong = []
    for k0 in range(10):
        for first in range(k0 + 1):
            for j in range(k0 + 2):
                # Intervals whose largest power of ten held is 10^j.
                for lo, hi in ((7 * 10**j, 7 * 10**j), (10**j - 1, 10**j), (10**j, 10**j + 1),
                               (3 * 10**j, 3 * 10**j + 10**j // 2), (10**j - 3, 10**j + 2)):
                    big = max(i for i in range(20) if hi // 10**i * 10**i >= lo)
                    if big != j:
                        continue
                    want = max(first, k0 - j)
                    got = models.fewest(ctx, lo, hi, k0, first)
                    if got != want:
                        wrong.append((lo, hi, k0, first, got, want))
    return wrong


def jobs(env):
    return [partial(fewestcases)]


def verdict(env, results, report):
    lo, hi = env["ranges"]["wide"]
    (wrong,) = results
    if wrong:
        report.fail(f"fewest() gives another count: {wrong[:3]}")
    tol = Fraction(env["tolm"], 2**82)
    if not Fraction(1, 2**hi) > tol:
        report.fail(f"2^-{hi} lies within the tolerance: a's neighbours may pass")
    for s in range(lo, hi + 1):
        k0 = models.digits(1 << s)
        if not (10**k0 > 1 << s and k0 <= 9 and k0 <= s):
            report.fail(f"s = {s}: k0 = {k0}")
    report.line("fewest(): every k0 <= 9, first and largest power of ten held; "
                f"widedecimals(): s = {lo}..{hi}")
    lim = max(s for s in range(1, 40) if Fraction(1, 2**s) > tol)
    report.line(f"widedecimals()' s may reach {lim} (the code has {hi}); at {lim + 1}, a's "
                "neighbours lie within the tolerance")
