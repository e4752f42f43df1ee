# SPDX-License-Identifier: MIT
"""ninedecimals()' band (bitsdec.cpp), the lemma about the definition that its
steps and ninefast()'s rest on: for a = M / 2^s, M of 53 bits, every s that
either takes, and any text t = N * 10^-9 of a (units of 2^-s * 10^-9, in
which the tolerance is about 2^s and D = |M * 10^9 - N * 2^s|), the text
read back lies within the tolerance of a where D < 2^s - band, and beyond
it where 2^s + band < D <= 3 * 2^s.  Read back, t is the double B nearest
to it: here any double of a binade near a's whose half gap reaches t (which
holds the nearest, ties both ways), and the verdict is |B - a| < tolerance
exactly, as the difference is exact where it nears the tolerance (a >=
2^-28, so B lies within a factor of two of a).  A text farther than 3 * 2^s
fails too: read back it moves by at most 2^-53 of itself (checked here in
rationals).

One z3 query per s and side, at the code's band.  The least band that still
proves, per s: the worst text of a's own binade, built from the lattice of
D (every multiple of 2^9 where s <= 61, so that there it is exact) and
checked in rationals with the correctly rounded read-back, needs it, so
that one less fails with it; z3 proves the lemma at it.  Beyond s = 61
the lattice leaves M to few residues, the witness found is not always
the worst, and the least band there is only bounded: above the witness,
below the code's band."""

from fractions import Fraction
from functools import partial

from lib import check

NAME = "band"


def lemma(s, band, side, tolm):
    import z3  # pylint: disable=import-outside-toplevel
    m, n, q = z3.Ints("M N Q")
    facts = [m >= 2**52, m < 2**53, n >= 0, q >= 2**52, q <= 2**53]
    d = m * 10**9 - n * 2**s
    absd = z3.If(d < 0, -d, d)
    # In units of 2^-(s+85) * 10^-9: a, t, B and the tolerance are integers.
    a, t, tol = m * 10**9 * 2**85, n * 2**(s + 85), tolm * 10**9 * 2**(s + 3)
    alts = []
    for c in range(-3, 2):  # B's binade, from a / 8 to 4a
        b = q * 10**9 * 2**(c + 85)
        half = 2**(c + 84) * 10**9
        near = [t - b <= half, b - t <= half]
        if side == "pass":
            alts.append(z3.And(*near, z3.Or(b - a >= tol, a - b >= tol)))
        else:
            alts.append(z3.And(*near, b - a < tol, a - b < tol))
    facts.append(z3.Or(*alts))
    if side == "pass":
        goal = absd < 2**s - band
    else:
        goal = z3.And(absd > 2**s + band, absd <= 3 * 2**s)
    got = check(facts, goal, f"band s={s} {side}")
    if got == "proved":
        return True
    if got == "unknown":
        return None
    return int(str(got["M"])), int(str(got["N"]))


def nearestdouble(x):
    """The double nearest to the rational x > 0, ties to even."""
    e = x.numerator.bit_length() - x.denominator.bit_length()
    while Fraction(2)**e > x:
        e -= 1
    while Fraction(2)**(e + 1) <= x:
        e += 1
    ulp = Fraction(2)**(e - 52)
    q = x / ulp
    n = q.numerator // q.denominator
    r = q - n
    if r > Fraction(1, 2) or (r == Fraction(1, 2) and n % 2):
        n += 1
    return n * ulp


def witness(s, tolm, side):
    """The worst text found in a's binade: (the band it needs, M, N), checked
    in rationals."""
    tol = Fraction(tolm, 2**82)
    i = (tolm << s) >> 82  # I: the doubles a + i / 2^s, |i| <= I, lie within
    inv = pow(1953125, -1, 2**(s - 9))
    worst = (0, None, None)
    for sign in (1, -1):
        for step in range(4096):
            if side == "pass":  # B = a +- (I + 1) gaps, t as near a as reads back as B
                e = -(-((i + 1) * 10**9 - 5 * 10**8) // 512) * 512 + 512 * step
            else:  # B = a +- I gaps, t as far as reads back as B
                e = ((i * 10**9 + 5 * 10**8) // 512) * 512 - 512 * step
            e *= sign
            m = (-(e // 512) * inv) % 2**(s - 9)
            if m < 2**52:
                m += -(-(2**52 - m) // 2**(s - 9)) * 2**(s - 9)
            if not 2**52 + i + 2 <= m < 2**53 - i - 2:
                continue
            n = (e + m * 10**9) // 2**s
            assert n * 2**s - m * 10**9 == e
            a, t = Fraction(m, 2**s), Fraction(n, 10**9)
            passes = abs(nearestdouble(t) - a) < tol
            if side == "pass" and not passes:
                worst = max(worst, (2**s - abs(e), m, n))
                break
            if side == "fail" and passes:
                worst = max(worst, (abs(e) - 2**s, m, n))
                break
    return worst


def far(s, tolm):
    """A text beyond 3 * 2^s fails: read back it moves by at most 2^-53
    of itself, so |B - a| >= |t - a| (1 - 2^-53) - 2^-53 a, and a < 2^(53-s).
    In rationals."""
    return Fraction(3, 10**9) * (1 - Fraction(1, 2**53)) - Fraction(1, 2**s) > Fraction(
        tolm, 2**82)


def need(s, m, n, tolm, side):
    """The band that the text N * 10^-9 of a = M / 2^s needs, in rationals
    with the correctly rounded read-back; 0 where it needs none."""
    a, t = Fraction(m, 2**s), Fraction(n, 10**9)
    d = abs(m * 10**9 - n * 2**s)
    passes = abs(nearestdouble(t) - a) < Fraction(tolm, 2**82)
    if side == "pass" and not passes:
        return max(0, 2**s - d)
    if side == "fail" and passes and d <= 3 * 2**s:
        return max(0, d - 2**s)
    return 0


def one(args):
    s, band, tolm = args
    out = {"s": s, "far": far(s, tolm), "code": {}, "least": {}}
    for side in ("pass", "fail"):
        least, m, n = witness(s, tolm, side)
        # Below the witness's need the witness itself is told wrong.
        out["code"][side] = band >= least and lemma(s, band, side, tolm) is True
        # Beyond s = 61 a query below the least is a long search for the
        # texts that z3 finds wrong: only the code's band is proved there.
        proves = s <= 61 and lemma(s, least, side, tolm) is True
        out["least"][side] = (least, m, n, proves)
    return out


def srange(env):
    lo = min(env["ranges"]["nine"][0], env["ranges"]["ninefast"][0])
    hi = max(env["ranges"]["nine"][1], env["ranges"]["ninefast"][1])
    return range(lo, hi + 1)


def jobs(env):
    return [partial(one, (s, env["band"], env["tolm"])) for s in srange(env)]


def verdict(env, results, report):
    worst = {"pass": (0, None, None, None), "fail": (0, None, None, None)}
    open_ = {"pass": [], "fail": []}
    for r in results:
        for side in ("pass", "fail"):
            if not r["code"][side]:
                report.fail(f"s = {r['s']}: the band {env['band']} does not hold ({side})")
            least, m, n, proves = r["least"][side]
            if proves:
                worst[side] = max(worst[side], (least, m, n, r["s"]), key=lambda w: w[0])
            elif r["s"] <= 61:
                report.fail(f"s = {r['s']}: the least band found ({side}), {least}, does not "
                            "prove")
            else:
                open_[side].append((r["s"], least))
        if not r["far"]:
            report.fail(f"s = {r['s']}: a text beyond 3 * 2^s may pass")
    for side, what in (("pass", "that a text passes"), ("fail", "that a text fails")):
        least, m, n, s = worst[side]
        if least > 0:
            report.line(f"{what}, the band needs {least} where it is found exactly (the code "
                        f"has {env['band']}); at {least - 1}, M = {m}, N = {n}, s = {s} is "
                        "told wrong")
        else:
            report.line(f"{what}, any band from 0 holds where it is found exactly (the code "
                        f"has {env['band']})")
        if open_[side]:
            report.line(f"{what}: at s = {', '.join(str(s) for s, _ in open_[side])} the least "
                        "is only bounded: it lies from the lattice's witness to the code's "
                        "band, which holds there")
