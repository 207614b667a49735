"""What the map tests share: the GMN fixture's rows, the page of a map by
the projection formulas written out here, the program run, and a PNG
reader for the browser's screenshots."""

import math
import struct
import subprocess
import zlib

# The page of a map: the projected sphere 800 units wide, centred at
# (470, 270), y down.
PAGE_X, PAGE_Y = 470.0, 270.0


def gmn_rows(path):
    """(sol lon, LAMgeo, BETgeo, Vgeo, IAU code) of each row of a GMN summary."""
    rows = []
    with open(path, "rb") as f:
        for line in f.read().split(b"\n"):
            line = line.lstrip(b"\r")
            if not line or line.startswith(b"#"):
                continue
            fields = [x.strip().decode() for x in line.split(b";")]
            code = fields[4]
            rows.append((float(fields[5]), float(fields[11]), float(fields[13]), float(fields[15]),
                         "" if code == "..." else code))
    return rows


def page(projection, lon, lat, centre):
    """The page position of (lon, lat) degrees: longitude increasing to the left."""
    d = (lon - centre) % 360.0
    if d >= 180.0:
        d -= 360.0
    l = -math.radians(d)
    b = math.radians(lat)
    if projection == "sinusoidal":
        x, y, half = l * math.cos(b), b, math.pi
    elif projection == "plate-carree":
        x, y, half = l, b, math.pi
    else:  # hammer
        k = math.sqrt(1.0 + math.cos(b) * math.cos(l / 2.0))
        x = 2.0 * math.sqrt(2.0) * math.cos(b) * math.sin(l / 2.0) / k
        y = math.sqrt(2.0) * math.sin(b) / k
        half = 2.0 * math.sqrt(2.0)
    scale = 400.0 / half
    return PAGE_X + scale * x, PAGE_Y - scale * y


def run(eqconv, *args):
    """The program's standard output; its standard error and status checked."""
    r = subprocess.run([eqconv, *args], capture_output=True, check=False)
    if r.returncode != 0:
        raise AssertionError(f"eqconv {' '.join(args)}: status {r.returncode}: {r.stderr.decode()}")
    return r.stdout


def read_png(path):
    """(width, height, rows of (r, g, b) tuples) of an 8-bit RGB or RGBA PNG."""
    with open(path, "rb") as f:
        data = f.read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
    pos, idat = 8, b""
    while pos < len(data):
        n, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + n]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            assert depth == 8 and colour in (2, 6) and interlace == 0, "an 8-bit RGB(A) PNG without interlace"
        elif kind == b"IDAT":
            idat += body
        pos += 12 + n
    raw = zlib.decompress(idat)
    bpp = 3 if colour == 2 else 4
    stride = width * bpp
    rows, prev, at = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[at], bytearray(raw[at + 1:at + 1 + stride])
        at += 1 + stride
        for i in range(stride):  # the five filters PNG defines
            a = line[i - bpp] if i >= bpp else 0
            b = prev[i]
            c = prev[i - bpp] if i >= bpp else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append([tuple(line[i:i + 3]) for i in range(0, stride, bpp)])
        prev = line
    return width, height, rows
