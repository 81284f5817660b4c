#!/usr/bin/env python3
"""Start-up of zot, side by side with /bin/true.

Times whole processes: a headless run from start to the name entry (a key
script of one Space, the title left at once) and `zot --help`, each in turn
with /bin/true (A B A B ...), after warm-up runs, output thrown away. Prints
for each the median wall and CPU time (user + system, from wait4) of both,
and the median of the ratios pair by pair, so that a drift in the machine's
speed during the run does not skew them.

    bench/startup.py [--zot build/zot] [--runs 41]

The goals: a headless run to the name entry within 2.5 times /bin/true, and
--help within 2 times (wall-clock medians). Exit status 0 when both are met,
1 otherwise. Run it on an idle machine: the figures are a few milliseconds.
"""
import argparse
import os
import statistics
import sys
import tempfile
import time

GOALS = {"headless to the name entry": 2.5, "--help": 2.0}


def run_once(argv):
    """Wall and CPU seconds of one whole process, output discarded."""
    devnull = os.open(os.devnull, os.O_RDWR)
    start = time.perf_counter_ns()
    pid = os.posix_spawn(argv[0], argv, os.environ,
                         file_actions=[(os.POSIX_SPAWN_DUP2, devnull, 0),
                                       (os.POSIX_SPAWN_DUP2, devnull, 1),
                                       (os.POSIX_SPAWN_DUP2, devnull, 2)])
    _, status, usage = os.wait4(pid, 0)
    wall = (time.perf_counter_ns() - start) / 1e9
    os.close(devnull)
    if not os.WIFEXITED(status) or os.WEXITSTATUS(status) != 0:
        sys.exit(f"startup.py: {' '.join(argv)} failed ({status})")
    return wall, usage.ru_utime + usage.ru_stime


def side_by_side(a, b, runs, warmup=3):
    for _ in range(warmup):
        run_once(a)
        run_once(b)
    pairs = [(run_once(a), run_once(b)) for _ in range(runs)]
    med = statistics.median
    return {
        "a_wall": med(p[0][0] for p in pairs),
        "b_wall": med(p[1][0] for p in pairs),
        "a_cpu": med(p[0][1] for p in pairs),
        "b_cpu": med(p[1][1] for p in pairs),
        "ratio": med(p[0][0] / p[1][0] for p in pairs),
    }


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--zot", default=os.path.join(here, "..", "build", "zot"))
    parser.add_argument("--runs", type=int, default=41)
    args = parser.parse_args()
    zot = os.path.abspath(args.zot)
    true = "/bin/true"
    with tempfile.TemporaryDirectory() as folder:
        keys = os.path.join(folder, "start.keys")
        with open(keys, "w") as f:
            f.write("Space\n")
        cases = {
            "headless to the name entry": [zot, "--headless", "--keys", keys],
            "--help": [zot, "--help"],
        }
        met = True
        print(f"{'':28} {'zot wall':>9} {'true wall':>10} {'zot cpu':>9} {'true cpu':>9}"
              f" {'ratio':>6} {'goal':>5}")
        for name, argv in cases.items():
            r = side_by_side(argv, [true], args.runs)
            goal = GOALS[name]
            ok = r["ratio"] <= goal
            met = met and ok
            print(f"{name:28} {r['a_wall'] * 1e3:7.2f}ms {r['b_wall'] * 1e3:8.2f}ms"
                  f" {r['a_cpu'] * 1e3:7.2f}ms {r['b_cpu'] * 1e3:7.2f}ms"
                  f" {r['ratio']:5.2f}x {goal:4.1f}x {'met' if ok else 'MISSED'}")
    print(f"(medians of {args.runs} pairs; ratio: zot's wall time over /bin/true's, pair by pair)")
    return 0 if met else 1


if __name__ == "__main__":
    sys.exit(main())
