# SPDX-License-Identifier: MIT
"""shortfraction()'s table of gaps (bitsdec.cpp, from the driver) and the
counts through "e" and "g" from "f" (throughfixed(), significantnine(),
significantwide()), by exact enumeration.

The gaps: a = M / 2^p, M odd, p <= 9, has the exact text R = M * 5^p with
p decimals, whose last digit is 5: every coarser text lies at least
5 * 10^-p from a (1 for a whole number, whose last digit kept is not 0)
(enumerated: R mod 10^j depends on M mod 2^j alone).  Read back, a text
moves by at most a gap of a's type (two halves: a double's, then a
float's, in a binade at most one above), so no coarser text passes where
5 * 10^-p > 2 * gap + tolerance, which the table, made by the compiler in
doubles, must not overstate: for each p its gap is checked in rationals,
and the least gap that fails is reported beside it.

From "f" to "e" and "g": the text of p significant digits is a rounded at
k = p - 1 - x decimals, so it passes where that text through "f" does: k
>= kf, or, for k < 0 where kf = 0, where R, the digits with no decimals,
ends in -k zeros.  throughfixed() must give the fewest count that passes
for every kf <= 9, exponent x, letter and zeros of R (enumerated), with
the text's digits.  Past the last count, significantnine()'s digits round
W at 10^j from its low digits and whether a rest is left (enumerated)."""

from fractions import Fraction
from functools import partial

import models

NAME = "short"


def gaps(env):
    tol = Fraction(env["tolm"], 2**82)
    out = []
    for p, g in enumerate(env["gaps"]):
        apart = Fraction(1) if p == 0 else Fraction(5, 10**p)
        holds = apart > 2 * Fraction(2)**g + tol
        exact = max(h for h in range(env["lowestgap"], 4) if apart > 2 * Fraction(2)**h + tol)
        out.append((p, g, holds, exact))
    return out


def fives():
    """Every coarser text of a = M / 2^p lies 5 * 10^-p or more away."""
    for p in range(1, 10):
        for j in range(1, p + 1):
            for m in range(1, 2**j, 2):
                low = m * 5**p % 10**j
                if min(low, 10**j - low) < 5:
                    return (p, j, m)
    return None


def through(env):
    maxtried = env["maxtried"]
    wrong = []
    for kf in range(0, maxtried + 1):
        for x in range(-15, 21):
            if kf + 1 + x < 1:  # a just below a power of ten: not taken
                continue
            for e10 in (0, 1):
                for z in range(0, 25):
                    r = 7 * 10**z

                    def passes(k):
                        return k >= kf if k >= 0 else kf == 0 and -k <= z

                    want = None
                    for n in range(maxtried + 1):
                        p = n + 1 if e10 else max(n, 1)
                        if passes(p - 1 - x):
                            want = (True, p - 1 - x, n, r // 10**max(0, x + 1 - p))
                            break
                    got = models.throughfixed(kf, x, e10, r, maxtried)
                    if want is None and got[0] or want is not None and got != want:
                        wrong.append((kf, x, e10, z, got, want))
    return wrong


def pastlast():
    """q + upward(q, 2 low + rest, 10^j) is W + frac rounded at 10^j, half
    to even, for 0 < frac < 1 where a rest is left."""
    from lib import Concrete, upward  # pylint: disable=import-outside-toplevel
    ctx = Concrete()
    for j in range(1, 10):
        p = 10**j
        for low in sorted({0, 1, p // 2 - 1, p // 2, p // 2 + 1, p - 1}):
            for q in (4, 5):
                for frac in (Fraction(0), Fraction(1, 3), Fraction(999, 1000)):
                    got = q + upward(ctx, q, 2 * low + (frac > 0), p)
                    x = Fraction(q * p + low) + frac
                    fl = x.numerator // x.denominator // p
                    rest = x / p - fl
                    want = fl + (rest > Fraction(1, 2) or rest == Fraction(1, 2) and fl % 2)
                    if got != want:
                        return (j, low, q, frac)
    return None


def jobs(env):
    return [partial(gaps, env), partial(fives), partial(through, env), partial(pastlast)]


def verdict(env, results, report):
    table, five, wrong, past = results
    for p, g, holds, exact in table:
        if not holds:
            report.fail(f"{p} places: the gap 2^{g} lets a coarser text pass")
    report.line("shortfraction()'s gaps by places, the table's and the greatest that holds: " +
                ", ".join(f"{g}/{e}" for _, g, _, e in table) +
                "; one past the greatest lets a coarser text read back within the tolerance")
    if five:
        report.fail(f"a coarser text of a short fraction lies nearer: {five}")
    if wrong:
        report.fail(f"throughfixed() gives another count: {wrong[:3]}")
    if past:
        report.fail(f"significantnine()'s digits past the last count: {past}")
    report.line("throughfixed(): every kf, x, letter and zeros; the digits past the last count")
