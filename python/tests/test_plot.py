"""Sun-centred coordinates, and the pictures of eqconv.plot drawn with the
Agg backend: the same points as the program's SVG map, the pixels where a
real GMN summary's Geminids must be, the same counts as `eqconv activity`."""

import io
import pathlib
import re
import sys

import numpy as np
import pytest

import eqconv

matplotlib = pytest.importorskip("matplotlib")
matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402

FIXTURE = pathlib.Path(__file__).resolve().parents[2] / "tests" / "plots" / "data" / "gmn_201812_60rows.txt"
sys.path.insert(0, str(FIXTURE.parents[1]))
import map_pages  # noqa: E402


@pytest.fixture(scope="module")
def rows():
    sol, lam, beta, vg, code = (np.array(c) for c in zip(*map_pages.gmn_rows(FIXTURE)))
    return sol, lam, beta, vg, code


def test_sun_centred_on_j2000_and_from_b1950():
    lon, lat = eqconv.sun_centred([350.0, 10.0], [10.0, 350.0], [5.0, -5.0])
    np.testing.assert_allclose(lon, [20.0, 340.0], atol=1e-12)
    np.testing.assert_allclose(lat, [5.0, -5.0], atol=1e-12)
    # A B1950 radiant and solar longitude give what their J2000 values give.
    ra, dec, sol = np.array([112.3, 48.2]), np.array([32.6, 58.1]), np.array([261.4, 139.4])
    ra2, dec2 = eqconv.precess(ra, dec, "B1950", "J2000", exact=True)
    sol2 = eqconv.solar_longitude(sol, "B1950", "J2000")
    expected = eqconv.sun_centred(sol2, ra2, dec2, radec=True)
    got = eqconv.sun_centred(sol, ra, dec, radec=True, epoch="B1950")
    np.testing.assert_allclose(got, expected, atol=1e-9)
    with pytest.raises(eqconv.EpochError):
        eqconv.sun_centred(1.0, 2.0, 3.0, epoch="1987.25")
    with pytest.raises(eqconv.InputError):
        eqconv.sun_centred(1.0, 2.0, 95.0)


def test_sun_centred_columns():
    pd = pytest.importorskip("pandas")
    table = pd.DataFrame({"sol": [350.0], "lam": [10.0], "bet": [5.0]})
    out = eqconv.sun_centred_columns(table, "sol", "lam", "bet", names=("l", "b"))
    assert list(out.columns) == ["sol", "lam", "bet", "l", "b"] and list(table.columns) == ["sol", "lam", "bet"]
    assert out["l"][0] == pytest.approx(20.0) and out["b"][0] == pytest.approx(5.0)


def pixels(fig):
    fig.canvas.draw()
    return np.asarray(fig.canvas.buffer_rgba())[:, :, :3].astype(int)


def at(image, ax, x, y):
    """The pixel under the data point (x, y)."""
    px, py = ax.transData.transform((x, y))
    return image[image.shape[0] - 1 - int(round(py)), int(round(px))]


@pytest.mark.parametrize("projection", ["sinusoidal", "hammer", "plate-carree"])
def test_the_map_has_the_program_s_points(rows, command_line, projection):
    sol, lam, beta, _, code = rows
    fig, ax = plt.subplots()
    assert eqconv.plot.radiant_map(sol, lam, beta, codes=code, projection=projection, ax=ax) is ax
    offsets = ax.collections[0].get_offsets()
    half = eqconv._eqconv.projection_extent(projection)[0]
    mine = sorted((round(470.0 + 400.0 / half * x, 1), round(270.0 - 400.0 / half * y, 1)) for x, y in offsets)
    svg = command_line(["map", "--color=shower", "--projection=" + projection, str(FIXTURE)], "")
    theirs = sorted((float(x), float(y)) for x, y in re.findall(r"M(-?[0-9.]+) (-?[0-9.]+)h0", svg))
    assert len(mine) == len(theirs) == 60
    np.testing.assert_allclose(mine, theirs, atol=0.11)
    plt.close(fig)


def test_the_geminids_where_they_must_be(rows):
    sol, lam, beta, vg, code = rows
    fig, ax = plt.subplots(figsize=(11.2, 5.6), dpi=100)
    eqconv.plot.radiant_map(sol, lam, beta, codes=code, projection="hammer", ax=ax)
    image = pixels(fig)
    gx, gy = eqconv._eqconv.project("hammer", 270.0, ((lam - sol) % 360.0)[code == "GEM"], beta[code == "GEM"])
    blue = sum(1 for x, y in zip(gx, gy) if (lambda p: p[2] > p[0] + 60 and p[2] > 120)(at(image, ax, x, y)))
    assert blue >= 0.8 * len(gx)
    # No radiant near lambda - lambda_sun = 40, beta = -50: white there.
    ex, ey = eqconv._eqconv.project("hammer", 270.0, 40.0, -50.0)
    cx, cy = ax.transData.transform((ex, ey))
    h = image.shape[0]
    region = image[h - int(cy) - 10:h - int(cy) + 10, int(cx) - 15:int(cx) + 15]
    assert (region.max(axis=2) - region.min(axis=2)).max() <= 40
    plt.close(fig)

    fig, ax = plt.subplots(figsize=(11.2, 5.6), dpi=100)
    eqconv.plot.radiant_map(sol, lam, beta, kind="density", projection="hammer", ax=ax)
    image = pixels(fig)
    p = at(image, ax, float(np.mean(gx)), float(np.mean(gy)))
    assert p[0] > 150 and p[1] > 150 and p[2] < 120, p  # the top of the scale: yellow
    plt.close(fig)


def test_activity_counts_as_the_program_counts(rows, command_line):
    sol, _, _, _, code = rows
    csv = command_line(["activity", "--csv", "--bin=0.5", str(FIXTURE)], "").splitlines()
    starts, counts = eqconv.plot.activity_counts(sol, code, bin=0.5)
    header = csv[0].split(",")
    assert header[0] == "sollong" and header[-1] == "sporadic"
    table = np.array([[int(v) for v in line.split(",")[1:]] for line in csv[1:]])
    np.testing.assert_allclose([float(line.split(",")[0]) for line in csv[1:]], starts)
    for k, name in enumerate(header[1:]):
        np.testing.assert_array_equal(table[:, k], counts["" if name == "sporadic" else name])

    fig, ax = plt.subplots(figsize=(8, 4), dpi=100)
    assert eqconv.plot.activity(sol, code, bin=0.5, ax=ax) is ax
    image = pixels(fig)
    # The half degree of most Geminids: blue above the sporadics.
    peak = int(np.argmax(counts["GEM"]))
    low = counts[""][peak]
    p = at(image, ax, starts[peak] + 0.25, low + counts["GEM"][peak] / 2.0)
    assert p[2] > p[0] + 60, p
    plt.close(fig)


def test_vg_histogram(rows):
    _, _, _, vg, code = rows
    fig, ax = plt.subplots()
    assert eqconv.plot.vg_histogram(np.append(vg, np.nan), np.append(code, ""), ax=ax) is ax
    tops = sum(p.get_height() for p in ax.patches if hasattr(p, "get_height"))
    assert tops == len(vg)
    buffer = io.BytesIO()
    fig.savefig(buffer, format="png")
    assert buffer.getvalue().startswith(b"\x89PNG")
    plt.close(fig)
