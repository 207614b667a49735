#!/usr/bin/python3
"""Turning 1,000,000 orbits from NumPy arrays: eqconv.elements in blocks
(the default) beside exact=True (the C++ library's scalar elements() for
each orbit, bit for bit the program's).

    PYTHONPATH=build/python /usr/bin/python3 bench/python_elements.py [--size N] [--runs R]

Three routes: the dialogue's 1950 -> 2000 (P and Q on the FK4 equator, read
back as the dialogue reads them), J2000 -> a date and B1950 -> a date (the
orbit's pole read back).  The orbits' poles are spread evenly over the
sphere.  Processor time, the median of R runs, the two taking turns, as a
ratio; also the largest difference of the two in any angle (omega and node
modulo 360), which must be at most 1e-11 degree (the script fails
otherwise).
"""

import argparse
import statistics
import sys
import time

import numpy as np

import eqconv


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--size", type=int, default=1_000_000)
    parser.add_argument("--runs", type=int, default=5)
    args = parser.parse_args()
    rng = np.random.default_rng(2000)
    orbits = (rng.uniform(0.0, 360.0, args.size), rng.uniform(0.0, 360.0, args.size),
              np.degrees(np.arccos(rng.uniform(-1.0, 1.0, args.size))))
    print(f"{args.size:,} orbits, processor time, medians of {args.runs} runs taking turns")
    pairs = [("1950", "2000"), ("J2000", "2100-01-01"), ("B1950", "2100-01-01")]
    # Each route once untimed: the first results are written into fresh
    # memory, whose page faults would otherwise fall on the first route.
    results = {}
    for pair in pairs:
        for exact in (False, True):
            results[exact] = eqconv.elements(*orbits, *pair, exact=exact)
    ok = True
    for pair in pairs:
        times = {False: [], True: []}
        for _ in range(args.runs):
            for exact in (False, True):
                start = time.process_time()
                results[exact] = eqconv.elements(*orbits, *pair, exact=exact)
                times[exact].append(time.process_time() - start)
        fast, exact = statistics.median(times[False]), statistics.median(times[True])
        worst = 0.0
        for k, (a, b) in enumerate(zip(results[False], results[True])):
            d = np.abs(a - b)
            worst = max(worst, (np.minimum(d, 360.0 - d) if k < 2 else d).max())
        ok = ok and worst <= 1e-11
        print(f"{pair[0]} -> {pair[1]}: blocks {fast * 1e3:.1f} ms, exact=True {exact * 1e3:.1f} ms, "
              f"ratio {fast / exact:.3f}; largest difference {worst:.3g} deg")
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
