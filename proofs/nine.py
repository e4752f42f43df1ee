# SPDX-License-Identifier: MIT
"""The steps of ninedecimals() and of ninefast() (models.py) against the
definition, one z3 query per s and count k.  a = M / 2^s, a * 10^9 = W +
rest / 2^s: for every W and rest (every M gives one, so this holds more),
the text of k = 9 - j decimals has the digits R = floor(W / 10^j) or one
more, printf's rounding half to even of a * 10^k, whose rest over
floor(W / 10^j) is (W mod 10^j) * 2^s + rest, and lies D from a.  Where a
step says n decimals, with its digits R, the text of n decimals surely
passes (D < 2^s - band) with those digits, and every text of fewer surely
fails (D > 2^s + band): with the band's lemma (band.py), n is the
definition's count.  The proof holds for every band from 0 below 2^(s-1):
nine decimals are taken to pass; the least band is the lemma's."""

from functools import partial

import models
from lib import ABS, AND, NUM, OR, Symbolic, check

NAME = "nine"


def texts(ctx, w, rest, s):
    """The definition's digits R and distance D of each count's text."""
    one = 1 << s
    r, d = [], []
    for k in range(10):
        j = 9 - k
        q, low = ctx.divmod(w, 10**j)
        over = low * one + rest
        up = OR(2 * over > one * 10**j, AND(2 * over == one * 10**j, ctx.divmod(q, 2)[1] == 1))
        r.append(q + NUM(up))
        d.append(ABS(over - NUM(up) * one * 10**j))
    return r, d


def claim(which, s, k, band, exclusions):
    import z3  # pylint: disable=import-outside-toplevel
    ctx = Symbolic()
    one = 1 << s
    w = ctx.var("W", 0, ((2**53 - 1) * 10**9) >> s)
    ctx.decimal(w)
    rest = ctx.var("rest", 0, one - 1)
    if which == "ninefast":
        took, r = models.ninefast(ctx, 0, s, band, exclusions, wr=(w, rest))
        ok, n = took, 9
    else:
        ok, n, r, _, _ = models.ninedecimals_wr(ctx, w, rest, s, band)
    want, d = texts(ctx, w, rest, s)
    wrong = [d[k] >= one - band, r != want[k]] + [d[i] <= one + band for i in range(k)]
    bad = z3.And(ok, n == k, z3.Or(*wrong))
    return check(ctx.facts, bad, f"{which} s={s} k={k}") == "proved"


def one(args):
    which, s, k, band, exclusions = args
    return (which, s, k, band, tuple(exclusions)), claim(which, s, k, band, exclusions)


def jobs(env):
    band, excl, r = env["band"], env["exclusions"], env["ranges"]
    out = []
    for s in range(r["nine"][0], r["nine"][1] + 1):
        out += [partial(one, ("ninedecimals", s, k, band, excl)) for k in range(10)]
    for s in range(r["ninefast"][0], r["ninefast"][1] + 1):
        out.append(partial(one, ("ninefast", s, 9, band, excl)))
        # Without the exclusions beside the band: does the band alone do?
        out.append(partial(one, ("ninefast", s, 9, band, ())))
    # The greatest band, at the lowest s: nine decimals taken to pass.
    lo = min(r["nine"][0], r["ninefast"][0])
    greatest = (1 << (lo - 1)) - 1
    env["ninegreatest"] = greatest
    out += [partial(one, ("ninedecimals", lo, 9, b, excl)) for b in (greatest, greatest + 1)]
    return out


def verdict(env, results, report):
    got = dict(results)
    band, excl, r = env["band"], tuple(env["exclusions"]), env["ranges"]
    for (which, s, k, b, ex), proved in got.items():
        if b == band and ex == excl and not proved:
            report.fail(f"{which}() at s = {s}, k = {k}: a count or digits not the definition's")
    report.line(f"ninedecimals(): s = {r['nine'][0]}..{r['nine'][1]}, every count and its "
                f"digits; ninefast(): s = {r['ninefast'][0]}..{r['ninefast'][1]}")
    lo = min(r["nine"][0], r["ninefast"][0])
    g = env["ninegreatest"]
    if not got[("ninedecimals", lo, 9, g, excl)] or got[("ninedecimals", lo, 9, g + 1, excl)]:
        report.fail(f"the greatest band is not {g}")
    else:
        report.line(f"the steps hold for a band up to {g} (the code has {band}); at {g + 1}, "
                    f"s = {lo}, nine decimals are taken to pass where a text lies in the band")
    bare = all(p for (w, _, _, _, ex), p in got.items() if w == "ninefast" and ex == ())
    if excl:
        report.line(f"ninefast()'s exclusions of W % 100 in {list(excl)}: " +
                    ("not needed, the band alone holds them" if bare else "needed"))
