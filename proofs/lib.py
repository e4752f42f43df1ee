# SPDX-License-Identifier: MIT
"""What the proofs share: the driver, the library's constants, and the
arithmetic in which each model of a step is written once and run two ways,
on Python integers (held to the C++ by models_test.py) and on z3 integers
(the proofs).  z3 is imported only where a proof runs, so the models' test
needs none."""

import os
import re
import subprocess
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def source(path):
    with open(os.path.join(ROOT, path), encoding="utf-8") as f:
        return f.read()


def body(path, head):
    """The text of the function or block in path that starts with head,
    up to its closing brace at the head's indentation."""
    text = source(path)
    at = text.find(head)
    if at < 0:
        raise SystemExit(f"proofs: {path} has no {head!r}")
    start = text.rfind("\n", 0, at) + 1
    indent = at - start
    end = text.find("\n" + " " * indent + "}", at)
    return text[at:end]


def grab(pattern, text, what):
    """The integers that pattern's groups match in text, exactly once."""
    found = re.findall(pattern, text)
    if len(found) != 1:
        raise SystemExit(f"proofs: {what}: {len(found)} matches of {pattern!r}")
    one = found[0] if isinstance(found[0], tuple) else (found[0],)
    return tuple(int(x, 0) for x in one)


class Driver:
    """proofdriver, given as the first argument or $PROOFDRIVER."""

    def __init__(self, path=None):
        self.path = path or os.environ.get("PROOFDRIVER") or os.path.join(
            ROOT, "build-proofs", "proofs", "proofdriver")

    def run(self, lines):
        out = subprocess.run([self.path], input="\n".join(lines) + "\n", capture_output=True,
                             text=True, check=True).stdout
        return out.splitlines()

    def ask(self, cmd, cases):
        """The answer to cmd of each case (a tuple), as lists of words."""
        got = self.run([cmd + " " + " ".join(str(int(x)) if not isinstance(x, str) else x
                                             for x in case) for case in cases])
        assert len(got) == len(cases), (cmd, len(got), len(cases))
        return [g.split() for g in got]

    def consts(self):
        words = self.run(["consts"])[0].split()
        c = {}
        i = 0
        while i < len(words):
            if words[i] == "gaps":
                c["gaps"] = [int(x) for x in words[i + 1:]]
                break
            c[words[i]] = int(words[i + 1])
            i += 2
        return c

    def tenpowers(self):
        lines = self.run(["tenpowers"])
        low, high = (int(x) for x in lines[0].split())
        rows = [tuple(int(x) for x in ln.split()) for ln in lines[1:]]
        assert len(rows) == high - low + 1
        return low, high, rows


# ---- The arithmetic of the models ----
#
# A model is written with these alone where a value may be symbolic: Python's
# operators for sums, products by constants and comparisons, and the helpers
# below for division by a constant, choices and logic.


def symbolic(x):
    return not isinstance(x, (int, bool))


class Concrete:
    """Python integers: the models' test."""

    def divmod(self, x, c):
        return divmod(x, c)


class Symbolic:
    """z3 integers: each division by a constant adds its quotient and rest
    with their defining constraints."""

    logic = "QF_LIA"

    def __init__(self):
        import z3  # pylint: disable=import-outside-toplevel
        self.z3 = z3
        self.facts = []
        self.digitsof = {}
        self.quotients = {}
        LITERAL[0] = None

    def var(self, name, lo, hi):
        v = self.z3.Int(name)
        self.facts += [v >= lo, v <= hi]
        return v

    def decimal(self, x, places=19):
        """Declares x >= 0 an integer of decimal digits, so that its
        divisions by powers of ten are sums of its digits: linear, with
        no lattice for the solver to search."""
        z3 = self.z3
        d = [z3.FreshInt("d") for _ in range(places)]
        top = z3.FreshInt("top")
        self.facts += [v >= 0 for v in d] + [v <= 9 for v in d] + [top >= 0]
        self.facts.append(x == sum(v * 10**i for i, v in enumerate(d)) + top * 10**places)
        self.digitsof[x.get_id()] = (d, top)

    def divmod(self, x, c):
        if not symbolic(x):
            return divmod(x, c)
        z3 = self.z3
        if x.get_id() in self.digitsof and c == 10**(len(str(c)) - 1):
            d, top = self.digitsof[x.get_id()]
            j = len(str(c)) - 1
            low = sum(v * 10**i for i, v in enumerate(d[:j]))
            q = sum(v * 10**i for i, v in enumerate(d[j:])) + top * 10**(len(d) - j)
            return q, low
        # One quotient and rest for one division, wherever it is asked for:
        # the model and the definition then share them.
        key = (x.get_id(), c)
        if key not in self.quotients:
            q, r = z3.FreshInt("q"), z3.FreshInt("r")
            self.facts += [x == q * c + r, r >= 0, r < c]
            self.quotients[key] = (q, r)
        return self.quotients[key]


class Bits:
    """z3 bit-vectors of 128 bits standing for integers of fewer than 127
    bits, so that the signed comparisons of z3's operators are the
    integers' own: divisions by powers of two are shifts and masks, which
    the bit-level solver takes at once where integer arithmetic searches a
    lattice."""

    width = 128
    logic = "QF_BV"

    def __init__(self):
        import z3  # pylint: disable=import-outside-toplevel
        self.z3 = z3
        self.facts = []
        LITERAL[0] = lambda v: z3.BitVecVal(v, self.width)

    def var(self, name, lo, hi):
        v = self.z3.BitVec(name, self.width)
        self.facts += [v >= lo, v <= hi]
        return v

    def divmod(self, x, c):
        if not symbolic(x):
            return divmod(x, c)
        if c & (c - 1) == 0:
            return x >> (c.bit_length() - 1), x & (c - 1)
        return self.z3.UDiv(x, c), self.z3.URem(x, c)


# How a constant enters a choice: as the sort of the context last made.
LITERAL = [None]


def ITE(c, a, b):
    if not symbolic(c):
        return a if c else b
    import z3  # pylint: disable=import-outside-toplevel
    if not symbolic(a) and not symbolic(b) and not isinstance(a, bool) and LITERAL[0]:
        a, b = LITERAL[0](a), LITERAL[0](b)
    return z3.If(c, a, b)


def AND(*xs):
    if any(not symbolic(x) and not x for x in xs):
        return False
    rest = [x for x in xs if symbolic(x)]
    if not rest:
        return True
    import z3  # pylint: disable=import-outside-toplevel
    return z3.And(*rest) if len(rest) > 1 else rest[0]


def OR(*xs):
    if not any(symbolic(x) for x in xs):
        return any(xs)
    if any(not symbolic(x) and x for x in xs):
        return True
    import z3  # pylint: disable=import-outside-toplevel
    return z3.Or(*[x for x in xs if symbolic(x)])


def NOT(x):
    if not symbolic(x):
        return not x
    import z3  # pylint: disable=import-outside-toplevel
    return z3.Not(x)


def NUM(c):
    """A condition as 0 or 1."""
    return ITE(c, 1, 0)


def ABS(x):
    return ITE(x < 0, -x, x)


def upward(ctx, whole, rest, half):
    """rounding.h's upward(): 1 where whole + rest / (2 half) rounds up,
    half to even."""
    return NUM(OR(rest > half, AND(rest == half, ctx.divmod(whole, 2)[1] == 1)))


def nearest(ctx, x, c):
    """x / c rounded half to even: printf's digits of an exact quotient."""
    q, r = ctx.divmod(x, c)
    return q + NUM(OR(2 * r > c, AND(2 * r == c, ctx.divmod(q, 2)[1] == 1)))


# ---- Running the queries ----

TIMEOUT_MS = int(os.environ.get("PROOFS_TIMEOUT_MS", "60000"))
RETRIES = 3


def check(facts, goal_negated, name, logic="QF_LIA"):
    """Whether no case satisfies facts and goal_negated: 'proved', or a
    counterexample's model as a dict, retried with other seeds and more
    time where z3 gives up in the time allowed; 'unknown' (which fails
    the proof) where it gives up every time."""
    import z3  # pylint: disable=import-outside-toplevel
    for attempt in range(RETRIES):
        s = z3.SolverFor(logic)
        s.set("timeout", TIMEOUT_MS * (attempt + 1))
        s.set("random_seed", attempt)
        s.add(*facts)
        s.add(goal_negated)
        r = s.check()
        if r == z3.unsat:
            return "proved"
        if r == z3.sat:
            m = s.model()
            return {str(d): m[d] for d in m.decls() if not str(d).startswith(("q!", "r!"))}
    print(f"proofs: {name}: z3 gave up {RETRIES} times", flush=True)
    return "unknown"


class Report:
    def __init__(self, name):
        self.name = name
        self.start = time.time()
        self.failed = False

    def line(self, text):
        print(f"{self.name}: {text}", flush=True)

    def fail(self, text):
        self.failed = True
        self.line("FAILED: " + text)

    def done(self):
        self.line(f"{'FAILED' if self.failed else 'proved'} in {time.time() - self.start:.1f} s")
        return 1 if self.failed else 0


def pool_map(fn, items, jobs=None):
    """fn over items in jobs processes ($PROOFS_JOBS, else the cores)."""
    jobs = jobs or int(os.environ.get("PROOFS_JOBS", "0")) or os.cpu_count() or 1
    if jobs == 1 or len(items) == 1:
        return [fn(x) for x in items]
    import multiprocessing  # pylint: disable=import-outside-toplevel
    with multiprocessing.Pool(min(jobs, len(items))) as p:
        return p.map(fn, items, chunksize=1)


def main_driver():
    return Driver(sys.argv[1] if len(sys.argv) > 1 else None)
