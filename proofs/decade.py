# SPDX-License-Identifier: MIT
"""The engineering form's decimal exponent and first product (eng.cpp),
by exact integer enumeration of the binades and the table's rows (from
the driver; decade()'s constants from its source).

decade(): in every binade of the positive doubles (subnormals by their bit
length), the estimate floor(log2(a) * C / 2^S) names the row of every a
there or the row below it (the table's thresholds rising), so that one
threshold decides, and the row it reads, k + 1, lies in the table.  The
multiplier's range that still proves, and its bias's least value, are
reported; one past either end is a binade told wrong.

The carry (tests/carry_test.cpp's argument, here over every row and every
product length K, as intervals of M): round64() of M * m, m a row's
significand and M a double's of that row, never rounds up to 2^64, which
would take 2^K - 2^(K-65) <= M * m < 2^K."""

from functools import partial

NAME = "decade"


def binades():
    """(floor(log2 a), the least bits, the greatest bits) of each binade."""
    out = [(length - 1 - 1074, 1 << (length - 1), (1 << length) - 1) for length in range(1, 53)]
    out += [(e - 1023, e << 52, ((e + 1) << 52) - 1) for e in range(1, 2047)]
    return out


def wrongbinade(mul, shift, bias, at, low):
    """The first binade whose estimate is neither its values' row nor the
    one below, or whose row lies outside the table; None where none."""
    for lg, first, last in binades():
        num = lg * mul + (bias << shift)
        if num < 0:
            return (lg, "the biased estimate is negative")
        k = (num >> shift) - bias
        i = k - low
        if i < 0 or i + 1 >= len(at):
            return (lg, "the row lies outside the table")
        if at[i] > first:
            return (lg, f"2^{lg} lies below row {k}")
        if i + 2 < len(at) and at[i + 2] <= last:
            return (lg, f"the binade reaches row {k + 2}")
    return None


def multipliers(env):
    mul, shift, bias = env["decade"]
    low, _, rows = env["tenpowers"]
    at = [r[0] for r in rows]
    out = {"rising": all(a < b for a, b in zip(at, at[1:])), "code": wrongbinade(
        mul, shift, bias, at, low)}
    lo = mul
    while lo > 0 and wrongbinade(lo - 1, shift, bias, at, low) is None:
        lo -= 1
    hi = mul
    while wrongbinade(hi + 1, shift, bias, at, low) is None:
        hi += 1
    out["range"] = (lo, hi)
    out["below"] = wrongbinade(lo - 1, shift, bias, at, low)
    out["above"] = wrongbinade(hi + 1, shift, bias, at, low)
    least = min(lg for lg, _, _ in binades())
    out["bias"] = -((least * mul) >> shift)
    out["biasfault"] = wrongbinade(mul, shift, out["bias"] - 1, at, low)
    return out


def carries(rows, low, end=0x7FEFFFFFFFFFFFFF):
    """Every row's nearest approach to a carry, in units of 2^(K-65), and
    the products that reach 2^64 (row, binade, K); the last row ends at
    end."""
    nearest = (float("inf"), None)
    reached = []
    every = binades()
    for i, (at, m, _) in enumerate(rows):
        lo = at
        hi = rows[i + 1][0] - 1 if i + 1 < len(rows) else end
        for lg, first, last in every:
            first, last = max(first, lo), min(last, hi)
            if first > last:
                continue
            mlo = first & ((1 << 52) - 1) | (1 << 52 if first >> 52 else 0)
            mhi = last & ((1 << 52) - 1) | (1 << 52 if last >> 52 else 0)
            for k in range(65, 118):
                top, half = 1 << k, 1 << (k - 65)
                # The M that reach: (top - half) / m <= M <= (top - 1) / m.
                if max(mlo, -(-(top - half) // m)) <= min(mhi, (top - 1) // m):
                    reached.append((low + i, lg, k))
                big = (top - 1) // m
                if mlo <= big <= mhi:
                    units = (top - big * m) / half
                    if units < nearest[0]:
                        nearest = (units, (low + i, lg))
    return reached, nearest


def carry(env):
    low, _, rows = env["tenpowers"]
    reached, nearest = carries(rows, low)
    # A made-up row that reaches, of the one double a = M * 2^-52: 2^65 - 1
    # = 31 * 8191 * 145295143558111, so M = 31 * 145295143558111 times m =
    # 8191 * 2^51 is 2^116 - 2^51, a tie that rounds up.
    tie = 31 * 145295143558111
    bits = 1023 << 52 | (tie & ((1 << 52) - 1))
    planted, _ = carries([(bits, 8191 << 51, 0)], 0, bits)
    missed, _ = carries([(bits, (8191 << 51) - 1, 0)], 0, bits)
    return {"reached": reached, "nearest": nearest, "planted": planted, "missed": missed}


def jobs(env):
    return [partial(multipliers, env), partial(carry, env)]


def verdict(env, results, report):
    mul, shift, bias = env["decade"]
    d, c = results
    if not d["rising"]:
        report.fail("the table's thresholds do not rise")
    if d["code"]:
        report.fail(f"decade() at 2^{d['code'][0]}: {d['code'][1]}")
    lo, hi = d["range"]
    report.line(f"decade(): every binade; the multiplier may be {lo} to {hi} (the code has "
                f"{mul}, of 2^{shift}); {lo - 1} fails at 2^{d['below'][0]} "
                f"({d['below'][1]}), {hi + 1} at 2^{d['above'][0]} ({d['above'][1]})")
    report.line(f"decade(): the bias needs {d['bias']} (the code has {bias}); "
                f"{d['bias'] - 1} fails at 2^{d['biasfault'][0]}")
    if d["bias"] > bias or not d["biasfault"]:
        report.fail("decade()'s bias")
    if c["reached"]:
        report.fail(f"the first product rounds up to 2^64: row, binade, K {c['reached'][:3]}")
    units, (row, lg) = c["nearest"]
    report.line(f"the first product: no row rounds up to 2^64; the nearest comes "
                f"{units:.2f} halves of its last bit away (1 or less would), row {row}, "
                f"binade 2^{lg}")
    if len(c["planted"]) != 1 or c["missed"]:
        report.fail("a made-up row that reaches 2^64 is not found")
    else:
        report.line("a made-up row (8191 * 2^51) whose product reaches 2^64 is found")
