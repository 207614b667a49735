#!/usr/bin/python3
"""Converting the columns of a 1,000,000-row DataFrame with convert_columns,
beside the package's functions on the same arrays.

    PYTHONPATH=build/python /usr/bin/python3 bench/python_columns.py [--size N] [--runs R]

The frame holds a radiant (ra, dec), a solar longitude, an orbit (peri, node,
incl), its perihelion (Pi, b) and a UTC Julian date per row.  Each case is
timed in this one process as the median of R runs, taking turns with the
baseline: precess(exact=True), elements and solar_longitude on the frame's
columns as NumPy arrays between the two fixed epochs J2000 and 2026-12-14
(the engine's work without a frame, without dates).  Cases:

1. J2000 -> 2026-12-14: the same work inside a frame (the perihelion added,
   the frame built);
2. J2000 -> "date", every row its own date (a million transforms built);
3. J2000 -> "date", a thousand dates shared by the rows.

Also printed: the memory convert_columns allocates during one call
(tracemalloc, which sees NumPy's and pandas' arrays), beside the size of the
frame's numbers.
"""

import argparse
import statistics
import sys
import time
import tracemalloc

import numpy as np
import pandas as pd

import eqconv


def baseline(frame):
    eqconv.precess(frame.ra.to_numpy(), frame.dec.to_numpy(), "J2000", "2026-12-14", exact=True)
    eqconv.elements(frame.peri.to_numpy(), frame.node.to_numpy(), frame.incl.to_numpy(), "J2000", "2026-12-14")
    eqconv.solar_longitude(frame.sol.to_numpy(), "J2000", "2026-12-14")


def columns(frame, to, date):
    return eqconv.convert_columns(frame, "J2000", to, radec=("ra", "dec"), sollong="sol",
                                  orbit=("peri", "node", "incl"), perihelion=("Pi", "b"), date=date)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--size", type=int, default=1_000_000)
    parser.add_argument("--runs", type=int, default=5)
    args = parser.parse_args()

    rng = np.random.default_rng(2026)
    n = args.size
    frame = pd.DataFrame({
        "ra": rng.uniform(0.0, 360.0, n), "dec": np.degrees(np.arcsin(rng.uniform(-1.0, 1.0, n))),
        "sol": rng.uniform(0.0, 360.0, n), "peri": rng.uniform(0.0, 360.0, n),
        "node": rng.uniform(0.0, 360.0, n), "incl": rng.uniform(0.0, 180.0, n), "Pi": 0.0, "b": 0.0,
        "jd": 2458000.5 + rng.uniform(0.0, 1000.0, n),
    })
    frame["jd_shared"] = np.floor(frame.jd) + 0.5
    print(f"{n:,} rows, median of {args.runs} runs; eqconv {eqconv.__version__}, pandas {pd.__version__}, "
          f"NumPy {np.__version__}, Python {sys.version.split()[0]}")
    cases = [
        ("J2000 -> 2026-12-14", "2026-12-14", None),
        ("J2000 -> date, each row its own", "date", "jd"),
        ("J2000 -> date, 1000 dates", "date", "jd_shared"),
    ]
    print(f"{'case':34} {'convert_columns':>16} {'functions':>10} {'ratio':>6}")
    for name, to, date in cases:
        mine, theirs = [], []
        for _ in range(args.runs):
            start = time.perf_counter()
            columns(frame, to, date)
            mine.append(time.perf_counter() - start)
            start = time.perf_counter()
            baseline(frame)
            theirs.append(time.perf_counter() - start)
        a, b = statistics.median(mine), statistics.median(theirs)
        print(f"{name:34} {a * 1e3:13.1f} ms {b * 1e3:7.1f} ms {a / b:6.2f}")
    tracemalloc.start()
    columns(frame, "date", "jd")
    peak = tracemalloc.get_traced_memory()[1]
    tracemalloc.stop()
    print(f"allocated during one call: {peak / 1e6:.0f} MB; the frame's numbers: "
          f"{frame.memory_usage(index=False).sum() / 1e6:.0f} MB")


if __name__ == "__main__":
    main()
