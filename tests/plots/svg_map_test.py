"""eqconv map read as XML: a well-formed document, the radiants of a real
GMN summary where the projection formulas put them, the legend's member
counts those of the table's own IAU code column."""

import collections
import re
import sys
import xml.etree.ElementTree as ET

import map_pages

SVG = "{http://www.w3.org/2000/svg}"


def dots(root):
    """The dots of the map: (x, y) of every 'M x yh0' of its paths."""
    found = []
    for path in root.iter(SVG + "path"):
        for x, y in re.findall(r"M(-?[0-9.]+) (-?[0-9.]+)h0", path.get("d", "")):
            found.append((float(x), float(y)))
    return found


def main(eqconv, fixture):
    rows = map_pages.gmn_rows(fixture)
    assert len(rows) == 60
    for projection in ("sinusoidal", "hammer", "plate-carree"):
        svg = map_pages.run(eqconv, "map", "--color=shower", "--projection=" + projection, fixture)
        root = ET.fromstring(svg)
        assert root.tag == SVG + "svg"
        found = dots(root)
        assert len(found) == len(rows), (projection, len(found))
        # A handful of radiants: sun-centred longitude lambda - lambda_sun
        # (the table is J2000), the apex 270 at the centre.
        for sol, lam, beta, _, _ in rows[::12]:
            x, y = map_pages.page(projection, (lam - sol) % 360.0, beta, 270.0)
            assert any(abs(x - a) <= 0.051 and abs(y - b) <= 0.051 for a, b in found), (projection, lam, beta, x, y)
        # The legend: the ten showers of most members (then by code), the
        # others together, the sporadics, with their members.
        counts = collections.Counter(code for *_, code in rows)
        ranked = sorted(((-n, code) for code, n in counts.items() if code), key=lambda r: r)
        labels = [f"{code} {-n}" for n, code in ranked[:10]]
        labels.append(f"{len(ranked) - 10} other showers {sum(-n for n, _ in ranked[10:])}")
        labels.append(f"sporadic {counts['']}")
        texts = [t.text for t in root.iter(SVG + "text")]
        start = texts.index("Showers (members)")
        assert texts[start + 1:start + 1 + len(labels)] == labels, (labels, texts)
        caption = texts[-1]
        assert "J2000" in caption and "60 radiants" in caption and projection in caption, caption
    # An ecliptic map on B1950 names its equinox; a density map is one PNG.
    root = ET.fromstring(map_pages.run(eqconv, "map", "--frame=ecliptic", "--to=B1950", fixture))
    assert "equinox B1950" in [t.text for t in root.iter(SVG + "text")][-1]
    root = ET.fromstring(map_pages.run(eqconv, "map", "--kind=density", fixture))
    images = list(root.iter(SVG + "image"))
    assert len(images) == 1
    assert images[0].get("{http://www.w3.org/1999/xlink}href").startswith("data:image/png;base64,iVBORw0KGgo")
    print("ok")


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
