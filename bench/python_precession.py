#!/usr/bin/python3
"""Precessing 1,000,000 positions from NumPy arrays: eqconv beside astropy.

    PYTHONPATH=build/python /usr/bin/python3 bench/python_precession.py [--size N] [--runs R]

Two transformations, each timed in this one process as the median of R runs,
eqconv and astropy taking turns, from arrays of degrees to arrays of degrees:

1. Newcomb's precession between two FK4 equinoxes, the transformation the
   time goal is set on:
     astropy  FK4NoETerms(equinox=B1950) -> FK4NoETerms(equinox=B2000)
     eqconv   precess(ra, dec, "1950", "2000")
   The two are different formulations of Newcomb's precession: astropy's
   series in Besselian millennia from 1850 (its _precession_matrix_besselian),
   eqconv's the shortened series of the Explanatory Supplement (1961) in
   tropical centuries from 1900, as the program's dialogue.  They agree to
   a few milliarcseconds on the sky, not to 1e-9 degree; the largest
   separation is printed, not checked.

2. IAU 2006 precession between two Julian equinoxes, the same model in both:
     astropy  FK5(equinox=J2010) -> FK5(equinox=J2050), whose matrix is
              erfa.bp06(J2050).rp @ erfa.bp06(J2010).rp^T (precession_matrix_Capitaine)
     eqconv   precess(ra, dec, "J2010", "J2050"), eraPmat06(J2050) eraPmat06(J2010)^T,
              in which the frame bias cancels: the same matrix.
   The results must agree to 1e-9 degree in each coordinate (alpha modulo
   360); the script fails otherwise.

3. B1950 -> J2000, the FK4 to FK5 transformation, beside a rotation: the
   E-terms removed and one fixed matrix, in the same blocks.

4. With --kernel PATH (build-release/bench/libeqconv_hand_kernel.so, built
   with -DEQCONV_BENCH=ON): precess on each route beside the hand-written
   vector kernel of bench/hand_kernel.hpp (the same libmvec functions, eight
   at a time where the processor has AVX-512; no checks, no read-back rules,
   outputs allocated once), called through ctypes in this process, taking
   turns; processor time, medians, as ratios (goal at most 1.2): precess as it allocates its two results on
   each call, as a NumPy function does, and precess writing into arrays
   given with out=, as the kernel does.

Also printed: the time of eqconv with exact=True (the C++ library's scalar
arithmetic, bit for bit the program's), and the memory each allocates
during one call (tracemalloc, which sees NumPy's arrays): eqconv allocates
its two output arrays and nothing else for float64 input.
"""

import argparse
import ctypes
import statistics
import sys
import time
import tracemalloc

import numpy as np
from astropy import units as u
from astropy.coordinates import FK4NoETerms, FK5
from astropy.time import Time

import eqconv


def astropy_fk4(ra, dec):
    frame = FK4NoETerms(ra=ra * u.deg, dec=dec * u.deg, equinox=Time("B1950"))
    moved = frame.transform_to(FK4NoETerms(equinox=Time("B2000")))
    return moved.ra.deg, moved.dec.deg


def astropy_fk5(ra, dec):
    frame = FK5(ra=ra * u.deg, dec=dec * u.deg, equinox=Time("J2010"))
    moved = frame.transform_to(FK5(equinox=Time("J2050")))
    return moved.ra.deg, moved.dec.deg


def timed(call, runs, other):
    """Medians of `runs` runs of call and other, taking turns."""
    mine, theirs = [], []
    for _ in range(runs):
        start = time.perf_counter()
        result = call()
        mine.append(time.perf_counter() - start)
        start = time.perf_counter()
        reference = other()
        theirs.append(time.perf_counter() - start)
    return statistics.median(mine), statistics.median(theirs), result, reference


def median_time(call, runs):
    times = []
    for _ in range(runs):
        start = time.perf_counter()
        call()
        times.append(time.perf_counter() - start)
    return statistics.median(times)


def allocated(call):
    tracemalloc.start()
    call()
    peak = tracemalloc.get_traced_memory()[1]
    tracemalloc.stop()
    return peak / 1e6


def alpha_difference(a, b):
    d = np.abs(a - b) % 360.0
    return np.minimum(d, 360.0 - d)


def separation_mas(ra1, dec1, ra2, dec2):
    """Angle between the directions, milliarcseconds: atan2(|a x b|, a . b),
    accurate for small angles too."""
    def direction(ra, dec):
        r, d = np.radians(ra), np.radians(dec)
        return np.stack([np.cos(d) * np.cos(r), np.cos(d) * np.sin(r), np.sin(d)])
    a, b = direction(ra1, dec1), direction(ra2, dec2)
    cross = np.linalg.norm(np.cross(a, b, axis=0), axis=0)
    return np.degrees(np.arctan2(cross, np.sum(a * b, axis=0))) * 3.6e6


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--size", type=int, default=1_000_000)
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--kernel", help="build-release/bench/libeqconv_hand_kernel.so, for the ratios to it")
    args = parser.parse_args()

    rng = np.random.default_rng(1950)
    ra = rng.uniform(0.0, 360.0, args.size)
    dec = np.degrees(np.arcsin(rng.uniform(-1.0, 1.0, args.size)))
    print(f"{args.size:,} positions, median of {args.runs} runs; eqconv {eqconv.__version__}, "
          f"NumPy {np.__version__}, astropy {__import__('astropy').__version__}, Python {sys.version.split()[0]}")

    ok = True
    cases = [
        ("Newcomb, 1950 -> 2000 vs FK4NoETerms B1950 -> B2000", ("1950", "2000"), astropy_fk4, None),
        ("IAU 2006, J2010 -> J2050 vs FK5 J2010 -> J2050", ("J2010", "J2050"), astropy_fk5, 1e-9),
    ]
    for title, epochs, theirs, tolerance in cases:
        ours, astropy_time, (r1, d1), (r2, d2) = timed(
            lambda: eqconv.precess(ra, dec, *epochs), args.runs, lambda: theirs(ra, dec))
        exact = median_time(lambda: eqconv.precess(ra, dec, *epochs, exact=True), args.runs)
        print(f"\n{title}")
        print(f"  eqconv   {ours * 1e3:8.1f} ms   ({exact * 1e3:.1f} ms with exact=True)"
              f"   allocated {allocated(lambda: eqconv.precess(ra, dec, *epochs)):6.1f} MB")
        print(f"  astropy  {astropy_time * 1e3:8.1f} ms"
              f"   allocated {allocated(lambda: theirs(ra, dec)):6.1f} MB")
        print(f"  ratio    {ours / astropy_time:8.3f}   (eqconv's time / astropy's; goal at most 0.2)")
        worst_alpha = alpha_difference(r1, r2).max()
        worst_delta = np.abs(d1 - d2).max()
        print(f"  largest difference: alpha {worst_alpha:.3g} deg, delta {worst_delta:.3g} deg, "
              f"on the sky {separation_mas(r1, d1, r2, d2).max():.3g} mas")
        if tolerance is not None:
            agree = worst_alpha <= tolerance and worst_delta <= tolerance
            print(f"  agreement to {tolerance:g} degree: {'yes' if agree else 'NO'}")
            ok = ok and agree

    # The route through the FK4 E-terms: in blocks with one fixed matrix, as
    # fast as a rotation; exact=True is ERFA's eraFk45z for each position.
    fk4 = median_time(lambda: eqconv.precess(ra, dec, "B1950", "J2000"), args.runs)
    fk4_exact = median_time(lambda: eqconv.precess(ra, dec, "B1950", "J2000", exact=True), args.runs)
    rotation = median_time(lambda: eqconv.precess(ra, dec, "J2010", "J2050"), args.runs)
    print("\nFK4 to FK5, B1950 -> J2000 (E-terms removed, one fixed matrix)")
    print(f"  eqconv   {fk4 * 1e3:8.1f} ms   ({fk4_exact * 1e3:.1f} ms with exact=True, eraFk45z each)")
    print(f"  ratio    {fk4 / rotation:8.3f}   (its time / that of J2010 -> J2050, a rotation)")
    if args.kernel:
        kernel_ratios(args.kernel, ra, dec, args.runs)
    return 0 if ok else 1


def kernel_ratios(library, ra, dec, runs):
    """precess beside the hand-written kernel, processor time, per route,
    the three taking turns in this one process."""
    kernel = ctypes.CDLL(library).eqconv_hand_kernel
    pointer = ctypes.POINTER(ctypes.c_double)
    kernel.argtypes = [pointer, ctypes.c_int, pointer, pointer, pointer, pointer, ctypes.c_size_t]
    kernel.restype = ctypes.c_int
    # The kernel's time does not depend on the matrix: the identity.
    matrix = np.eye(3)
    out = (np.empty_like(ra), np.empty_like(dec))
    kernel_out = (np.empty_like(ra), np.empty_like(dec))

    def at(a):
        return a.ctypes.data_as(pointer)

    print(f"\nprecess beside the hand-written vector kernel ({library}), processor time, medians of {runs}")
    for source, target, e_terms in [("1950", "2000", 0), ("J2000", "2100-01-01", 0), ("B1950", "J2000", 1),
                                    ("B1950", "2100-01-01", 1)]:
        plain, fresh, into = [], [], []
        for _ in range(runs):
            start = time.process_time()
            if kernel(at(matrix), e_terms, at(ra), at(dec), at(kernel_out[0]), at(kernel_out[1]), ra.size) != 0:
                print("  no AVX2: no kernel")
                return
            plain.append(time.process_time() - start)
            start = time.process_time()
            eqconv.precess(ra, dec, source, target)
            fresh.append(time.process_time() - start)
            start = time.process_time()
            eqconv.precess(ra, dec, source, target, out=out)
            into.append(time.process_time() - start)
        plain, fresh, into = (statistics.median(t) for t in (plain, fresh, into))
        print(f"  {source:>6} -> {target:<10}  kernel {plain * 1e3:6.1f} ms   precess {fresh * 1e3:6.1f} ms"
              f" (ratio {fresh / plain:4.2f})   with out= {into * 1e3:6.1f} ms (ratio {into / plain:4.2f})")


if __name__ == "__main__":
    sys.exit(main())
