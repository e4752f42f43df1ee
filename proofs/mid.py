# SPDX-License-Identifier: MIT
"""middecimals() (bitsdec.cpp) against the definition, per s and count k, z3
with M exact.  a = M / 2^s; the doubles within the tolerance of a are
a + i / 2^s, |i| <= I = floor(tolerance * 2^s), and no other, where they
and the next one below lie in a's binade (the domain's margins), since
tolerance * 2^s is not whole (checked); the text of k decimals, R / 10^k
with R printf's rounding of M * 10^k / 2^s, reads back as one of them
exactly where it lies within (I + 1/2) / 2^s of a, 2D < (2I + 1) * 10^k
with D = |M * 10^k - R * 2^s|, and never on that bound (checked).  The
claims, each a query of one text: nine decimals pass on the whole
domain; a count that passes passes with one decimal more (printf's digits
are the nearest); the code's test
of each count is that one, with printf's digits; and its search down from
nine, over every table of verdicts that rises with k (enumerated), gives
the fewest that pass.  The bound's constant c of 2I + c and the domain's
margins are read from the code; one past c on either side is a text told
wrong."""

import itertools
from fractions import Fraction
from functools import partial

import models
from lib import ABS, Symbolic, check, nearest

NAME = "mid"


def claim(s, k, tolm, consts, what):
    import z3  # pylint: disable=import-outside-toplevel
    ctx = Symbolic()
    one = 1 << s
    if what == "mono":
        # A count that passes passes with one decimal more: printf's digits
        # R of y / 2^s lie at least as near as any other C, and 10 R_k is
        # such a C at k + 1 decimals, so D_{k+1} <= 10 D_k.
        y = ctx.var("y", 0, (1 << 53) * 10**10)
        c = ctx.var("C", 0, (1 << 53) * 10**10)
        r = nearest(ctx, y, one)
        bad = ABS(y - r * one) > ABS(y - c * one)
        return check(ctx.facts, bad, f"middecimals s={s} nearest") == "proved"
    lowmargin, highmargin, _ = consts
    within = tolm >> (82 - s)
    m = ctx.var("M", (1 << 52) + within + lowmargin, (1 << 53) - 1 - within - highmargin)
    r = nearest(ctx, m * 10**k, one)
    d = ABS(m * 10**k - r * one)
    passes = 2 * d < (2 * within + 1) * 10**k
    if what == "bound":  # no text lies on the bound
        bad = 2 * d == (2 * within + 1) * 10**k
    elif what == "nine":
        bad = z3.Not(passes)
    else:
        p, rr = models.midtest(ctx, m, s, k, tolm, consts)
        bad = z3.Or(p != passes, z3.And(p, rr != r))
    return check(ctx.facts, bad, f"middecimals s={s} k={k} {what}") == "proved"


def one(args):
    return args, claim(*args)


def jobs(env):
    out = []
    tolm, consts = env["tolm"], env["mid"]
    for s in env["ranges"]["mid"]:
        out.append(partial(one, (s, 9, tolm, consts, "nine")))
        out.append(partial(one, (s, 0, tolm, consts, "mono")))
        for k in range(10):
            out.append(partial(one, (s, k, tolm, consts, "text")))
            out.append(partial(one, (s, k, tolm, consts, "bound")))
            # The bound 2I + c one past each side of the code's.
            for c in (consts[2] - 1, consts[2] + 1):
                out.append(partial(one, (s, k, tolm, consts[:2] + (c,), "text")))
    return out


def search():
    """The search over every rising table of verdicts with nine passing:
    the fewest that pass, and their digits."""
    for first in range(10):
        table = [(k >= first, 100 + k) for k in range(10)]
        ok, n, r = models.midsearch(lambda k, t=table: t[k])
        if not ok or n != first or r != 100 + first:
            return False
    # And a table that falls somewhere is searched no further than its fall.
    for bits in itertools.product((False, True), repeat=9):
        table = list(zip(bits + (True,), range(100, 110)))
        _, n, _ = models.midsearch(lambda k, t=table: t[k])
        if not all(p for p, _ in table[n:]) or (n > 0 and table[n - 1][0]):
            return False
    return True


def exact(s, tolm):
    """tolerance * 2^s is not whole, so I = floor(tolerance * 2^s) bounds
    the doubles within it strictly."""
    t = Fraction(tolm, 2**82) * 2**s
    return t.denominator != 1 and (tolm >> (82 - s)) == t.numerator // t.denominator


def verdict(env, results, report):
    consts = env["mid"]
    lowmargin, highmargin, c = consts
    if lowmargin < 1 or highmargin < 0:
        report.fail("middecimals()'s domain takes a double whose neighbours within the "
                    "tolerance leave a's binade")
    for s in env["ranges"]["mid"]:
        if not exact(s, env["tolm"]):
            report.fail(f"s = {s}: tolerance * 2^s is whole")
    if not search():
        report.fail("the search down from nine does not give the fewest that pass")
    faults = {}
    for (s, k, _, cc, what), proved in results:
        if cc == consts and not proved:
            report.fail(f"s = {s}, k = {k}: {what}")
        if cc != consts and not proved:
            faults.setdefault(cc[2], (s, k))
    report.line(f"middecimals(): s = {list(env['ranges']['mid'])}, nine decimals always pass, "
                "every count and its digits are the definition's, no text on the bound; "
                f"the domain's margins, {lowmargin} and {highmargin}, are those the argument needs")
    for cc in (c - 1, c + 1):
        if cc in faults:
            report.line(f"the bound 2I + {cc} (the code has 2I + {c}) is wrong at "
                        f"s = {faults[cc][0]}, k = {faults[cc][1]}")
        else:
            report.fail(f"the bound 2I + {cc} proves as well as the code's 2I + {c}")
