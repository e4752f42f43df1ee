# SPDX-License-Identifier: MIT
"""Each model of models.py against the C++ function it stands for
(proofdriver), on seeded random inputs and on the edges where its steps
turn: a change to the C++ that the models do not follow fails here, and
with it the proofs that rest on them.  Usage: models_test.py [DRIVER]."""

import random
import sys

import models
from lib import Concrete, main_driver

CASES = 4000


def twobits(rng, lo, hi):
    return rng.randrange(lo, hi)


def compare(name, cases, got, want):
    bad = [(c, g, w) for c, g, w in zip(cases, got, want) if g != w]
    for c, g, w in bad[:5]:
        print(f"models_test: {name}{c}: the C++ gives {g}, the model {w}")
    print(f"models_test: {name}: {len(cases)} cases, {len(bad)} differ")
    return not bad


def main():
    drv = main_driver()
    rng = random.Random(20270104)
    ctx = Concrete()
    c = drv.consts()
    band, tolm, maxtried, gaps = c["band"], c["tolm"], c["maxtried"], c["gaps"]
    r = models.ranges()
    ok = True

    # decade(): every binade's ends and every threshold and its neighbour.
    low, _, rows = drv.tenpowers()
    at = [row[0] for row in rows]
    dc = models.decadeconsts()
    us = [rng.randrange(1, 0x7FF << 52) for _ in range(CASES)]
    us += [1 << i for i in range(63) if 1 << i < 0x7FF << 52]
    us += [e << 52 for e in range(1, 0x7FF)] + [(e << 52) - 1 for e in range(1, 0x7FF)]
    us += [a for t in at for a in (t - 1, t, t + 1) if 0 < a < 0x7FF << 52]
    got = [int(g[0]) for g in drv.ask("decade", [(u,) for u in us])]
    ok &= compare("decade", us, got, [models.decade(u, at, low, dc) for u in us])

    # round64(): products on each side of every carry to 2^K and its ties.
    ns = [rng.randrange(1 << 64, 1 << 117) for _ in range(CASES)]
    for k in range(65, 118):
        h = 1 << (k - 65)
        ns += [(1 << k) - h + d for d in (-1, 0, 1)] + [(1 << k) - 1, (1 << k) + h]
    ns = [n for n in ns if n < 1 << 128]
    got = [tuple(int(x) for x in g) for g in drv.ask("round64", [(n >> 64, n & (2**64 - 1))
                                                                  for n in ns])]
    # The C++ keeps 64 bits of a carry to 2^64, which the proofs show never comes.
    want = [(w % 2**64, s) for w, s in (models.round64(n) for n in ns)]
    ok &= compare("round64", ns, got, want)

    # The values a = M * 2^-s, with W = floor(a * 10^9) ending in runs of
    # zeros, nines, ones and eights and rests near the band's ends.
    def nearband(s, fixed=None):
        one = 1 << s
        tail = fixed if fixed is not None else rng.choice(
            ["0", "9", "1", "8", "01", "98", "00", "99", "000", "999", "0001", "9998"])
        w = rng.randrange(10**8, 10**12 if s < 50 else 10**9) // 10**len(tail) * 10**len(
            tail) + int(tail)
        rest = rng.choice([band, one - band, 0, one // 2, one - 1]) + rng.randrange(-3 * 10**9,
                                                                                  3 * 10**9)
        m = (w * one + rest) // 10**9
        return m if 1 << 52 <= m < 1 << 53 else rng.randrange(1 << 52, 1 << 53)

    fast = [(rng.randrange(1 << 52, 1 << 53), -rng.randrange(28, 68)) for _ in range(CASES)]
    fast += [(nearband(s), -s) for s in range(r["ninefast"][0], r["ninefast"][1] + 1)
             for _ in range(60)]
    excl = models.ninefastexclusions()
    want = []
    for n, be in fast:
        s = -be
        if s < r["ninefast"][0] or s > r["ninefast"][1]:
            want.append("-")
            continue
        took, digits = models.ninefast(ctx, n, s, band, excl)
        want.append(f"{digits // 10**9}.{digits % 10**9:09d}" if took else "-")
    got = [g[0] for g in drv.ask("ninefast", fast)]
    ok &= compare("ninefast", fast, got, want)

    def counted(res):
        return tuple(int(x) for x in res) if res[0] else (0, 0, 0, 0, 0, 0)

    # What the driver prints of a step's outcome (found, n, digits): the
    # count, the digits known at n decimals, or six zeros where not found.
    def found(res):
        return (1, res[1], 1, res[2], res[1], 0) if res[0] else (0,) * 6

    # A step of the count against its model on cases (M, -s): six zeros
    # where inside(M, s) says the value lies outside the step's domain.
    def step(name, ask, cases, inside, model):
        want = [found(model(m, -e)) if inside(m, -e) else (0,) * 6 for m, e in cases]
        got = [tuple(int(x) for x in g) for g in drv.ask(ask, cases)]
        return compare(name, cases, got, want)

    nine = [(rng.randrange(1 << 52, 1 << 53), -rng.randrange(26, 86)) for _ in range(CASES)]
    nine += [(nearband(s), -s) for s in range(r["nine"][0], r["nine"][1] + 1) for _ in range(60)]
    nine += [(rng.randrange(1, 1 << 52), -40) for _ in range(50)]
    ok &= step("ninedecimals", "nine", nine,
               lambda m, s: r["nine"][0] <= s <= r["nine"][1] and m >= 1 << 52,
               lambda m, s: models.ninedecimals(ctx, m, s, band))

    few = []
    for _ in range(CASES):
        k0 = rng.randrange(0, 20)
        first = rng.randrange(0, k0 + 1)
        width = 10**rng.randrange(0, 20)
        lo = rng.randrange(0, 2**63)
        if rng.random() < 0.5:
            j = rng.randrange(1, 19)
            lo = lo // 10**j * 10**j - rng.randrange(0, 3)
        hi = min(2**64 - 1, lo + rng.randrange(0, width))
        few.append((max(lo, 0), hi, k0, first))
    # Intervals that start just past a multiple of a power of ten and end
    # at or just past the next, where a floor taken for a ceiling shows.
    for j in range(1, 18):
        for c in (10, 11, 19, 20, 99, 100):
            for end in (10**j - 1, 10**j, 10**j + 1, 10**j * 10):
                lo = c * 10**j + 1
                for k0 in (j + 1, j + 2, 9, 19):
                    few.append((lo, min(2**64 - 1, lo + end), k0, 0))
    got = [int(g[0]) for g in drv.ask("fewest", few)]
    ok &= compare("fewest", few, got, [models.fewest(ctx, *f) for f in few])

    wide = [(rng.randrange(1 << 52, 1 << 53), -rng.randrange(-2, 32)) for _ in range(CASES)]
    wide += [(1 << 52, -s) for s in range(0, 31)] + [((1 << 53) - 1, -s) for s in range(0, 31)]
    ok &= step("widedecimals", "wide", wide,
               lambda m, s: r["wide"][0] <= s <= r["wide"][1] and m != 1 << 52,
               lambda m, s: (True, *models.widedecimals(ctx, m, s)))

    mc = models.midconsts()
    mid = [(rng.randrange(1 << 52, 1 << 53), -rng.randrange(29, 33)) for _ in range(CASES)]
    for s in range(29, 33):
        i = tolm >> (82 - s) if s < 82 else 0
        mid += [((1 << 52) + i + d, -s) for d in range(-2, 4)]
        mid += [((1 << 53) - i + d, -s) for d in range(-4, 2)]
    ok &= step("middecimals", "mid", mid, lambda m, s: s in r["mid"],
               lambda m, s: models.middecimals(ctx, m, s, tolm, mc))

    # Short decimals: fractions of up to ten places and whole numbers, of
    # each letter and type, their gaps on each side of the table's rows.
    short = []
    for _ in range(CASES):
        places = rng.randrange(0, 11)
        bitsm = rng.randrange(1, 54)
        m = rng.randrange(1 << (bitsm - 1), 1 << bitsm) | (1 if places else 0)
        single = rng.random() < 0.3
        shift = 52 - m.bit_length() + 1
        e = -places - shift if places else rng.randrange(-shift, 12 - shift)
        short.append((m << shift, e, int(single), rng.choice("fFeEgG")))
    got = [counted(g) for g in drv.ask("short", short)]
    want = [counted([int(x) for x in models.shortfraction(m, e, s, ch, gaps)])
            for m, e, s, ch in short]
    ok &= compare("shortfraction", short, got, want)

    through = []
    for kf in range(0, maxtried + 1):
        for x in range(-12, 21):
            for e10 in (0, 1):
                for _ in range(3):
                    rr = rng.randrange(1, 10**6) * 10**rng.randrange(0, 12)
                    through.append((kf, x, e10, rr))
    got = [tuple(int(x) for x in g) for g in drv.ask("through", through)]
    want = [tuple(int(x) for x in models.throughfixed(*t, maxtried)) for t in through]
    want = [w if w[0] else (0, 0, 0, 0) for w in want]
    ok &= compare("throughfixed", through, got, want)

    sig = [(m, e, rng.randrange(0, 2)) for m, e in nine + wide]
    sig += [(nearband(s, "0" * rng.randrange(1, 9)), -s, rng.randrange(0, 2))
            for s in range(32, 81) for _ in range(20)]
    got = [counted(g) for g in drv.ask("signine", sig)]
    want = [counted([int(x) for x in models.significantnine(ctx, m, e, e10, band, r["nine"],
                                                             maxtried)]) for m, e, e10 in sig]
    ok &= compare("significantnine", sig, got, want)
    got = [counted(g) for g in drv.ask("sigwide", sig)]
    want = [counted([int(x) for x in models.significantwide(ctx, m, e, e10, r["wide"],
                                                             maxtried)]) for m, e, e10 in sig]
    ok &= compare("significantwide", sig, got, want)

    print("models_test: " + ("every model gives its function's results" if ok else "FAILED"))
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
