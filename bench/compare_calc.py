#!/usr/bin/env python3
"""Side-by-side: zot-calc against SymPy and qalc on generated linear equations.

Generates linear equations in x with a fixed seed (integers, decimals,
fractions, mixed numbers, numbers in every form the calculator prints its
results in, parentheses, the unknown on both sides), solves the whole batch
with zot-calc, with SymPy (one Python process) and with qalc (one batch run,
when installed), checks every solution against the exact answer, and prints
the time of each, process start included, and the ratios.

    bench/compare_calc.py [--zot-calc build/zot-calc] [--count 1000] [--seed 1987]

Exit status 0 when every solution agrees, 1 otherwise.
"""
import argparse
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile
import time
from fractions import Fraction
from math import gcd

SYMPY_SOLVER = r'''
import sys
from sympy import Eq, Symbol, solve, sympify
x = Symbol("x")
for line in open(sys.argv[1]):
    left, right = line.strip().split("=")
    sol = solve(Eq(sympify(left, rational=True), sympify(right, rational=True)), x)
    print(sol[0] if len(sol) == 1 else "none")
'''


class Side:
    """A side of an equation: its text as typed and its exact value c*x + k."""

    def __init__(self, text, coef, const):
        self.text, self.coef, self.const = text, Fraction(coef), Fraction(const)


def number(rng, kind):
    """A number as typed, and its exact value."""
    if kind == "int":
        v = rng.randint(1, 40)
        return str(v), Fraction(v)
    if kind == "dec":
        whole, hundredths = rng.randint(0, 12), rng.choice([25, 5, 75, 1, 2, 125, 4])
        text = f"{whole}.{hundredths}"
        return text, Fraction(text)
    if kind == "mixed":
        # As the calculator prints fractions: a whole number, one blank and a
        # proper fraction in lowest terms.
        q = rng.randint(2, 13)
        p = rng.choice([n for n in range(1, q) if gcd(n, q) == 1])
        w = rng.randint(1, 9)
        return f"{w} {p}/{q}", w + Fraction(p, q)
    if kind == "printed":
        # A result as the calculator prints it in decimal mode: three places.
        v = Fraction(rng.randint(1, 9999), 1000)
        return f"{float(v):.3f}".rstrip("0").rstrip("."), v
    p, q = rng.randint(1, 12), rng.randint(2, 13)
    return f"{p}/{q}", Fraction(p, q)


def term(rng, kind, with_x):
    """A signed term: a number, or a coefficient times x."""
    text, value = number(rng, kind)
    if with_x:
        if text == "1" and rng.random() < 0.5:
            return "x", Fraction(1), Fraction(0)
        return text + "x", value, Fraction(0)
    return text, Fraction(0), value


def side(rng, kind):
    """A sum of one to three terms, perhaps with a factor before parentheses."""
    count = rng.randint(1, 3)
    parts, coef, const = [], Fraction(0), Fraction(0)
    for i in range(count):
        text, c, k = term(rng, kind, with_x=rng.random() < 0.5)
        negative = rng.random() < 0.35
        if negative:
            c, k = -c, -k
        if i == 0:
            parts.append(("-" if negative else "") + text)
        else:
            parts.append(("-" if negative else "+") + text)
        coef, const = coef + c, const + k
    text = "".join(parts)
    if count > 1 and rng.random() < 0.4:
        ftext, fval = number(rng, "int" if kind in ("dec", "printed") else kind)
        if "/" in ftext or " " in ftext:
            ftext = "(" + ftext + ")"
        text = f"{ftext}({text})"
        coef, const = coef * fval, const * fval
    return Side(text, coef, const)


def equations(count, seed):
    """count equations with exactly one solution that fit the calculator's
    line of 38 characters."""
    rng = random.Random(seed)
    kinds = ["int", "int", "dec", "frac", "mixed", "printed"]
    out = []
    while len(out) < count:
        kind = kinds[len(out) % len(kinds)]
        left, right = side(rng, kind), side(rng, kind)
        if left.coef == right.coef:
            continue
        if left.coef == 0 and right.coef == 0:
            continue
        text = left.text + "=" + right.text
        if len(text) > 38 or "x" not in text:
            continue
        solution = (right.const - left.const) / (left.coef - right.coef)
        out.append((text, solution))
    return out


def explicit(text):
    """The equation with mixed numbers as sums and every multiplication
    written out, for SymPy and qalc."""
    text = re.sub(r"(?<![/.\d])(\d+) (\d+)/(\d+)", r"(\1+\2/\3)", text)
    return re.sub(r"(?<=[0-9x)])(?=[x(])", "*", text)


def round3(value):
    """The three-place decimal rendering's value: magnitude rounded half up."""
    magnitude = abs(value)
    thousandths = (magnitude * 1000 * 2 + 1) // 2
    return Fraction(int(thousandths), 1000) * (-1 if value < 0 else 1)


def zot_value(line):
    """The value of a zot-calc result line such as x=-2 1/3, x=0.667 or x=5."""
    m = re.fullmatch(r"x=(-?)(?:(\d+) )?(\d+)/(\d+)", line)
    if m:
        sign = -1 if m.group(1) else 1
        whole = int(m.group(2) or 0)
        return sign * (whole + Fraction(int(m.group(3)), int(m.group(4)))), True
    m = re.fullmatch(r"x=(-?\d+(?:\.\d+)?)", line)
    if m:
        return Fraction(m.group(1)), False
    return None, False


def timed(cmd, stdin_path=None):
    start = time.perf_counter()
    with open(stdin_path or os.devnull, "rb") as stdin:
        done = subprocess.run(cmd, stdin=stdin, capture_output=True, text=True)
    return time.perf_counter() - start, done


def best_of(runs, cmd, stdin_path=None):
    best = None
    for _ in range(runs):
        seconds, done = timed(cmd, stdin_path)
        if best is None or seconds < best[0]:
            best = (seconds, done)
    return best


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--zot-calc", default=os.path.join(here, "..", "build", "zot-calc"))
    ap.add_argument("--count", type=int, default=1000)
    ap.add_argument("--seed", type=int, default=1987)
    ap.add_argument("--runs", type=int, default=5, help="timed runs of zot-calc and qalc (best kept)")
    ap.add_argument("--sympy-runs", type=int, default=1)
    args = ap.parse_args()

    batch = equations(args.count, args.seed)
    tmp = tempfile.mkdtemp(prefix="compare_calc.")
    zot_in = os.path.join(tmp, "zot.txt")
    explicit_in = os.path.join(tmp, "explicit.txt")
    qalc_in = os.path.join(tmp, "qalc.txt")
    solver_py = os.path.join(tmp, "sympy_solve.py")
    with open(zot_in, "w") as f:
        f.writelines(text + "\n" for text, _ in batch)
    with open(explicit_in, "w") as f:
        f.writelines(explicit(text) + "\n" for text, _ in batch)
    with open(qalc_in, "w") as f:
        # In a batch, a bare x=... would assign x for the lines after it.
        f.writelines(f"solve({explicit(text)}; x)\n" for text, _ in batch)
    with open(solver_py, "w") as f:
        f.write(SYMPY_SOLVER)

    failures = 0

    def report(name, index, got):
        nonlocal failures
        failures += 1
        if failures <= 20:
            text, want = batch[index]
            print(f"  {name} disagrees on {text!r}: got {got!r}, exact {want}")

    zot_s, done = best_of(args.runs, [args.zot_calc, "--brief"], zot_in)
    lines = done.stdout.splitlines()
    if len(lines) != len(batch):
        print(f"zot-calc gave {len(lines)} lines for {len(batch)} equations (exit {done.returncode})")
        return 1
    for i, ((text, want), line) in enumerate(zip(batch, lines)):
        value, exact = zot_value(line)
        fraction_mode = "/" in text and "." not in text
        if value is None or (value != want if fraction_mode or exact else value != round3(want)):
            report("zot-calc", i, line)
    print(f"zot-calc: {len(batch)} equations in {zot_s * 1000:.1f} ms")

    # Every result read back: "2x=<result>" must give half the printed value.
    printed = [(line, zot_value(line)[0]) for line in lines if zot_value(line)[0] is not None]
    back_in = os.path.join(tmp, "back.txt")
    with open(back_in, "w") as f:
        f.writelines("2x=" + line[2:] + "\n" for line, _ in printed)
    done = subprocess.run([args.zot_calc, "--brief"], stdin=open(back_in), capture_output=True,
                          text=True)
    back = done.stdout.splitlines()
    misread = [(line, got) for (line, value), got in zip(printed, back)
               if zot_value(got)[0] is None or
               (zot_value(got)[0] != value / 2 and round3(value / 2) != zot_value(got)[0])]
    for line, got in misread[:20]:
        print(f"  zot-calc misreads its own {line!r}: 2x={line[2:]} gave {got!r}")
    failures += len(misread) + (len(back) != len(printed))
    print(f"read back: {len(printed)} results typed again, {len(misread)} misread")

    sympy_s, done = best_of(args.sympy_runs, [sys.executable, solver_py, explicit_in])
    lines = done.stdout.splitlines()
    if done.returncode != 0 or len(lines) != len(batch):
        print("SymPy failed:", done.stderr.strip()[-500:])
        return 1
    for i, ((text, want), line) in enumerate(zip(batch, lines)):
        if line == "none" or Fraction(line) != want:
            report("SymPy", i, line)
    print(f"SymPy:    {len(batch)} equations in {sympy_s * 1000:.1f} ms"
          f"  (zot-calc {sympy_s / zot_s:.0f}x faster)")

    qalc = shutil.which("qalc")
    if qalc:
        qalc_s, done = best_of(args.runs, [qalc, "-t", "-s", "fractions on", "-f", qalc_in])
        lines = [l for l in done.stdout.splitlines() if l.strip()]
        if len(lines) != len(batch):
            print(f"qalc gave {len(lines)} lines for {len(batch)} equations")
            failures += 1
        else:
            for i, ((text, want), line) in enumerate(zip(batch, lines)):
                m = re.fullmatch(r"(-?\d+(?:/\d+)?)", line.replace("\u2212", "-").strip())
                if not m or Fraction(m.group(1)) != want:
                    report("qalc", i, line)
        print(f"qalc:     {len(batch)} equations in {qalc_s * 1000:.1f} ms"
              f"  (zot-calc {qalc_s / zot_s:.0f}x faster)")
    else:
        print("qalc: not installed, skipped")

    shutil.rmtree(tmp)
    print("agreement:", "every solution agrees" if failures == 0 else f"{failures} disagreements")
    return 0 if failures == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
