"""Maps of a real GMN summary rendered by a real browser (headless
Chromium): the pixels where the Geminids must be hold their colour, a
region without radiants holds none.  Exits 77 (skipped) where Chromium is
not installed."""

import os
import shutil
import subprocess
import sys
import tempfile

import map_pages


def render(browser, svg_path, png_path):
    with tempfile.TemporaryDirectory() as profile:
        subprocess.run([browser, "--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
                        "--disable-background-networking", "--disable-component-update", "--disable-sync",
                        "--user-data-dir=" + profile, "--hide-scrollbars", "--force-device-scale-factor=1",
                        "--window-size=1120,560", "--screenshot=" + png_path, "file://" + svg_path],
                       capture_output=True, timeout=120, check=True)
    width, height, pixels = map_pages.read_png(png_path)
    assert (width, height) == (1120, 560), (width, height)
    return pixels


def coloured(p):
    """A pixel of a dot or a density cell, not of the white page, the grey
    graticule or the text."""
    return max(p) - min(p) > 40


def main(eqconv, fixture):
    browser = shutil.which("chromium") or shutil.which("chromium-browser")
    if not browser:
        print("chromium is not installed: skipped")
        return 77
    rows = map_pages.gmn_rows(fixture)
    geminids = [map_pages.page("hammer", (lam - sol) % 360.0, beta, 270.0)
                for sol, lam, beta, _, code in rows if code == "GEM"]
    mean = (sum(x for x, _ in geminids) / len(geminids), sum(y for _, y in geminids) / len(geminids))
    # A region of the map far from every radiant of the table: around
    # lambda - lambda_sun = 40, beta = -50.
    for sol, lam, beta, _, _ in rows:
        assert not (abs(((lam - sol) - 40.0 + 180.0) % 360.0 - 180.0) < 25.0 and abs(beta + 50.0) < 15.0)
    ex, ey = map_pages.page("hammer", 40.0, -50.0, 270.0)
    empty = [(int(ex) + dx, int(ey) + dy) for dx in range(-20, 21) for dy in range(-12, 13)]

    with tempfile.TemporaryDirectory() as work:
        svg = os.path.join(work, "map.svg")
        png = os.path.join(work, "map.png")
        map_pages.run(eqconv, "map", "--color=shower", "--projection=hammer", fixture, "-o", svg)
        pixels = render(browser, svg, png)
        # The Geminids, the shower of most members, are drawn in the first
        # colour (#1f77b4): a blue pixel at most of their dots (others may
        # lie over a few).
        blue = sum(1 for x, y in geminids
                   if (lambda p: p[2] > p[0] + 60 and p[2] > 120)(pixels[round(y)][round(x)]))
        assert blue >= 0.8 * len(geminids), (blue, len(geminids))
        assert not any(coloured(pixels[y][x]) for x, y in empty)

        map_pages.run(eqconv, "map", "--kind=density", "--projection=hammer", fixture, "-o", svg)
        pixels = render(browser, svg, png)
        # The densest place, the Geminids' radiant, is at the top of the
        # colour scale (yellow).
        p = pixels[round(mean[1])][round(mean[0])]
        assert p[0] > 150 and p[1] > 150 and p[2] < 120, p
        assert not any(coloured(pixels[y][x]) for x, y in empty)
    print("ok")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
