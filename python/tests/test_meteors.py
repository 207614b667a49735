"""solar_longitude_at, solar_longitude_time, drift and d_criterion: the Sun
against astropy and the command line; the D-criteria against independent
NumPy transcriptions of the papers' formulas, written here from the papers
(Southworth and Hawkins 1963, Drummond 1981 with his longitude and
latitude of perihelion, Jopek 1993, Valsecchi et al. 1999), not from the
library's code."""

import numpy as np
import pytest

import eqconv

RNG = np.random.default_rng(20261214)


def _orbits(n):
    return {
        "q": RNG.uniform(0.05, 1.1, n), "e": RNG.uniform(0.0, 1.0, n), "omega": RNG.uniform(0.0, 360.0, n),
        "node": RNG.uniform(0.0, 360.0, n), "incl": RNG.uniform(0.0, 180.0, n),
    }


def _southworth_hawkins_terms(a, b):
    r = np.radians
    d_node = b["node"] - a["node"]
    plane = (2 * np.sin(r(b["incl"] - a["incl"]) / 2)) ** 2 + np.sin(r(a["incl"])) * np.sin(r(b["incl"])) * (
        2 * np.sin(r(d_node) / 2)) ** 2
    big_i = 2 * np.arcsin(np.sqrt(plane) / 2)
    arc = 2 * np.arcsin(np.clip(np.cos(r(b["incl"] + a["incl"]) / 2) * np.sin(r(d_node) / 2) / np.cos(big_i / 2), -1, 1))
    arc = np.where(np.abs(d_node) > 180, -arc, arc)
    big_pi = r(b["omega"] - a["omega"]) + arc
    return plane, (2 * np.sin(big_pi / 2)) ** 2


def reference_sh(a, b):
    plane, peri = _southworth_hawkins_terms(a, b)
    return np.sqrt((b["e"] - a["e"]) ** 2 + (b["q"] - a["q"]) ** 2 + plane + ((a["e"] + b["e"]) / 2) ** 2 * peri)


def reference_h(a, b):
    plane, peri = _southworth_hawkins_terms(a, b)
    return np.sqrt((b["e"] - a["e"]) ** 2 + ((b["q"] - a["q"]) / (b["q"] + a["q"])) ** 2 + plane
                   + ((a["e"] + b["e"]) / 2) ** 2 * peri)


def reference_d(a, b):
    r = np.radians

    def perihelion(o):
        lam = r(o["node"]) + np.arctan(np.cos(r(o["incl"])) * np.tan(r(o["omega"])))
        lam = np.where(np.cos(r(o["omega"])) < 0, lam + np.pi, lam)
        beta = np.arcsin(np.sin(r(o["incl"])) * np.sin(r(o["omega"])))
        return lam, beta

    la, ba = perihelion(a)
    lb, bb = perihelion(b)
    theta = np.degrees(np.arccos(np.clip(np.cos(ba) * np.cos(bb) * np.cos(lb - la) + np.sin(ba) * np.sin(bb), -1, 1)))
    big_i = np.degrees(np.arccos(np.clip(np.cos(r(a["incl"])) * np.cos(r(b["incl"])) + np.sin(r(a["incl"]))
                                         * np.sin(r(b["incl"])) * np.cos(r(b["node"] - a["node"])), -1, 1)))
    return np.sqrt(((b["e"] - a["e"]) / (b["e"] + a["e"])) ** 2 + ((b["q"] - a["q"]) / (b["q"] + a["q"])) ** 2
                   + (big_i / 180) ** 2 + ((b["e"] + a["e"]) / 2) ** 2 * (theta / 180) ** 2)


def reference_n(a, b):
    def opik(m):
        lon, lat, sun = np.radians(m["radiant_lon"]), np.radians(m["radiant_lat"]), np.radians(m["sollong"])
        u = m["vg"] / 29.784691829676934
        # The velocity points away from the radiant.
        v = -u * np.array([np.cos(lat) * np.cos(lon), np.cos(lat) * np.sin(lon), np.sin(lat)])
        axes = np.array([
            [np.cos(sun + np.pi), np.sin(sun + np.pi), 0 * sun],      # away from the Sun
            [np.cos(sun - np.pi / 2), np.sin(sun - np.pi / 2), 0 * sun],  # the Earth's motion
            [0 * sun, 0 * sun, 1 + 0 * sun],                          # ecliptic north
        ])
        ux, uy, uz = (np.einsum("i...,i...->...", axes[k], v) for k in range(3))
        return u, np.arccos(uy / u), np.arctan2(ux, uz), sun

    ua, ta, pa, la = opik(a)
    ub, tb, pb, lb = opik(b)
    first = (2 * np.sin((pb - pa) / 2)) ** 2 + (2 * np.sin((lb - la) / 2)) ** 2
    second = (2 * np.sin((np.pi + pb - pa) / 2)) ** 2 + (2 * np.sin((np.pi + lb - la) / 2)) ** 2
    return np.sqrt((ub - ua) ** 2 + (np.cos(tb) - np.cos(ta)) ** 2 + np.minimum(first, second))


@pytest.mark.parametrize("criterion, reference", [("sh", reference_sh), ("d", reference_d), ("h", reference_h)])
def test_orbit_criteria_against_the_papers_formulas(criterion, reference):
    a, b = _orbits(2000), _orbits(2000)
    np.testing.assert_allclose(eqconv.d_criterion(a, b, criterion), reference(a, b), rtol=0, atol=1e-9)
    # Every pair of two tables by broadcasting; symmetric; zero on the diagonal.
    small = _orbits(30)
    rows = {k: v[:, None] for k, v in small.items()}
    d = eqconv.d_criterion(rows, small, criterion)
    assert d.shape == (30, 30)
    np.testing.assert_allclose(d, d.T, atol=1e-12)
    np.testing.assert_allclose(np.diag(d), 0.0, atol=1e-7)


def test_valsecchi_against_the_papers_formula():
    def encounters(n):
        return {"radiant_lon": RNG.uniform(0, 360, n), "radiant_lat": RNG.uniform(-80, 80, n),
                "vg": RNG.uniform(11, 72, n), "sollong": RNG.uniform(0, 360, n)}

    a, b = encounters(2000), encounters(2000)
    np.testing.assert_allclose(eqconv.d_criterion(a, b, "n"), reference_n(a, b), rtol=0, atol=1e-9)


def test_pairs_of_tables():
    a, b = _orbits(300), _orbits(400)
    i, j, d = eqconv.d_criterion_pairs(a, b, "h", below=0.5)
    full = eqconv.d_criterion({k: v[:, None] for k, v in a.items()}, b, "h")
    expected_i, expected_j = np.nonzero(full <= 0.5)
    np.testing.assert_array_equal(i, expected_i)
    np.testing.assert_array_equal(j, expected_j)
    np.testing.assert_array_equal(d, full[expected_i, expected_j])
    # One table with itself: each pair once; the nearest of each row.
    i, j, d = eqconv.d_criterion_pairs(a, criterion="d")
    assert len(i) == 300 * 299 // 2 and np.all(i < j)
    i, j, d = eqconv.d_criterion_pairs(a, criterion="d", nearest=2)
    self_d = eqconv.d_criterion({k: v[:, None] for k, v in a.items()}, a, "d")
    np.fill_diagonal(self_d, np.inf)
    np.testing.assert_array_equal(j.reshape(300, 2), np.argsort(self_d, axis=1, kind="stable")[:, :2])
    with pytest.raises(eqconv.InputError, match=r"b.incl\[2\]"):
        eqconv.d_criterion_pairs(a, {**b, "incl": np.r_[1.0, 2.0, 200.0, b["incl"][3:]]})
    with pytest.raises(eqconv.InputError, match="nearest"):
        eqconv.d_criterion_pairs(a, nearest=0)


def test_valsecchi_from_equatorial_radiants():
    # The Perseids and the Geminids (geocentric radiants J2000, Vg, peak
    # solar longitude): ra, dec turned onto the J2000 ecliptic by ERFA's
    # eraEqec06 give the same D_N.
    import erfa

    table = {"ra": np.array([48.2, 112.3]), "dec": np.array([58.1, 32.5]), "vg": np.array([59.1, 33.8]),
             "sollong": np.array([140.0, 262.2])}
    lon, lat = erfa.eqec06(2451545.0, 0.0, np.radians(table["ra"]), np.radians(table["dec"]))
    ecliptic = {"radiant_lon": np.degrees(lon) % 360, "radiant_lat": np.degrees(lat), "vg": table["vg"],
                "sollong": table["sollong"]}
    one = {k: v[:1] for k, v in table.items()}
    two = {k: v[1:] for k, v in table.items()}
    expected = reference_n({k: v[:1] for k, v in ecliptic.items()}, {k: v[1:] for k, v in ecliptic.items()})
    np.testing.assert_allclose(eqconv.d_criterion(one, two, "n"), expected, atol=1e-9)
    i, j, d = eqconv.d_criterion_pairs(table, criterion="n")
    np.testing.assert_allclose(d, expected, atol=1e-9)


def test_d_criterion_errors():
    a = _orbits(3)
    with pytest.raises(eqconv.InputError, match="criterion"):
        eqconv.d_criterion(a, a, "x")
    with pytest.raises(eqconv.InputError, match="incl"):
        eqconv.d_criterion({**a, "incl": [10.0, 190.0, 5.0]}, a)
    with pytest.raises(eqconv.InputError):
        eqconv.d_criterion({"q": 1.0}, a)


def test_a_missing_value_of_a_nullable_column_is_named():
    pd = pytest.importorskip("pandas")
    a = pd.DataFrame(_orbits(3))
    a["q"] = pd.array([0.14, None, 0.95], dtype="Float64")
    with pytest.raises(eqconv.InputError, match=r"^a\.q\[1\]: missing \(pd\.NA\)$"):
        eqconv.d_criterion_pairs(a)
    a["q"] = pd.array([0.14, 0.2, 0.95], dtype="Float64")
    assert len(eqconv.d_criterion_pairs(a)[2]) == 3


def test_solar_longitude_against_astropy():
    # astropy's get_sun is apparent (GCRS: light time and aberration): on
    # the J2000 mean ecliptic it lies 20.49552"/R behind the geometric
    # longitude.  astropy's builtin ephemeris is also eraEpv00, so this
    # checks the time scales and the ecliptic, not the ephemeris (which the
    # Almanac's equinoxes check in the C++ tests).
    astropy = pytest.importorskip("astropy")
    from astropy.coordinates import GeocentricMeanEcliptic, get_sun
    from astropy.time import Time

    del astropy
    jd = 2415020.5 + np.linspace(0.0, 73050.0, 400)  # 1900 to 2100, TT
    t = Time(jd, format="jd", scale="tt")
    sun = get_sun(t)
    ecliptic = sun.transform_to(GeocentricMeanEcliptic(equinox=Time("J2000")))
    ours = eqconv.solar_longitude_at(jd, scale="tt", to="J2000")
    seconds = ((ours - ecliptic.lon.deg + 180.0) % 360.0 - 180.0) * 3600.0 - 20.49552 / sun.distance.to_value("au")
    assert np.abs(seconds).max() < 0.036  # 1e-5 degree


def test_solar_longitude_forms_and_the_command_line(command_line):
    texts = ["2018-12-14T12:00", "2018-12-14 12:00", "JD2458467.0", "MJD58466.5"]
    ours = eqconv.solar_longitude_at(texts)
    assert np.all(ours == ours[0])
    assert eqconv.solar_longitude_at(np.datetime64("2018-12-14T12:00")) == ours[0]
    assert eqconv.solar_longitude_at(2458467.0) == ours[0]
    printed = command_line(["sun", "--to", "B1950", "--digits", "9"], "\n".join(texts) + "\n").split()
    np.testing.assert_allclose([float(x) for x in printed], eqconv.solar_longitude_at(texts, to="B1950"), atol=6e-10)
    with pytest.raises(eqconv.InputError, match=r"times\[1\]"):
        eqconv.solar_longitude_at(["2018-12-14", "2018-13-14"])
    with pytest.raises(eqconv.EpochError):
        eqconv.solar_longitude_at("2018-12-14", to="1987")
    with pytest.raises(eqconv.InputError, match="scale"):
        eqconv.solar_longitude_at("2018-12-14", scale="tai")


def test_solar_longitude_time_is_the_inverse(command_line):
    longitudes = np.array([0.0, 45.5, 139.2, 262.2, 359.9])
    found = eqconv.solar_longitude_time(longitudes, 2026)
    assert found.dtype == np.dtype("datetime64[us]")
    back = eqconv.solar_longitude_at(found)
    np.testing.assert_allclose((back - longitudes + 180) % 360 - 180, 0.0, atol=2e-8)  # 1e-6 s of the Sun
    printed = command_line(["sun", "--longitude=262.2", "--year=2026", "--digits=3"], "").strip()
    rounded = (found[3] + np.timedelta64(500, "us")).astype("datetime64[ms]")
    assert printed == str(rounded)
    # None in 2023 for a longitude just passed on 1 January; two in 2024.
    start = eqconv.solar_longitude_at("2023-01-01")
    assert np.isnat(eqconv.solar_longitude_time(start - 0.1, 2023))
    early = eqconv.solar_longitude_at("2024-01-01") + 0.01
    assert str(eqconv.solar_longitude_time(early, 2024, occurrence=1))[:10] == "2024-12-31"
    with pytest.raises(eqconv.InputError, match="year"):
        eqconv.solar_longitude_time(10.0, 2026.5)


def test_drift(command_line):
    ra, dec = eqconv.drift([48.2, 359.5, 10.0], [58.1, 0.0, 89.5], 1.35, [0.12, 0.0, 1.0], "degree", 140.0, 142.0)
    np.testing.assert_allclose(ra, [50.9, 2.2, 192.7], atol=1e-12)
    np.testing.assert_allclose(dec, [58.34, 0.0, 88.5], atol=1e-12)
    per_day, _ = eqconv.drift(48.2, 58.1, 1.35, 0.12, "day", 140.0, 142.0)
    assert per_day == pytest.approx(48.2 + 2.7 / 0.98564736, abs=1e-12)
    printed = command_line(["drift", "--per=day", "--dra=1.35", "--ddec=0.12", "--from-sollong=140",
                            "--to-sollong=142", "--digits=9"], "48.2 58.1 Perseids\n").split()
    assert float(printed[0]) == pytest.approx(per_day, abs=6e-10)
    assert printed[2] == "Perseids"
    with pytest.raises(eqconv.InputError, match="per"):
        eqconv.drift(48.2, 58.1, 1.35, 0.12, "days", 140.0, 142.0)


def test_pairs_below_of_one_table_and_groups():
    a = _orbits(1500)
    full = eqconv.d_criterion({k: v[:, None] for k, v in a.items()}, a, "sh")
    i, j, d = eqconv.d_criterion_pairs(a, below=0.3)
    expected_i, expected_j = np.nonzero(np.triu(full <= 0.3, 1))
    np.testing.assert_array_equal(i, expected_i)
    np.testing.assert_array_equal(j, expected_j)
    np.testing.assert_array_equal(d, full[expected_i, expected_j])
    # Ten orbits differing only in q (D_SH is then the difference of q):
    # row 1 is reached by cores of both groups and joins that of row 2, the
    # first in table order.
    q = np.array([5.0, 1.045, 1.13, 0.90, 0.96, 0.92, 0.94, 1.15, 1.17, 1.19])
    line = {"q": q, "e": np.full(10, 0.5), "omega": np.full(10, 100.0), "node": np.full(10, 200.0),
            "incl": np.full(10, 30.0)}
    np.testing.assert_array_equal(eqconv.orbit_groups(line, below=0.1, min_members=4),
                                  [-1, 0, 0, 1, 1, 1, 1, 0, 0, 0])
    np.testing.assert_array_equal(eqconv.orbit_groups(line, below=0.1), [-1, 0, 0, 0, 0, 0, 0, 0, 0, 0])
    with pytest.raises(eqconv.InputError, match="min_members"):
        eqconv.orbit_groups(line, below=0.1, min_members=0)
    with pytest.raises(eqconv.InputError, match="below"):
        eqconv.orbit_groups(line, below=float("nan"))


def test_values_no_orbit_has_and_missing_values():
    pd = pytest.importorskip("pandas")
    a = _orbits(3)
    with pytest.raises(eqconv.InputError, match=r"a.q\[1\]: a perihelion distance must lie within 0 to 1000 au"):
        eqconv.d_criterion_pairs({**a, "q": np.r_[0.1, 1e200, 0.2]})
    with pytest.raises(eqconv.InputError, match=r"b.e\[0\] = 1e\+200: an eccentricity"):
        eqconv.d_criterion(a, {**a, "e": np.full(3, 1e200)})
    frame = pd.DataFrame({k: pd.array(v, dtype="Float64") for k, v in a.items()})
    frame.loc[2, "node"] = pd.NA
    with pytest.raises(eqconv.InputError, match=r"a.node\[2\]: missing \(pd.NA\)"):
        eqconv.d_criterion_pairs(frame)
    i, j, d = eqconv.d_criterion_pairs(frame.iloc[:2])
    assert len(d) == 1


def test_pairs_stop_on_ctrl_c():
    # 40,000 orbits, the nearest of each among all: minutes of work, which
    # Ctrl+C (SIGINT) stops at the end of a block of rows.
    import signal
    import subprocess
    import sys
    import time

    script = ("import numpy as np, sys, eqconv\n"
              "r = np.random.default_rng(1); n = 40000\n"
              "a = {'q': r.uniform(0.1, 1, n), 'e': r.uniform(0, 1, n), 'omega': r.uniform(0, 360, n),\n"
              "     'node': r.uniform(0, 360, n), 'incl': r.uniform(0, 180, n)}\n"
              "print('ready', flush=True)\n"
              "eqconv.d_criterion_pairs(a, nearest=1)\n"
              "print('finished', flush=True)\n")
    child = subprocess.Popen([sys.executable, "-c", script], stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    assert child.stdout.readline() == "ready\n"
    time.sleep(0.5)
    child.send_signal(signal.SIGINT)
    start = time.monotonic()
    out, err = child.communicate(timeout=60)
    assert time.monotonic() - start < 5, "d_criterion_pairs went on after Ctrl+C"
    assert "KeyboardInterrupt" in err and "finished" not in out
