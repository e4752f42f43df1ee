# SPDX-License-Identifier: MIT
"""The integer steps of the count and the engineering form, each as its
C++ function takes them, in the arithmetic of lib.py: on Python integers
models_test.py holds them to the C++ itself (proofdriver), on z3 integers
the proofs check them against the definition.  The constants come from
the library (the driver, or the source where a literal stands in the
code), never from here."""

import re

from lib import (AND, ITE, NOT, NUM, OR, body, grab, source, upward)


def digits(x):
    return len(str(x))


# ---- Constants that stand as literals in the code ----


def decadeconsts():
    """decade()'s multiplier, shift and bias (eng.cpp)."""
    b = body("valueio/eng.cpp", "inline int decade(")
    (bias,) = grab(r"constexpr int bias = (\d+);", b, "decade()'s bias")
    mul, shift, shift2 = grab(r"\* (\d+) \+ \(bias << (\d+)\)\) >> (\d+)\) - bias", b,
                              "decade()'s estimate")
    assert shift == shift2, "decade(): the bias and the estimate take one shift"
    return mul, shift, bias


def ranges():
    """The binary exponents s = -e that each step takes."""
    digitsh = source("valueio/bitsdec.h")
    nd = body("valueio/bitsdec.cpp", "[[gnu::always_inline]] inline bool ninedecimals(")
    wd = body("valueio/bitsdec.cpp", "bool widedecimals(binary b, int* n, fixedr* got)\n{")
    md = body("valueio/bitsdec.cpp", "bool middecimals(binary b, int* n, fixedr* got)\n{")
    fast = body("valueio/bitsdec.h", "inline std::size_t ninefast(") if digitsh else ""
    r = {}
    r["ninefast"] = grab(r"if \(s < (\d+) \|\| s > (\d+)\) return 0;", fast, "ninefast()'s s")
    r["nine"] = grab(r"if \(s < (\d+) \|\| s > (\d+) \|\| b\.m < two53 / 2\) return false;", nd,
                     "ninedecimals()'s s")
    (apart,) = grab(r"constexpr int apartbits = (\d+);", source("valueio/count.h"), "apartbits")
    (low,) = grab(r"if \(s < (\d+) \|\| s > apartbits \|\| b\.m == two53 / 2\) return false;", wd,
                  "widedecimals()'s s")
    r["wide"] = (low, apart)
    r["mid"] = grab(r"if \(s != (\d+) && s != (\d+)\) return false;", md, "middecimals()'s s")
    return r


def midconsts():
    """middecimals()'s margins: M from 2^52 + I + lowmargin, M + I below
    2^53 - highmargin + 1, and its bound 2I + c."""
    md = body("valueio/bitsdec.cpp", "bool middecimals(binary b, int* n, fixedr* got)\n{")
    found = re.findall(r"if \(b\.m < two53 / 2 \+ within \+ (\d+) \|\| "
                       r"b\.m \+ within(?: \+ (\d+))? >= two53\) return false;", md)
    if len(found) != 1:
        raise SystemExit("proofs: middecimals()'s domain is not where the proofs look for it")
    low, high = int(found[0][0]), int(found[0][1] or 0)
    (c,) = grab(r"bound = 2 \* within \+ (\d+);", md, "middecimals()'s bound")
    return low, high, c


def ninefastexclusions():
    """The values of W % 100 that ninefast() leaves to ninedecimals() beside
    the band."""
    fast = body("valueio/bitsdec.h", "inline std::size_t ninefast(")
    return sorted(int(x) for x in re.findall(r"low == (\d+)", fast))


# ---- The models ----


def decade(u, at, low, consts):
    """decade() of the positive double with bits u; at[i] the threshold
    bits of row low + i."""
    mul, shift, bias = consts
    frac, exp = u & ((1 << 52) - 1), u >> 52
    m, e = (frac, -1074) if exp == 0 else (frac | 1 << 52, exp - 1075)
    k = (((e + m.bit_length() - 1) * mul + (bias << shift)) >> shift) - bias
    return k + (u >= at[k + 1 - low])


def round64(n):
    """round64() of n < 2^128: its 64 bits and the bits dropped."""
    s = max(0, (n >> 64).bit_length())
    if s == 0:
        return n & ((1 << 64) - 1), 0
    whole, rest = n >> s, n & ((1 << s) - 1)
    half = 1 << (s - 1)
    whole += rest > half or (rest == half and whole & 1)
    return whole, s


def ninefast(ctx, n, s, band, exclusions, wr=None):
    """ninefast() of n * 2^-s, s in its range: (taken, R); from W and the
    rest where wr gives them."""
    one = 1 << s
    w, rest = wr or ctx.divmod(n * 10**9, one)
    low = ctx.divmod(w, 100)[1] if exclusions else None
    last = ctx.divmod(w, 10)[1]
    reject = OR(last == 0, last == 9, w >= 1000 * 10**9)
    edge = OR(*[low == x for x in exclusions], ITE(last == 1, rest, one - rest) <= band)
    reject = OR(reject, AND(OR(last == 1, last == 8), edge))
    return NOT(reject), w + upward(ctx, w, rest, one // 2)


def ninedecimals(ctx, m, s, band):
    """ninedecimals() of m * 2^-s, s in its range, m of 53 bits: (ok, n,
    R, W, whether a rest is left)."""
    w, rest = ctx.divmod(m * 10**9, 1 << s)
    return ninedecimals_wr(ctx, w, rest, s, band)


def ninedecimals_wr(ctx, w, rest, s, band):
    """ninedecimals() from W = floor(a * 10^9) and the rest, of 2^s."""
    one = 1 << s
    best, unsure, alive = 0, False, True
    r = w + upward(ctx, w, rest, one // 2)
    for j in range(1, 10):
        p = 10**j
        q, low = ctx.divmod(w, p)
        edge, down = OR(low == 0, low == p - 1), low == 0
        passes = ITE(down, rest + band < one, rest > band)
        near = OR(low == 1, low == p - 2)
        inband = ITE(low == 1, rest, one - rest) <= band
        take = AND(alive, edge, passes)
        best = ITE(take, j, best)
        r = ITE(take, ITE(down, q, q + 1), r)
        unsure = ITE(alive, ITE(edge, NOT(passes), OR(unsure, AND(near, inband))), unsure)
        alive = AND(alive, OR(edge, near))
    return NOT(unsure), 9 - best, r, w, rest != 0


def fewest(ctx, lo, hi, k0, first):
    """fewest() of bitsdec.h."""
    k = k0
    early, earlyk = False, k0
    if k0 - first >= 2:
        one = ctx.divmod(hi, 10)[0] * 10 >= lo
        two = ctx.divmod(hi, 100)[0] * 100 >= lo
        early, earlyk = NOT(two), k0 - NUM(one)
        k -= 2
        hi = ctx.divmod(hi, 100)[0]
        lo = ctx.divmod(lo + 99, 100)[0]
    alive = True
    for kk in range(k, first, -1):
        h10, l10 = ctx.divmod(hi, 10)[0], ctx.divmod(lo + 9, 10)[0]
        go = AND(alive, h10 >= l10)
        hi, lo = ITE(go, h10, hi), ITE(go, l10, lo)
        k = ITE(go, kk - 1, k)
        alive = go
    return ITE(early, earlyk, k)


def widedecimals(ctx, m, s):
    """widedecimals() of m * 2^-s, s in its range, m of 53 bits but 2^52:
    (n, R)."""
    k0 = digits(1 << s)
    unit = 1 << (s + 1)
    lo = ctx.divmod((2 * m - 1) * 10**k0 + unit - 1, unit)[0]
    hi = ctx.divmod((2 * m + 1) * 10**k0, unit)[0]
    k = fewest(ctx, lo, hi, k0, 0)
    r = 0
    for kk in range(k0, -1, -1):
        whole, rest = ctx.divmod(m * 10**kk, 1 << s)
        r = ITE(k == kk, whole + upward(ctx, whole, rest, 1 << (s - 1)), r)
    return k, r


def middomain(m, s, tolm, consts):
    lowmargin, highmargin, _ = consts
    within = tolm >> (82 - s)
    return AND(m >= (1 << 52) + within + lowmargin, m + within + highmargin < 1 << 53)


def midtest(ctx, m, s, k, tolm, consts):
    """middecimals()' test of the text of k decimals: (passes, R)."""
    one = 1 << s
    bound = 2 * (tolm >> (82 - s)) + consts[2]
    whole, rest = ctx.divmod(m * 10**k, one)
    up = upward(ctx, whole, rest, one // 2)
    d = ITE(up == 1, one - rest, rest)
    return 2 * d < bound * 10**k, whole + up


def midsearch(test):
    """middecimals()' search, given the test of each count: (ok, n, R)."""
    p9, r = test(9)
    k, alive = 9, True
    for kk in range(9, 0, -1):
        pk, rk = test(kk - 1)
        go = AND(alive, pk)
        r, k, alive = ITE(go, rk, r), ITE(go, kk - 1, k), go
    return p9, k, r


def middecimals(ctx, m, s, tolm, consts):
    """middecimals() of m * 2^-s, s in its range: (ok, n, R)."""
    p9, k, r = midsearch(lambda kk: midtest(ctx, m, s, kk, tolm, consts))
    return AND(middomain(m, s, tolm, consts), p9), k, r


# ---- The short decimals, and "e" and "g" from "f" (concrete alone) ----


def zeros(x, cap):
    """count.h's zeros(): the trailing decimal zeros of x, at most cap."""
    if x == 0:
        return cap
    n = 0
    while n < cap and x % 10 == 0:
        x //= 10
        n += 1
    return n


def throughfixed(kf, x, e10, r, maxtried):
    """throughfixed(): (ok, k, n, r)."""
    k = kf
    if kf == 0 and x > 0:
        k = -zeros(r, x)
        r //= 10**-k
    p = k + 1 + x
    if p > maxtried + e10:
        return False, 0, 0, 0
    return True, k, (p - 1 if e10 else 0 if p == 1 else p), r


def shortfraction(m, e, single, c, gaps):
    """shortfraction() of m * 2^e > 0: (ok, n, known, R, k, x)."""
    tz = (m & -m).bit_length() - 1
    t, mm = e + tz, m >> tz
    if t >= 0:
        if mm.bit_length() + t > 53:
            return (False,)
        r, places = mm << t, 0
    else:
        if -t > 9 or mm.bit_length() > 43:
            return (False,)
        places, r = -t, mm * 5**-t
    if e + (53 - 24 if single else 0) > gaps[places]:
        return (False,)
    d = digits(r)
    x = d - 1 - places
    if c in "fF":
        return True, places, True, r, places, x
    zs = 0 if places else zeros(r, d - 1)
    p = d - zs
    count = p - 1 if c in "eE" else 0 if p == 1 else p
    if count > 9:
        return True, 10, False, 0, 0, x
    return True, count, True, r // 10**zs, places - zs, x


def significantnine(ctx, m, e, e10, band, srange, maxtried):
    """significantnine(): (ok, n, known, R, k, x)."""
    s = -e
    if s < srange[0] or s > srange[1] or m < 1 << 52:
        return (False,)
    ok, kf, r, w, rest = ninedecimals(ctx, m, s, band)
    if not ok:
        return (False,)
    x = digits(w) - 10
    if kf < -x:
        return (False,)
    took, k, n, rr = throughfixed(kf, x, e10, r, maxtried)
    if took:
        return True, n, True, rr, k, x
    k = maxtried + e10 - x
    j = 9 - k
    if k < kf:
        q, low = divmod(w, 10**j)
        r = q + upward(ctx, q, 2 * low + rest, 10**j)
    return True, maxtried + 1, True, r, k, x


def significantwide(ctx, m, e, e10, srange, maxtried):
    """significantwide(): (ok, n, known, R, k, x)."""
    s = -e
    if s < srange[0] or s > srange[1] or m == 1 << 52:
        return (False,)
    kf, r = widedecimals(ctx, m, s)
    x = digits(m >> s) - 1
    took, k, n, rr = throughfixed(kf, x, e10, r, maxtried)
    if took:
        return True, n, True, rr, k, x
    return True, maxtried + 1, False, 0, 0, x
