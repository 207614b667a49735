"""The package and the command line give the same numbers for the same
values and epochs: the command line prints 12 decimals of a degree, rounded
half away from zero, so the two agree to 5e-13 degree plus the rounding of
the printed decimal; alpha is compared modulo 360 (the command line writes
360 as 0)."""

import numpy as np
import pytest

import eqconv

PAIRS = [("1950", "2000"), ("2000", "1950"), ("1987.25", "2026"), ("B1950", "J2000"), ("J2000", "B1950"),
         ("J2000", "2026-12-14"), ("B1950", "3000-01-01")]
ELEMENT_PAIRS = [("1950", "2000"), ("2000", "1950"), ("B1950", "J2000"), ("J2000", "1000-01-01")]
TOLERANCE = 6e-13

RNG = np.random.default_rng(14)
RA = np.concatenate([[0.0, 359.9999, 123.4, 0.0, 180.0], RNG.uniform(0.0, 360.0, 40)])
DEC = np.concatenate([[0.0, 1.0, 12.3, 90.0, -90.0], np.degrees(np.arcsin(RNG.uniform(-1.0, 1.0, 40)))])


def table(*columns):
    return "".join(" ".join(repr(float(v)) for v in row) + "\n" for row in zip(*columns))


def parsed(text):
    return np.array([[float(x) for x in line.split()] for line in text.splitlines()])


def circle_difference(a, b):
    d = np.abs(np.asarray(a) - np.asarray(b)) % 360.0
    return np.minimum(d, 360.0 - d)


@pytest.mark.parametrize("pair", PAIRS, ids="->".join)
def test_precess_equals_radec(command_line, pair):
    out = parsed(command_line(["radec", "--from", pair[0], "--to", pair[1], "--digits", "12"], table(RA, DEC)))
    ra, dec = eqconv.precess(RA, DEC, *pair, exact=True)
    assert circle_difference(ra, out[:, 0]).max() <= TOLERANCE
    assert np.abs(dec - out[:, 1]).max() <= TOLERANCE


@pytest.mark.parametrize("pair", ELEMENT_PAIRS, ids="->".join)
def test_elements_and_solar_longitude_equal_the_command_line(command_line, pair):
    omega = RNG.uniform(0.0, 360.0, 30)
    node = RNG.uniform(0.0, 360.0, 30)
    incl = np.concatenate([[0.0, 0.001, 90.0, 179.999, 180.0], RNG.uniform(0.0, 180.0, 25)])
    args = ["--from", pair[0], "--to", pair[1], "--digits", "12"]
    out = parsed(command_line(["elements", *args], table(omega, node, incl)))
    w, n, i = eqconv.elements(omega, node, incl, *pair)
    assert np.abs(i - out[:, 2]).max() <= TOLERANCE
    # Where i is 0 or 180 omega and Omega are each ill-defined: their sum or
    # difference is what both must keep.
    ordinary = (i > 1e-6) & (i < 180.0 - 1e-6)
    assert circle_difference(w, out[:, 0])[ordinary].max() <= TOLERANCE
    assert circle_difference(n, out[:, 1])[ordinary].max() <= TOLERANCE

    out = parsed(command_line(["sollong", *args], table(node)))
    assert circle_difference(eqconv.solar_longitude(node, *pair), out[:, 0]).max() <= TOLERANCE
