#!/usr/bin/env python3
"""Reference volumes for ungvol_test.cpp, from the closed form at 1500
decimal digits with mpmath: enough that the cancelling numerator keeps
hundreds of exact digits even at s/r = 1e-300.

    python3 tests/ungvol_reference.py

prints one table row per case: height, sagitta, radius, exact volume
rounded to the nearest double."""
from mpmath import mp, mpf, acos, sin, cos

mp.dps = 1500

# (height, sagitta, radius), each a double written exactly as it is parsed
CASES = [
    ("10", "1", "1"),          # all defaults: s = r
    ("10", "2", "1"),          # s = 2r, half the cylinder
    ("10", "1.5", "1"),
    ("10", "0.5", "1"),
    ("3", "1", "2"),           # half-angle pi/3
    ("5", "5", "5"),
    ("1000", "1000", "1000"),
    ("1", "1", "1000000"),     # s/r = 1e-6
    ("1", "0.000001", "1000000"),
    ("7", "0.1", "1"),         # the seam
    ("7", "0.09999999999999999", "1"),
    ("7", "0.05", "1"),
    ("2.5", "0.01", "1"),
    ("2.5", "1e-4", "1"),
    ("2.5", "1e-8", "1"),
    ("2.5", "1e-12", "1"),
    ("3", "5.5e-17", "1"),     # where 1 - cos a first rounds to 0
    ("3", "1e-20", "1"),
    ("1e10", "1e-50", "1e10"),
    ("1e100", "1e-100", "1"),
    ("1e200", "1e-200", "1e50"),
    ("1e300", "1e-300", "1e100"),
    ("1e300", "5e-324", "1"),  # the smallest positive double
    ("1e-300", "1e155", "1e155"),
    ("1e-300", "2e300", "1e300"),
    ("1e-100", "1.5e150", "1e150"),
]


def volume(h, s, r):
    h, s, r = mpf(h), mpf(s), mpf(r)
    a = acos((r - s) / r)
    return h * r * r * (3 * sin(a) - 3 * a * cos(a) - sin(a) ** 3) / (3 * (1 - cos(a)))


for h, s, r in CASES:
    # mpf(float(x)) is the double that the program reads for x
    v = volume(float(h), float(s), float(r))
    print('    {%s, %s, %s, %r},' % (h, s, r, float(v)))
