"""convert_columns: each role against ERFA called directly (pyerfa) on the
paths between J2000 and dates, and against the package's own functions on
every other path; each row's own date in all its forms (UTC turned into TT
by ERFA's leap seconds); missing values; the refusals; the input frame
unchanged; the package without pandas."""

import os
import subprocess
import sys

import erfa
import numpy as np
import pandas as pd
import pytest

import eqconv

# Dates before 1960 and after ERFA's table of leap seconds are "dubious"
# to ERFA, and taken as the library takes them.
pytestmark = pytest.mark.filterwarnings("ignore::erfa.ErfaWarning")

RNG = np.random.default_rng(20261215)
N = 40

# Rows of positions, ecliptic directions, solar longitudes and orbits spread
# over their ranges, with a pole, a hair from the ecliptic's pole, i = 0 and
# i = 180 among them.
ROWS = pd.DataFrame({
    "name": [f"m{k}" for k in range(N)],
    "ra": np.concatenate([[0.0, 123.4, 359.9], RNG.uniform(0.0, 360.0, N - 3)]),
    "dec": np.concatenate([[90.0, -89.9999, 0.0], np.degrees(np.arcsin(RNG.uniform(-1.0, 1.0, N - 3)))]),
    "lon": np.concatenate([[10.0, 200.0, 0.0], RNG.uniform(0.0, 360.0, N - 3)]),
    "lat": np.concatenate([[89.99999, -90.0, 0.0], np.degrees(np.arcsin(RNG.uniform(-1.0, 1.0, N - 3)))]),
    "sol": np.concatenate([[0.0, 359.999, 140.0], RNG.uniform(0.0, 360.0, N - 3)]),
    "peri": np.concatenate([[100.0, 10.0, 246.3], RNG.uniform(0.0, 360.0, N - 3)]),
    "node": np.concatenate([[200.0, 20.0, 278.7], RNG.uniform(0.0, 360.0, N - 3)]),
    "incl": np.concatenate([[0.0, 180.0, 143.4], RNG.uniform(0.0, 180.0, N - 3)]),
    "Pi": 0.0,
    "b": 0.0,
})
ROLES = dict(radec=[("ra", "dec")], ecliptic=[("lon", "lat")], sollong=["sol"], orbit=[("peri", "node", "incl")],
             perihelion=[("Pi", "b")])

# Dates of meteors, UTC: a Julian date for each row, some repeated, out of
# order, one on the day of a leap second.
DATES_UTC = np.array(RNG.choice([2458462.54649, 2451545.0, 2457754.4999, 2461023.5, 2436934.5, 2469807.5], N))
J2000_TT = (2451545.0, 0.0)


def tt_of_utc(jd):
    """TT of a UTC Julian date, through ERFA's leap seconds."""
    tai = erfa.utctai(jd, 0.0)
    return erfa.taitt(*tai)


def degrees(*columns):
    return [np.asarray(c, dtype=float) for c in columns]


def angle_difference(a, b):
    d = np.abs(np.asarray(a, dtype=float) - np.asarray(b, dtype=float)) % 360.0
    return np.minimum(d, 360.0 - d)


def separation_deg(lon1, lat1, lon2, lat2):
    lon1, lat1, lon2, lat2 = degrees(lon1, lat1, lon2, lat2)
    return np.degrees(erfa.seps(np.radians(lon1), np.radians(lat1), np.radians(lon2), np.radians(lat2)))


def turned(matrices, lon, lat):
    """Directions (degrees) turned by one matrix per row."""
    lon, lat = degrees(lon, lat)
    v = erfa.s2c(np.radians(lon), np.radians(lat))
    a, d = erfa.c2s(erfa.rxp(matrices, v))
    return np.degrees(erfa.anp(a)), np.degrees(d)


def equator_matrices(tt, back=False):
    """J2000 -> mean equator and equinox of date (eraPmat06), or back."""
    m = erfa.pmat06(*tt)
    return erfa.tr(m) if back else m


def ecliptic_matrices(tt, back=False):
    """Ecliptic of J2000 -> ecliptic of date, both eraEcm06, or back."""
    m = erfa.rxr(erfa.ecm06(*tt), erfa.tr(erfa.ecm06(*J2000_TT)))
    return erfa.tr(m) if back else m


def orbits_turned(matrices, peri, node, incl):
    """omega, Omega, i turned by one matrix per row: P and Q built from the
    elements, turned, and the elements read back from the pole P x Q."""
    w, o, i = (np.radians(x) for x in degrees(peri, node, incl))
    p = np.stack([np.cos(w) * np.cos(o) - np.sin(w) * np.sin(o) * np.cos(i),
                  np.cos(w) * np.sin(o) + np.sin(w) * np.cos(o) * np.cos(i), np.sin(w) * np.sin(i)], -1)
    q = np.stack([-np.sin(w) * np.cos(o) - np.cos(w) * np.sin(o) * np.cos(i),
                  -np.sin(w) * np.sin(o) + np.cos(w) * np.cos(o) * np.cos(i), np.cos(w) * np.sin(i)], -1)
    p, q = erfa.rxp(matrices, p), erfa.rxp(matrices, q)
    h = np.cross(p, q)
    incl2 = np.degrees(np.arctan2(np.hypot(h[:, 0], h[:, 1]), h[:, 2]))
    node2 = np.degrees(np.arctan2(h[:, 0], -h[:, 1])) % 360.0
    n = np.stack([np.cos(np.radians(node2)), np.sin(np.radians(node2)), np.zeros(len(node2))], -1)
    peri2 = np.degrees(np.arctan2(np.einsum("ij,ij->i", np.cross(n, p), h / np.linalg.norm(h, axis=1)[:, None]),
                                  np.einsum("ij,ij->i", n, p))) % 360.0
    return peri2, node2, incl2


def perihelion_of(peri, node, incl):
    """The longitude and latitude of perihelion of an orbit, as GMN gives them."""
    peri, node, incl = degrees(peri, node, incl)
    return (peri + node) % 360.0, np.degrees(np.arcsin(np.sin(np.radians(incl)) * np.sin(np.radians(peri))))


def assert_roles_turned(out, rows, equator, ecliptic, tolerance=1e-9):
    """out's roles are rows' turned by the matrices (one per row), to
    `tolerance` degrees."""
    ra, dec = turned(equator, rows.ra, rows.dec)
    assert separation_deg(out.ra, out.dec, ra, dec).max() <= tolerance
    lon, lat = turned(ecliptic, rows.lon, rows.lat)
    assert separation_deg(out.lon, out.lat, lon, lat).max() <= tolerance
    sol, _ = turned(ecliptic, rows.sol, 0.0)
    assert angle_difference(out.sol, sol).max() <= tolerance
    peri, node, incl = orbits_turned(ecliptic, rows.peri, rows.node, rows.incl)
    assert np.abs(out.incl - incl).max() <= tolerance
    # omega and Omega each where the node is defined; their sum (i < 90) or
    # difference (i > 90), the longitude of perihelion, everywhere.
    defined = np.sin(np.radians(incl)) > 1e-6
    assert angle_difference(out.peri, peri)[defined].max() <= tolerance
    assert angle_difference(out.node, node)[defined].max() <= tolerance
    sign = np.where(incl < 90.0, 1.0, -1.0)
    assert angle_difference(out.peri + sign * out.node, peri + sign * node).max() <= tolerance
    pi, b = perihelion_of(out.peri, out.node, out.incl)
    assert angle_difference(out.Pi, pi).max() <= 1e-12 and np.abs(out.b - b).max() <= 1e-12


def with_dates(dates=DATES_UTC):
    return ROWS.assign(jd=dates)


def test_j2000_to_each_rows_date_is_erfa():
    rows = with_dates()
    out = eqconv.convert_columns(rows, "J2000", "date", date="jd", **ROLES)
    tt = tt_of_utc(rows.jd.to_numpy())
    assert_roles_turned(out, rows, equator_matrices(tt), ecliptic_matrices(tt))
    # Every other column as it was.
    pd.testing.assert_frame_equal(out[["name", "jd"]], rows[["name", "jd"]])


def test_each_rows_date_to_j2000_is_erfa():
    rows = with_dates()
    out = eqconv.convert_columns(rows, "date", "J2000", date="jd", **ROLES)
    tt = tt_of_utc(rows.jd.to_numpy())
    assert_roles_turned(out, rows, equator_matrices(tt, back=True), ecliptic_matrices(tt, back=True))


def test_a_fixed_date_to_each_rows_date_is_erfa():
    rows = with_dates()
    fixed = erfa.dtf2d("TT", 2026, 12, 14, 0, 0, 0.0)
    out = eqconv.convert_columns(rows, "2026-12-14", "date", date="jd", **ROLES)
    tt = tt_of_utc(rows.jd.to_numpy())
    equator = erfa.rxr(equator_matrices(tt), equator_matrices(fixed, back=True))
    ecliptic = erfa.rxr(ecliptic_matrices(tt), ecliptic_matrices(fixed, back=True))
    assert_roles_turned(out, rows, equator, ecliptic)


# The fixed epochs: the package's functions, bit for bit (the C++ library's
# routes, tested against ERFA and the dialogue in test_frames.py).
@pytest.mark.parametrize("frm, to", [("B1950", "J2000"), ("J2000", "B1950"), ("J2000", "2026-12-14"),
                                     ("1950", "2000"), ("B1950", "J2100")], ids="->".join)
def test_fixed_epochs_are_the_packages_functions(frm, to):
    out = eqconv.convert_columns(ROWS, frm, to, **ROLES)
    ra, dec = eqconv.precess(ROWS.ra, ROWS.dec, frm, to, exact=True)
    assert np.array_equal(out.ra, ra) and np.array_equal(out.dec, dec)
    peri, node, incl = eqconv.elements(ROWS.peri, ROWS.node, ROWS.incl, frm, to, exact=True)
    assert np.array_equal(out.peri, peri) and np.array_equal(out.node, node) and np.array_equal(out.incl, incl)
    assert np.array_equal(out.sol, eqconv.solar_longitude(ROWS.sol, frm, to, exact=True))
    # An ecliptic direction on the ecliptic turns as a solar longitude does,
    # up to the latitude that one drops.
    on_ecliptic = eqconv.convert_columns(ROWS.assign(lat=0.0), frm, to, ecliptic=("lon", "lat"))
    assert angle_difference(on_ecliptic.lon, eqconv.solar_longitude(ROWS.lon, frm, to)).max() <= 1e-12
    pi, b = perihelion_of(peri, node, incl)
    assert angle_difference(out.Pi, pi).max() <= 1e-12 and np.abs(out.b - b).max() <= 1e-12


def test_the_perihelion_is_from_the_rows_first_orbit():
    rows = pd.DataFrame({"w1": [100.0, np.nan], "n1": [200.0, np.nan], "i1": [30.0, np.nan],
                         "w2": [10.0, 20.0], "n2": [20.0, 30.0], "i2": [150.0, 160.0], "Pi": 0.0, "b": 0.0})
    out = eqconv.convert_columns(rows, "J2000", "B1950", orbit=[("w1", "n1", "i1"), ("w2", "n2", "i2")],
                                 perihelion=("Pi", "b"))
    pi, b = perihelion_of([out.w1[0], out.w2[1]], [out.n1[0], out.n2[1]], [out.i1[0], out.i2[1]])
    assert np.abs(out.Pi - pi).max() <= 1e-12 and np.abs(out.b - b).max() <= 1e-12


def test_the_ecliptic_from_b1950_turns_as_the_solar_longitudes():
    # B1950 -> J2000: 0.69855 deg added to a longitude on the ecliptic.
    out = eqconv.convert_columns(pd.DataFrame({"lon": [0.0, 120.0, 240.0], "lat": 0.0}), "B1950", "J2000",
                                 ecliptic=("lon", "lat"))
    assert np.abs(out.lon - np.array([0.0, 120.0, 240.0]) - 0.69855).max() <= 2e-5
    assert np.abs(out.lat).max() <= 0.0065


def test_b1950_to_each_rows_date_is_erfa():
    # eraFk45z (Besselian epoch 1950.0), then eraPmat06 of each row's date.
    rows = with_dates()
    out = eqconv.convert_columns(rows, "B1950", "date", date="jd", radec=("ra", "dec"))
    a, d = erfa.fk45z(np.radians(rows.ra.to_numpy()), np.radians(rows.dec.to_numpy()), 1950.0)
    ra, dec = turned(equator_matrices(tt_of_utc(rows.jd.to_numpy())), np.degrees(a), np.degrees(d))
    assert separation_deg(out.ra, out.dec, ra, dec).max() <= 1e-9


# One date, written every way a date column holds it: the same instant.
LEAP_DAY = "2016-12-31T12:00:00"  # the day of a leap second, UTC
DATE_FORMS = [
    ("julian dates", pd.Series([2458462.54649, 2457754.0]), {}),
    ("modified julian dates", pd.Series([58462.04649, 57753.5]), {}),
    ("both, told by their size", pd.Series([2458462.54649, 57753.5]), {}),
    ("nullable julian dates", pd.Series([2458462.54649, 2457754.0], dtype="Float64"), {"date_form": "jd"}),
    ("iso texts", pd.Series(["2018-12-10T01:06:56.736", LEAP_DAY]), {}),
    ("texts with a blank", pd.Series(["2018-12-10 01:06:56.736", "2016-12-31 12:00"]), {}),
    ("jd and mjd texts", pd.Series(["JD2458462.54649", "MJD57753.5"]), {}),
    ("string dtype", pd.Series(["2018-12-10T01:06:56.736", LEAP_DAY], dtype="string"), {}),
    ("datetime64", pd.to_datetime(pd.Series(["2018-12-10T01:06:56.736", LEAP_DAY])), {}),
    ("a time zone's", pd.to_datetime(pd.Series(["2018-12-10T03:06:56.736+02:00", "2016-12-31T14:00+02:00"])),
     {}),
]


@pytest.mark.parametrize("name, dates, options", DATE_FORMS, ids=[f[0] for f in DATE_FORMS])
def test_every_form_of_date_is_the_same_instant(name, dates, options):
    rows = pd.DataFrame({"ra": [10.0, 200.0], "dec": [20.0, -30.0], "sol": [100.0, 280.0], "when": dates})
    out = eqconv.convert_columns(rows, "J2000", "date", radec=("ra", "dec"), sollong="sol", date="when",
                                 **options)
    # 2018-12-10T01:06:56.736 UTC is JD 2458462.54649 (to 2 ms, 1e-11 deg).
    tt = (np.array([2458462.54649, 2457754.0]), np.zeros(2))
    tt = erfa.taitt(*erfa.utctai(*tt))
    ra, dec = turned(equator_matrices(tt), rows.ra, rows.dec)
    assert separation_deg(out.ra, out.dec, ra, dec).max() <= 1e-9
    sol, _ = turned(ecliptic_matrices(tt), rows.sol, 0.0)
    assert angle_difference(out.sol, sol).max() <= 1e-9


def test_the_scale_of_the_dates():
    # TT differs from UTC by 69.184 s in 2018: 69 s of precession move the
    # Sun's longitude by 3e-8 deg, far above the rounding.
    rows = pd.DataFrame({"sol": [100.0], "when": ["2018-12-10T01:06:56.736"]})
    utc = eqconv.convert_columns(rows, "J2000", "date", sollong="sol", date="when")
    tt = eqconv.convert_columns(rows, "J2000", "date", sollong="sol", date="when", scale="tt")
    expected_tt = erfa.dtf2d("TT", 2018, 12, 10, 1, 6, 56.736)
    sol_tt, _ = turned(ecliptic_matrices(expected_tt), rows.sol, 0.0)
    sol_utc, _ = turned(ecliptic_matrices(erfa.taitt(*erfa.utctai(*erfa.dtf2d("UTC", 2018, 12, 10, 1, 6,
                                                                                56.736)))), rows.sol, 0.0)
    assert abs(tt.sol[0] - sol_tt[0]) <= 1e-12 and abs(utc.sol[0] - sol_utc[0]) <= 1e-12
    assert abs(tt.sol[0] - utc.sol[0]) > 2e-8
    with pytest.raises(eqconv.InputError, match="time zone"):
        eqconv.convert_columns(pd.DataFrame({"sol": [1.0], "t": pd.to_datetime(["2018-12-10T00:00Z"])}), "J2000",
                               "date", sollong="sol", date="t", scale="tt")


def test_missing_values_stay_missing():
    rows = pd.DataFrame({
        "ra": pd.array([10.0, None, None, 40.0], dtype="Float64"),
        "dec": pd.array([20.0, None, None, 40.0], dtype="Float64"),
        "sol": [100.0, np.nan, np.nan, np.nan],
        "peri": pd.array([100, 90, None, 1], dtype="Int64"),
        "node": pd.array([200, 80, None, 2], dtype="Int64"),
        "incl": pd.array([30, 70, None, 3], dtype="Int64"),
        "Pi": pd.array([0.0, None, None, 1.0], dtype="Float64"),
        "b": pd.array([0.0, None, None, 1.0], dtype="Float64"),
        "when": [2458462.5, 2458462.5, None, 2458463.5],
    })
    # Row 2 has nothing to convert: its missing date is no matter.
    out = eqconv.convert_columns(rows, "J2000", "date", radec=("ra", "dec"), sollong="sol",
                                 orbit=("peri", "node", "incl"), perihelion=("Pi", "b"), date="when")
    assert [str(t) for t in out.dtypes] == ["Float64", "Float64", "float64", "Float64", "Float64", "Float64",
                                            "Float64", "Float64", "float64"]
    assert out.ra.isna().tolist() == [False, True, True, False]
    assert out.sol.isna().tolist() == [False, True, True, True]
    assert out.peri.isna().tolist() == [False, False, True, False]
    # Pi, b missing where they were, though row 1 has an orbit.
    assert out.Pi.isna().tolist() == [False, True, True, False]
    assert out.ra[1] is pd.NA and np.isnan(out.sol[1])
    # Nor is a date read where nothing is converted.
    texts = eqconv.convert_columns(rows.assign(when=["2018-12-10T00:00", "2018-12-10T00:00", "garbage",
                                                     "2018-12-11T00:00"]),
                                   "J2000", "date", radec=("ra", "dec"), date="when")
    assert texts.ra.isna().tolist() == [False, True, True, False]
    full = eqconv.convert_columns(rows.iloc[[0, 3]].astype("float64"), "J2000", "date", radec=("ra", "dec"),
                                  orbit=("peri", "node", "incl"), perihelion=("Pi", "b"), date="when")
    for column in ["ra", "dec", "peri", "node", "incl", "Pi", "b"]:
        assert out[column][[0, 3]].astype("float64").tolist() == full[column].tolist(), column


def test_the_input_frame_is_not_changed_and_the_rest_is_copied():
    rows = with_dates().astype({"ra": "Float64"})
    rows.loc[3, "ra"] = pd.NA
    rows.loc[3, "dec"] = np.nan
    # Columns of other kinds, a repeated index label, a named column index.
    rows = rows.assign(kind=pd.Categorical(["a", "b"] * (N // 2)), seen=pd.Timestamp("2018-12-10", tz="UTC"),
                       note=pd.array([None, "x"] * (N // 2), dtype="string"))
    rows.index = [0, 0] + list(range(2, N))
    rows.columns.name = "field"
    before = rows.copy(deep=True)
    out = eqconv.convert_columns(rows, "J2000", "date", date="jd", **ROLES)
    pd.testing.assert_frame_equal(rows, before)
    kept = ["name", "jd", "kind", "seen", "note"]
    pd.testing.assert_frame_equal(out[kept], rows[kept])
    assert out.index.equals(rows.index) and out.columns.equals(rows.columns) and out.columns.name == "field"
    assert out.ra.isna().tolist() == out.dec.isna().tolist() == [k == 3 for k in range(N)]
    for column in ["dec", "name", "jd"]:
        assert not np.shares_memory(np.asarray(out[column].array), np.asarray(rows[column].array)), column


def test_a_long_frame_of_repeated_and_distinct_dates():
    # Many rows, half of them on a few dates, the others each on its own,
    # in no order: the transforms kept for a date are shared and replaced,
    # and each row gets its own date's.
    n = 20_000
    dates = RNG.permutation(np.concatenate([RNG.choice(DATES_UTC[:5], n // 2),
                                            2458000.0 + RNG.uniform(0.0, 1000.0, n // 2)]))
    rows = pd.DataFrame({"ra": RNG.uniform(0.0, 360.0, n), "dec": RNG.uniform(-90.0, 90.0, n), "jd": dates})
    out = eqconv.convert_columns(rows, "J2000", "date", radec=("ra", "dec"), date="jd")
    ra, dec = turned(equator_matrices(tt_of_utc(dates)), rows.ra, rows.dec)
    assert separation_deg(out.ra, out.dec, ra, dec).max() <= 1e-9


BAD_ROWS = [
    # (what, changes to the frame, options, error, message)
    ("a half pair", {"dec": [20.0, np.nan, 1.0]}, {}, eqconv.InputError,
     r"^row 'b', column 'dec': missing while 'ra' of the same radec group is not"),
    ("a half orbit", {"incl": [1.0, 2.0, pd.NA]}, {}, eqconv.InputError, r"^row 'c', column 'incl': missing"),
    ("a declination out of range", {"dec": [20.0, 95.0, 1.0]}, {}, eqconv.InputError,
     r"^row 'b', column 'dec' = 95.0: a declination must lie within -90 to 90 degrees"),
    ("an infinite solar longitude", {"sol": [np.inf, 1.0, 1.0]}, {}, eqconv.InputError,
     r"^row 'a', column 'sol' = inf: not a finite number"),
    ("a perihelion without its orbit", {"peri": [np.nan, 4.0, 4.0], "node": [np.nan, 5.0, 5.0],
                                        "incl": [np.nan, 6.0, 6.0]}, {},
     eqconv.InputError, r"^row 'a', column 'Pi': the perihelion is recomputed from the row's orbit, which is missing"),
    ("a bad date", {"when": ["2018-12-10", "2018-13-10", "2018-12-10"]}, {}, eqconv.InputError,
     r"^row 'b', column 'when': bad time \"2018-13-10\": month 13"),
    ("a missing date", {"when": ["2018-12-10", None, "2018-12-10"]}, {}, eqconv.InputError,
     r"^row 'b', column 'when': the date is missing, and the row has values to convert"),
    # os.fsdecode's form of undecodable bytes: a str with no UTF-8.
    ("a lone surrogate in a date", {"when": ["2018-12-10", "2018-12-10T01:06:56\udcff", "2018-12-10"]}, {},
     eqconv.InputError, r"^row 'b', column 'when': a date must be a text .* not one holding a lone surrogate"),
    ("a number among the texts", {"when": ["2018-12-10", 2458462.5, "2018-12-10"]}, {}, eqconv.InputError,
     r"^row 'b', column 'when': a date must be a text .* not a float"),
    ("a number neither a julian nor a modified julian date", {"when": [2458462.5, 1458462.5, 58462.0]}, {},
     eqconv.InputError, r"^row 'b', column 'when': date 1458462.5 is neither a Julian date \(from 2000000\) nor"),
    ("a date before -4800", {"when": [2458462.5, 2458462.5, -100000.0]}, {"date_form": "jd"}, eqconv.InputError,
     r"^row 'c', column 'when': bad time"),
    ("a column of texts", {"ra": ["1", "2", "3"]}, {}, TypeError, r"column 'ra': expected numbers, got a column"),
]


@pytest.mark.parametrize("what, changes, options, error, message", BAD_ROWS, ids=[b[0] for b in BAD_ROWS])
def test_bad_rows_are_named(what, changes, options, error, message):
    rows = pd.DataFrame({"ra": 1.0, "dec": 2.0, "sol": 3.0, "peri": 4.0, "node": 5.0, "incl": 6.0, "Pi": 7.0,
                         "b": 8.0, "when": "2018-12-10"}, index=["a", "b", "c"])
    rows = rows.assign(**{k: pd.array(v, dtype="Float64") if any(x is pd.NA for x in np.atleast_1d(v)) else v
                          for k, v in changes.items()})
    with pytest.raises(error, match=message) as raised:
        eqconv.convert_columns(rows, "J2000", "date", radec=("ra", "dec"), sollong="sol", date="when",
                               orbit=("peri", "node", "incl"), perihelion=("Pi", "b"), **options)
    if error is eqconv.InputError:
        # A ValueError, with the row's position.
        assert isinstance(raised.value, ValueError)
        assert str(raised.value).startswith(f"row {rows.index[raised.value.index[0]]!r},")


BAD_CALLS = [
    ("no column", dict(), eqconv.InputError, "no column to convert"),
    ("an unknown column", dict(radec=("ra", "de")), eqconv.InputError, r"radec: 'de' is not a column"),
    ("a column twice", dict(radec=("ra", "dec"), sollong="ra"), eqconv.InputError, "'ra' is named twice"),
    ("a perihelion without an orbit", dict(perihelion=("Pi", "b")), eqconv.InputError,
     "recomputed from the row's orbit: name its columns"),
    ("a group of three for a pair", dict(radec=[("ra", "dec", "sol")]), TypeError, "tuple of 2 column labels"),
    ("the date without its column", dict(sollong="sol", to="date"), eqconv.InputError, "date="),
    ("a plain year with dates", dict(sollong="sol", frm="1950", to="date", date="when"), eqconv.EpochError,
     "plain year cannot be paired"),
    ("a bad epoch", dict(sollong="sol", to="2000-13-01"), eqconv.EpochError, "month 13"),
    ("a bad scale", dict(sollong="sol", scale="UT1"), eqconv.InputError, "'utc' or 'tt'"),
    ("the date converted", dict(sollong="when", date="when"), eqconv.InputError, "named both as the date"),
    ("duplicate labels", dict(sollong="dup"), eqconv.InputError, "more than one column 'dup'"),
    ("not a frame", dict(frame={"sol": [1.0]}, sollong="sol"), TypeError, "expected a pandas DataFrame"),
]


@pytest.mark.parametrize("what, options, error, message", BAD_CALLS, ids=[b[0] for b in BAD_CALLS])
def test_bad_calls_are_refused(what, options, error, message):
    rows = pd.DataFrame([[1.0, 2.0, 3.0, 4.0, 5.0, 2458462.5, 0.0, 0.0]],
                        columns=["ra", "dec", "sol", "Pi", "b", "when", "dup", "dup"])
    options = {"frame": rows, "frm": "J2000", "to": "B1950", **options}
    with pytest.raises(error, match=message):
        eqconv.convert_columns(options.pop("frame"), options.pop("frm"), options.pop("to"), **options)


def test_the_package_imports_without_pandas():
    # pandas blocked: the package imports, and convert_columns says what is
    # missing.
    code = ("import sys; sys.modules['pandas'] = None\n"
            "import eqconv\n"
            "print(eqconv.precess(192.4, 14.8)[0] > 0)\n"
            "try:\n"
            "    eqconv.convert_columns(None, 'J2000', 'B1950', sollong='sol')\n"
            "except ModuleNotFoundError as e:\n"
            "    print(e.name, '|', e)\n")
    done = subprocess.run([sys.executable, "-c", code], capture_output=True, text=True, timeout=60,
                          env=dict(os.environ))
    assert done.returncode == 0, done.stderr
    assert done.stdout.startswith("True\npandas | eqconv.convert_columns needs pandas, which is not installed")
    # Nor does importing the package import pandas.
    done = subprocess.run([sys.executable, "-c", "import sys, eqconv; print('pandas' in sys.modules)"],
                          capture_output=True, text=True, timeout=60)
    assert done.stdout == "False\n", done.stderr
