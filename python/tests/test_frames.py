"""precess, elements and solar_longitude: against the C++ library (bit for
bit with exact=True, within 1e-11 degree by default), against ERFA called
directly (pyerfa, the B1950, J2000 and date paths, 1e-9 degree) and against
the program's dialogue (the plain years, as it prints them)."""

import erfa
import numpy as np
import pytest

import eqconv
from conftest import same_bits

RNG = np.random.default_rng(20261214)

# Poles, alpha at both ends of its range, a hair from a pole, ordinary
# places; then positions spread over the sphere.
POSITIONS = np.array(
    [(0.0, 0.0), (359.9, 0.0), (360.0, 12.0), (1e-9, -1e-9), (90.0, 89.9), (123.4, 90.0), (0.0, -90.0),
     (180.0, 89.99999), (271.3, -89.9999), (45.0, 45.0), (200.5, -45.25), (192.4, 14.8)]
    + list(zip(RNG.uniform(0.0, 360.0, 200), np.degrees(np.arcsin(RNG.uniform(-1.0, 1.0, 200)))))
)

# Every route: plain years (Newcomb), B1950 <-> J2000 (FK4 to FK5), J2000 and
# dates (IAU 2006), B1950 <-> dates (both), equal epochs.
POSITION_PAIRS = [
    ("1950", "2000"), ("2000", "1950"), ("1900", "2100"), ("1987.25", "2026"), ("1950", "1950"),
    ("-500.5", "2000"), ("B1950", "J2000"), ("J2000", "B1950"), ("J2000", "2026-12-14"),
    ("2026-12-14T06:30", "J2000"), ("J1900", "J2100"), ("B1950", "JD2461023.5"), ("J2030.5", "B1950"),
    ("J2000", "J2000"),
]


def alpha_difference(a, b):
    """|a - b| of right ascensions, degrees, taken modulo 360."""
    d = np.abs(np.asarray(a) - np.asarray(b)) % 360.0
    return np.minimum(d, 360.0 - d)


def library_positions(library, pair, positions):
    return library([("radec", *pair, ra, dec) for ra, dec in positions])


@pytest.mark.parametrize("pair", POSITION_PAIRS, ids="->".join)
def test_precess_exact_is_the_library_bit_for_bit(library, pair):
    expected = library_positions(library, pair, POSITIONS)
    ra, dec = eqconv.precess(POSITIONS[:, 0], POSITIONS[:, 1], *pair, exact=True)
    assert same_bits(ra, expected[:, 0]) and same_bits(dec, expected[:, 1])


# By default the rotations evaluate their trigonometric functions in blocks
# (libmvec): an ulp or so from the scalar functions, 1e-11 degree at most
# in each coordinate.
@pytest.mark.parametrize("pair", POSITION_PAIRS, ids="->".join)
def test_precess_agrees_with_the_library(library, pair):
    expected = library_positions(library, pair, POSITIONS)
    ra, dec = eqconv.precess(POSITIONS[:, 0], POSITIONS[:, 1], *pair)
    assert alpha_difference(ra, expected[:, 0]).max() <= 1e-11
    assert np.abs(dec - expected[:, 1]).max() <= 1e-11
    assert ra.min() >= 0.0 and ra.max() <= 360.0 and np.abs(dec).max() <= 90.0


def test_precess_a_long_array_agrees_with_exact():
    # Long enough for whole chunks and a remainder of the blocks of four or eight.
    n = 100_003
    ra = RNG.uniform(0.0, 360.0, n)
    dec = np.degrees(np.arcsin(RNG.uniform(-1.0, 1.0, n)))
    for pair in [("1950", "2000"), ("J2000", "2026-12-14"), ("J1900", "J2100"), ("B1950", "J2000"), ("B1950", "J2100")]:
        fast = eqconv.precess(ra, dec, *pair)
        exact = eqconv.precess(ra, dec, *pair, exact=True)
        assert alpha_difference(fast[0], exact[0]).max() <= 1e-11, pair
        assert np.abs(fast[1] - exact[1]).max() <= 1e-11, pair



def test_precess_into_out_gives_the_same_and_guards_the_arguments():
    ra = RNG.uniform(0.0, 360.0, 5001)
    dec = np.degrees(np.arcsin(RNG.uniform(-1.0, 1.0, 5001)))
    for pair in [("1950", "2000"), ("B1950", "J2000"), ("J2000", "B1950")]:
        out = (np.empty(5001), np.empty(5001))
        got = eqconv.precess(ra, dec, *pair, out=out)
        assert got[0] is out[0] and got[1] is out[1]
        want = eqconv.precess(ra, dec, *pair)
        assert same_bits(out[0], want[0]) and same_bits(out[1], want[1]), pair
    # A number broadcast to the shape of out; a 0-d out stays an array.
    out = (np.empty(3), np.empty(3))
    eqconv.precess([10.0, 20.0, 30.0], 5.0, out=out)
    assert same_bits(out[1], eqconv.precess([10.0, 20.0, 30.0], 5.0)[1])
    assert isinstance(eqconv.precess(10.0, 5.0, out=(np.empty(()), np.empty(())))[0], np.ndarray)
    # A refused value leaves the arguments as they were; so does every
    # refused out, which names what it wants.
    bad = dec.copy()
    bad[4000] = 95.0
    kept = (ra.copy(), bad.copy())
    with pytest.raises(eqconv.InputError, match=r"dec\[4000\]"):
        eqconv.precess(ra, bad, out=(np.empty(5001), np.empty(5001)))
    assert same_bits(ra, kept[0]) and same_bits(bad, kept[1])
    two = np.empty((2, 5001))
    for out, error, words in [
        ((ra, np.empty(5001)), ValueError, "share memory with the arguments"),
        ((np.empty(5001), dec[:]), ValueError, "share memory with the arguments"),
        ((two[0], two[0]), ValueError, "two arrays must not share"),
        ((np.empty(5000), np.empty(5001)), ValueError, "broadcast shape"),
        ((np.empty(5001, dtype=np.float32), np.empty(5001)), ValueError, "float64"),
        ((np.empty(10002)[::2], np.empty(5001)), ValueError, "C-contiguous"),
        ([np.empty(5001), np.empty(5001)], TypeError, "tuple of two"),
        ((np.empty(5001),), TypeError, "tuple of two"),
    ]:
        with pytest.raises(error, match=words):
            eqconv.precess(ra, dec, out=out)
    assert same_bits(ra, kept[0])

ORBITS = np.array(
    [(100.0, 200.0, 30.0), (0.0, 0.0, 0.0), (10.0, 20.0, 0.0), (10.0, 20.0, 0.0005), (246.3, 278.7, 143.4),
     (359.9, 359.9, 180.0), (90.0, 90.0, 90.0), (0.0, 360.0, 179.99999)]
    + list(zip(RNG.uniform(0.0, 360.0, 50), RNG.uniform(0.0, 360.0, 50), RNG.uniform(0.0, 180.0, 50)))
)
ECLIPTIC_PAIRS = [
    ("1950", "2000"), ("2000", "1950"), ("2000", "2000"), ("B1950", "J2000"), ("J2000", "B1950"),
    ("J2000", "2026-12-14"), ("B1950", "J2100"), ("J1900", "2026-12-14T06:30"),
]


@pytest.mark.parametrize("pair", ECLIPTIC_PAIRS, ids="->".join)
def test_elements_and_solar_longitudes_are_the_library_bit_for_bit(library, pair):
    expected = library([("elements", *pair, *orbit) for orbit in ORBITS])
    got = eqconv.elements(ORBITS[:, 0], ORBITS[:, 1], ORBITS[:, 2], *pair, exact=True)
    assert all(same_bits(g, expected[:, i]) for i, g in enumerate(got))
    longitudes = np.concatenate([[0.0, 90.5, 180.0, 359.999, 360.0], RNG.uniform(0.0, 360.0, 50)])
    expected = library([("sollong", *pair, x) for x in longitudes])
    assert same_bits(eqconv.solar_longitude(longitudes, *pair, exact=True), expected[:, 0])


# By default orbits go through the blocks too: each angle within 1e-11
# degree of the library's scalar elements() (omega and node modulo 360), on
# the orbits above (i = 0 and 180 among them, which take the scalar path),
# on long arrays (chunks and a remainder), a strided view (the blocks of
# checked values) and a number.
@pytest.mark.parametrize("pair", ECLIPTIC_PAIRS, ids="->".join)
def test_elements_agree_with_exact(library, pair):
    expected = library([("elements", *pair, *orbit) for orbit in ORBITS])
    w, n, i = eqconv.elements(ORBITS[:, 0], ORBITS[:, 1], ORBITS[:, 2], *pair)
    assert alpha_difference(w, expected[:, 0]).max() <= 1e-11
    assert alpha_difference(n, expected[:, 1]).max() <= 1e-11
    assert np.abs(i - expected[:, 2]).max() <= 1e-11
    count = 40001
    orbits = np.column_stack([RNG.uniform(0.0, 360.0, count), RNG.uniform(0.0, 360.0, count),
                              np.degrees(np.arccos(RNG.uniform(-1.0, 1.0, count)))])
    exact = eqconv.elements(*orbits.T, *pair, exact=True)
    for given, want in [(orbits.T, exact), ([o[::3] for o in orbits.T], [e[::3] for e in exact])]:
        got = eqconv.elements(*given, *pair)
        assert alpha_difference(got[0], want[0]).max() <= 1e-11
        assert alpha_difference(got[1], want[1]).max() <= 1e-11
        assert np.abs(got[2] - want[2]).max() <= 1e-11
        assert min(got[0].min(), got[1].min()) >= 0.0 and max(got[0].max(), got[1].max()) < 360.0
    one = eqconv.elements(123.0, 45.0, 67.0, *pair)
    assert np.abs(np.subtract(one, eqconv.elements(123.0, 45.0, 67.0, *pair, exact=True))).max() <= 1e-11


# By default solar longitudes go through the blocks too: within 1e-11 degree
# of the scalar arithmetic, on long arrays (chunks and a remainder), a
# strided view (the blocks of checked values) and a number.
@pytest.mark.parametrize("pair", ECLIPTIC_PAIRS, ids="->".join)
def test_solar_longitudes_agree_with_exact(pair):
    longitudes = np.concatenate([[0.0, 1e-12, 180.0, 359.999999, 360.0], RNG.uniform(0.0, 360.0, 40001)])
    exact = eqconv.solar_longitude(longitudes, *pair, exact=True)
    for given, want in [(longitudes, exact), (longitudes[::3], exact[::3])]:
        got = eqconv.solar_longitude(given, *pair)
        assert alpha_difference(got, want).max() <= 1e-11
        assert got.min() >= 0.0 and got.max() < 360.0
    assert abs(eqconv.solar_longitude(123.0, *pair) - eqconv.solar_longitude(123.0, *pair, exact=True)) <= 1e-11


# ERFA called directly: eraFk45z, eraFk54z (Besselian epoch 1950.0) and
# eraPmat06, with the dates turned into TT Julian dates by eraDtf2d.
def separation_deg(ra1, dec1, ra2, dec2):
    return np.degrees(erfa.seps(np.radians(ra1), np.radians(dec1), np.radians(ra2), np.radians(dec2)))


def to_date(date_jd, ra, dec, back=False):
    rbp = erfa.pmat06(*date_jd)
    v = erfa.s2c(np.radians(ra), np.radians(dec))
    w = erfa.trxp(rbp, v) if back else erfa.rxp(rbp, v)
    a, d = erfa.c2s(w)
    return np.degrees(erfa.anp(a)), np.degrees(d)


def fk45z(ra, dec):
    a, d = erfa.fk45z(np.radians(ra), np.radians(dec), 1950.0)
    return np.degrees(erfa.anp(a)), np.degrees(d)


def fk54z(ra, dec):
    a, d, _, _ = erfa.fk54z(np.radians(ra), np.radians(dec), 1950.0)
    return np.degrees(erfa.anp(a)), np.degrees(d)


DEC_14 = erfa.dtf2d("TT", 2026, 12, 14, 0, 0, 0.0)
DEC_14_0630 = erfa.dtf2d("TT", 2026, 12, 14, 6, 30, 0.0)
J2100 = (2451545.0, 100 * 365.25)
ERFA_ROUTES = [
    ("B1950", "J2000", fk45z),
    ("J2000", "B1950", fk54z),
    ("J2000", "2026-12-14", lambda r, d: to_date(DEC_14, r, d)),
    ("2026-12-14T06:30", "J2000", lambda r, d: to_date(DEC_14_0630, r, d, back=True)),
    ("2026-12-14T06:30", "J2100", lambda r, d: to_date(J2100, *to_date(DEC_14_0630, r, d, back=True))),
    ("B1950", "2026-12-14", lambda r, d: to_date(DEC_14, *fk45z(r, d))),
    ("2026-12-14", "B1950", lambda r, d: fk54z(*to_date(DEC_14, r, d, back=True))),
]


@pytest.mark.parametrize("exact", [False, True])
@pytest.mark.parametrize("from_epoch, to_epoch, reference", ERFA_ROUTES, ids=lambda x: x if isinstance(x, str) else "")
def test_precess_is_erfa(from_epoch, to_epoch, reference, exact):
    ra, dec = eqconv.precess(POSITIONS[:, 0], POSITIONS[:, 1], from_epoch, to_epoch, exact=exact)
    ra_erfa, dec_erfa = reference(POSITIONS[:, 0], POSITIONS[:, 1])
    assert separation_deg(ra, dec, ra_erfa, dec_erfa).max() <= 1e-9


def test_solar_longitude_to_the_ecliptic_of_date_is_erfa():
    # The J2000 ecliptic of this path is ERFA's eraEcm06 at J2000.0.
    longitudes = np.linspace(0.0, 359.0, 37)
    ecliptic_j2000 = erfa.ecm06(2451545.0, 0.0)
    rotation = erfa.rxr(erfa.ecm06(*DEC_14), erfa.tr(ecliptic_j2000))
    v = erfa.s2c(np.radians(longitudes), 0.0)
    expected = np.degrees(erfa.anp(erfa.c2s(erfa.rxp(rotation, v))[0]))
    got = eqconv.solar_longitude(longitudes, "J2000", "2026-12-14")
    assert alpha_difference(got, expected).max() <= 1e-9


# The dialogue's answer "21" (any two epochs) and "2" (elements, 1950.0 to
# 2000.0) print F8.3: the package's numbers, written the same way, are the
# same text.
DIALOGUE_POSITIONS = [("1950", "2000", 0.0, 0.0), ("2000", "1950", 359.9, 0.0), ("1900", "2100", 45.0, 45.0),
                      ("1987.25", "2026", 123.4, -12.3), ("1950", "2000", 90.0, 89.9),
                      ("1950", "1950", 300.25, -45.5), ("1850.5", "2050", 0.001, 89.999)]
DIALOGUE_ORBITS = [(100.0, 200.0, 30.0), (246.3, 278.7, 143.4), (10.0, 20.0, 0.5), (359.5, 0.5, 90.0)]


def dialogue_results(program, tmp_path, answer, lines, prompt):
    out = program((answer + "\n" + "".join(line + "\n" for line in lines) + "\n").encode(), tmp_path)
    return [r.rstrip("\r\n") for r in out.decode("cp932").split(prompt)[1:-1]]


@pytest.mark.parametrize("exact", [False, True])
def test_precess_prints_as_the_dialogue(program, tmp_path, exact):
    lines = [f"{a} {b} {ra} {dec}" for a, b, ra, dec in DIALOGUE_POSITIONS]
    printed = dialogue_results(program, tmp_path, "21", lines, " 変換前の年,変換後の年,α,δ :")
    ours = []
    for a, b, ra, dec in DIALOGUE_POSITIONS:
        r, d = eqconv.precess(ra, dec, a, b, exact=exact)
        ours.append(f"{r:8.3f}{d:8.3f}")
    assert printed == ours


def test_elements_print_as_the_dialogue(program, tmp_path):
    lines = [" ".join(str(x) for x in orbit) for orbit in DIALOGUE_ORBITS]
    printed = dialogue_results(program, tmp_path, "2", lines, " ω,Ω,ｉ :")
    ours = ["".join(f"{x:8.3f}" for x in eqconv.elements(*orbit)) for orbit in DIALOGUE_ORBITS]
    assert printed == ours


def test_parse_epoch_reads_every_form():
    assert eqconv.parse_epoch("1987.25") == ("decimal_year", 1987.25, 0.0, 0.0, "1987.25")
    assert eqconv.parse_epoch(1950).kind == "decimal_year"
    assert eqconv.parse_epoch("b1950")[:2] == ("b1950", 1950.0)
    assert eqconv.parse_epoch("J2000").kind == "j2000"
    date = eqconv.parse_epoch("2026-12-14T06:30")
    assert date.kind == "mean_of_date"
    assert date.tt_jd1 + date.tt_jd2 == pytest.approx(sum(DEC_14_0630), abs=1e-9)
    # The Julian epoch of a Julian date: 2000 + (JD - 2451545) / 365.25.
    assert eqconv.parse_epoch("JD2461023.5").year == pytest.approx(2025.95071868583, abs=1e-9)
    # An Epoch is taken wherever an epoch is.
    assert eqconv.precess(10.0, 20.0, eqconv.parse_epoch("B1950"), "J2000") == eqconv.precess(
        10.0, 20.0, "B1950", "J2000")
