#!/usr/bin/python3
"""Shower association from Python: eqconv.associate_showers on arrays of
meteors, beside a plain NumPy implementation of the same method that takes
the meteors one at a time against the whole table.

    PYTHONPATH=build/python /usr/bin/python3 bench/python_showers.py [--size N] [--plain M] [--runs R]

The meteors (N, default 1,000,000) are drawn as eqconv_showers_bench draws
them: half round rows of the GMN table (within 1.5 degrees of solar
longitude and 3 degrees of the radiant, Vg within 15%), half anywhere.  The
plain implementation reads the same table (third_party/) with NumPy and,
for each of the first M meteors (default 20,000: it is slow), masks the
table's rows with the three criteria and takes the smallest score; its
showers are checked against the package's.  Times are the processor time
of this one process (time.process_time: a machine shared with other work
stretches the wall time, not that), medians of R runs (default 3); the
ratio is per meteor.
"""

import argparse
import pathlib
import statistics
import time

import numpy as np

import eqconv

TABLE = pathlib.Path(__file__).resolve().parents[1] / "third_party" / "gmn_shower_table_20230518.txt"


def load_table():
    sol, lon, lat, vg, disp = np.loadtxt(TABLE, comments="#", usecols=(0, 1, 2, 3, 4), unpack=True)
    codes = np.loadtxt(TABLE, comments="#", usecols=(6,), dtype=str)
    return sol, lon, lat, vg, disp, codes


def meteors(table, n, seed=20230518):
    sol, lon, lat, vg, _, _ = table
    rng = np.random.default_rng(seed)
    rows = rng.integers(0, len(sol), n)
    near = rng.random(n) < 0.5
    m_sol = np.where(near, (sol[rows] + rng.uniform(-1.5, 1.5, n)) % 360.0, rng.uniform(0, 360, n))
    m_lon = np.where(near, (lon[rows] + m_sol + rng.uniform(-3, 3, n)) % 360.0, rng.uniform(0, 360, n))
    m_lat = np.where(near, np.clip(lat[rows] + rng.uniform(-3, 3, n), -90, 90), rng.uniform(-90, 90, n))
    m_vg = np.where(near, vg[rows] * (1 + rng.uniform(-0.15, 0.15, n)), rng.uniform(11, 72, n))
    return m_sol, m_lon, m_lat, m_vg


def plain(table, m_sol, m_lon, m_lat, m_vg, w=1.0, f=1.0, p=10.0):
    """The method, one meteor at a time, NumPy over the table's rows."""
    sol, lon, lat, vg, disp, codes = table
    lat_r = np.radians(lat)
    out = []
    for s, l, b, v in zip(m_sol, m_lon, m_lat, m_vg):
        dl = np.abs((s - sol + 180.0) % 360.0 - 180.0)
        dv = 100.0 * np.abs(v - vg) / vg
        sce = np.radians((l - s) % 360.0)
        br = np.radians(b)
        a = np.sin((lat_r - br) / 2) ** 2 + np.cos(br) * np.cos(lat_r) * np.sin((np.radians(lon) - sce) / 2) ** 2
        d = np.degrees(2 * np.arcsin(np.sqrt(np.minimum(a, 1.0))))
        limit = disp * f
        ok = (dl <= w) & (dv <= p) & (d <= limit)
        if not ok.any():
            out.append("")
            continue
        score = np.where(ok, dl / w + d / limit + dv / p, np.inf)
        out.append(codes[int(np.argmin(score))])
    return out


def median_time(run, runs):
    times = []
    for _ in range(runs):
        start = time.process_time()
        result = run()
        times.append(time.process_time() - start)
    return statistics.median(times), result


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--size", type=int, default=1_000_000)
    parser.add_argument("--plain", type=int, default=20_000)
    parser.add_argument("--runs", type=int, default=3)
    args = parser.parse_args()
    table = load_table()
    m = meteors(table, args.size)
    reference = eqconv.ShowerTable()
    t_package, (_, codes) = median_time(lambda: eqconv.associate_showers(*m, reference=reference), args.runs)
    k = min(args.plain, args.size)
    t_plain, plain_codes = median_time(lambda: plain(table, *(a[:k] for a in m)), 1)
    agree = np.mean(np.asarray(plain_codes) == codes[:k])
    per_package = t_package / args.size
    per_plain = t_plain / k
    print(f"meteors: {args.size} (package), {k} (plain NumPy loop); members: {np.mean(codes != ''):.1%}")
    print(f"associate_showers     {t_package:9.3f} cpu s  {args.size / t_package:12.0f} meteors/s")
    print(f"plain NumPy per row   {t_plain:9.3f} cpu s  {k / t_plain:12.0f} meteors/s")
    print(f"ratio: the plain loop takes {per_plain / per_package:.0f} x the package's time per meteor; "
          f"the same shower for {agree:.2%} of them")


if __name__ == "__main__":
    main()
