"""Pictures of meteor data with matplotlib: radiant maps, activity profiles
and histograms of the geocentric velocity.

matplotlib (Debian's python3-matplotlib) is imported only when a function
is called.  Each function draws into the Axes given as ``ax=`` (a new figure
when none) and returns it.  The maps place every radiant with the library's
projections (the program's ``eqconv map`` uses the same), in the plane of
the projection: x to the right, y up, in units of the radius of the sphere,
longitude increasing to the left, sun-centred maps with the apex
(lambda - lambda_sun = 270) at the centre.
"""

from __future__ import annotations

from typing import Any, Dict, List, Optional, Sequence, Tuple

import numpy as np

from . import _eqconv
from ._frames import EpochLike, _epoch_text, precess, solar_longitude
from ._sun_centred import sun_centred

# The colours of the showers ranked first to tenth by members (matplotlib's
# "tab10" without its grey), of the others, and of the sporadics: those of
# the program's SVG pictures.
SHOWER_COLOURS = ("#1f77b4", "#ff7f0e", "#2ca02c", "#d62728", "#9467bd",
                  "#8c564b", "#e377c2", "#17becf", "#bcbd22", "#393b79")
OTHER_SHOWERS_COLOUR = "#6b6b6b"
SPORADIC_COLOUR = "#b4b4b4"
# Velocities are coloured over 10 to 75 km/s.
VG_RANGE = (10.0, 75.0)

_FRAMES = ("sun-centred", "ecliptic", "equatorial")
_PROJECTIONS = ("sinusoidal", "hammer", "plate-carree")


def _axes(ax: Any) -> Any:
    if ax is not None:
        return ax
    import matplotlib.pyplot as plt

    fig, ax = plt.subplots(figsize=(11.2, 5.6))
    fig.subplots_adjust(right=0.8)  # room for a legend or a colour bar
    return ax


def _codes(codes: Any, n: int) -> np.ndarray:
    """The codes as strings, sporadics ("", "...", None, NaN) as ""."""
    if codes is None:
        return np.full(n, "", dtype=object)
    out = np.empty(n, dtype=object)
    for i, c in enumerate(np.asarray(codes, dtype=object).reshape(-1)):
        out[i] = "" if c is None or c == "..." or (isinstance(c, float) and np.isnan(c)) else str(c).strip()
    return out


def _ranked(codes: np.ndarray) -> List[Tuple[str, int]]:
    """The showers by members (more first, then by code), sporadics left out."""
    names, counts = np.unique(codes[codes != ""].astype(str), return_counts=True)
    return sorted(zip(names.tolist(), counts.tolist()), key=lambda r: (-r[1], r[0]))


def _shower_colours(codes: np.ndarray) -> Tuple[Dict[str, str], List[Tuple[str, int]]]:
    ranked = _ranked(codes)
    colour = {code: (SHOWER_COLOURS[i] if i < len(SHOWER_COLOURS) else OTHER_SHOWERS_COLOUR)
              for i, (code, _) in enumerate(ranked)}
    colour[""] = SPORADIC_COLOUR
    return colour, ranked


def _legend(ax: Any, ranked: List[Tuple[str, int]], sporadic: int) -> None:
    from matplotlib.patches import Patch

    handles = [Patch(color=SHOWER_COLOURS[i], label=f"{code} {n}") for i, (code, n) in enumerate(ranked[:10])]
    if len(ranked) > 10:
        handles.append(Patch(color=OTHER_SHOWERS_COLOUR,
                             label=f"{len(ranked) - 10} other showers {sum(n for _, n in ranked[10:])}"))
    if sporadic:
        handles.append(Patch(color=SPORADIC_COLOUR, label=f"sporadic {sporadic}"))
    ax.legend(handles=handles, title="Showers (members)", loc="upper left", bbox_to_anchor=(1.01, 1.0),
              frameon=False)


def map_coordinates(sollong: Any, lon: Any, lat: Any, *, radec: bool = False, epoch: EpochLike = "J2000",
                    frame: str = "sun-centred") -> Tuple[np.ndarray, np.ndarray, float]:
    """The longitude and latitude of radiants in the frame of a map, on
    J2000, and the longitude at the map's centre.

    Parameters
    ----------
    sollong, lon, lat, radec, epoch
        As for `eqconv.sun_centred` (`sollong` is used by sun-centred maps
        only).
    frame : str
        "sun-centred" (lambda - lambda_sun, beta), "ecliptic" (lambda,
        beta) or "equatorial" (alpha, delta; needs ``radec=True``).

    Returns
    -------
    (lon, lat, centre) : two float64 arrays and a float (270 for sun-centred
        maps, 180 for the others)
    """
    e = _epoch_text(epoch, "epoch")
    if frame == "sun-centred":
        x, y = sun_centred(sollong, lon, lat, radec=radec, epoch=e)
        return np.asarray(x, dtype=np.float64), np.asarray(y, dtype=np.float64), 270.0
    if frame == "ecliptic":
        x, y = _eqconv.ecliptic_j2000(lon, lat, bool(radec), e)
        return np.asarray(x, dtype=np.float64), np.asarray(y, dtype=np.float64), 180.0
    if frame == "equatorial":
        if not radec:
            raise ValueError("frame='equatorial' draws right ascensions and declinations: give them with radec=True")
        x, y = precess(lon, lat, e, "J2000" if e not in ("1950", "2000") else "2000")
        return np.asarray(x, dtype=np.float64), np.asarray(y, dtype=np.float64), 180.0
    raise ValueError(f"frame: expected one of {', '.join(_FRAMES)}, got {frame!r}")


def _outline(ax: Any, projection: str, centre: float) -> None:
    lat = np.linspace(-90.0, 90.0, 181)
    edge = 179.9999
    for side in (-1.0, 1.0):
        x, y = _eqconv.project(projection, centre, centre + side * edge, lat)
        ax.plot(x, y, color="#404040", linewidth=1.0)
    lon = centre + np.linspace(-179.999, 179.999, 181)
    for parallel in range(-75, 90, 15):
        x, y = _eqconv.project(projection, centre, lon, float(parallel))
        ax.plot(x, y, color="#c8c8c8", linewidth=0.5, zorder=0)
    for meridian in range(0, 360, 30):
        if (meridian - centre + 540.0) % 360.0 == 0.0:
            continue
        x, y = _eqconv.project(projection, centre, float(meridian), lat)
        ax.plot(x, y, color="#c8c8c8", linewidth=0.5, zorder=0)
        x0, _ = _eqconv.project(projection, centre, float(meridian), 0.0)
        ax.text(x0, -0.04, f"{meridian}\N{DEGREE SIGN}", fontsize=7, color="#202020", va="top")
    half_x, half_y = _eqconv.projection_extent(projection)
    ax.set_xlim(-half_x * 1.02, half_x * 1.02)
    ax.set_ylim(-half_y * 1.02, half_y * 1.02)
    ax.set_aspect("equal")
    ax.set_axis_off()


def _density(ax: Any, projection: str, centre: float, lon: np.ndarray, lat: np.ndarray, bin: float) -> Any:
    """Counts in cells of `bin` degrees, per square degree, smoothed with a
    Gaussian of one cell, on a logarithmic scale over three decades (as the
    program draws them)."""
    from matplotlib.colors import LogNorm

    nlon = max(1, round(360.0 / bin))
    nlat = max(1, round(180.0 / bin))
    dlon, dlat = 360.0 / nlon, 180.0 / nlat
    # Cells from the map's right edge, so that none straddles it.
    u = np.mod(lon - (centre - 180.0), 360.0)
    i = np.minimum((u / dlon).astype(int), nlon - 1)
    j = np.minimum((np.clip(lat + 90.0, 0.0, 180.0) / dlat).astype(int), nlat - 1)
    counts = np.zeros((nlat, nlon))
    np.add.at(counts, (j, i), 1.0)
    edges = np.radians(-90.0 + dlat * np.arange(nlat + 1))
    area = dlon * (np.sin(edges[1:]) - np.sin(edges[:-1])) * np.degrees(1.0)
    density = counts / area[:, None]
    k = np.arange(-3, 4)
    w = np.exp(-0.5 * k * k)
    density = sum(wk * np.roll(density, s, axis=1) for wk, s in zip(w, k)) / w.sum()
    padded = np.zeros_like(density)
    weight = np.zeros((nlat, 1))
    for wk, s in zip(w, k):
        lo, hi = max(0, -s), min(nlat, nlat - s)
        padded[lo:hi] += wk * density[lo + s:hi + s]
        weight[lo:hi] += wk
    density = padded / weight
    top = density.max()
    if not top > 0.0:
        return None
    corners_lon = centre - 180.0 + 1e-9 + (360.0 - 2e-9) * np.arange(nlon + 1) / nlon
    corners_lat = -90.0 + dlat * np.arange(nlat + 1)
    x, y = _eqconv.project(projection, centre, corners_lon[None, :], corners_lat[:, None])
    shown = np.ma.masked_less(density, top * 1e-3)
    return ax.pcolormesh(x, y, shown, norm=LogNorm(vmin=top * 1e-3, vmax=top), cmap="viridis", shading="flat")


def radiant_map(
    sollong: Any,
    lon: Any,
    lat: Any,
    *,
    vg: Any = None,
    codes: Any = None,
    radec: bool = False,
    epoch: EpochLike = "J2000",
    frame: str = "sun-centred",
    projection: str = "sinusoidal",
    kind: str = "points",
    bin: float = 1.0,
    ax: Any = None,
) -> Any:
    """A map of radiants.

    Parameters
    ----------
    sollong, lon, lat : arrays
        Solar longitudes and radiants (ecliptic, or with ``radec=True``
        right ascension and declination), degrees on `epoch`; brought to
        J2000 first.
    vg : array, optional
        Geocentric velocities, km/s: the points coloured by them (10 to 75
        km/s, viridis) with a colour bar.
    codes : array of str, optional
        Shower codes ("", "..." or None: sporadic): the points coloured by
        shower (the ten of most members in their own colours), with a legend
        of members.
    frame : str
        "sun-centred" (the default), "ecliptic" or "equatorial".
    projection : str
        "sinusoidal" (the default), "hammer" or "plate-carree".
    kind : str
        "points" or "density" (cells of `bin` degrees, smoothed, on a
        logarithmic colour scale).
    ax : matplotlib Axes, optional

    Returns
    -------
    matplotlib Axes
    """
    if projection not in _PROJECTIONS:
        raise ValueError(f"projection: expected one of {', '.join(_PROJECTIONS)}, got {projection!r}")
    if kind not in ("points", "density"):
        raise ValueError(f"kind: expected 'points' or 'density', got {kind!r}")
    x_lon, y_lat, centre = map_coordinates(sollong, lon, lat, radec=radec, epoch=epoch, frame=frame)
    x_lon, y_lat = x_lon.reshape(-1), y_lat.reshape(-1)
    ax = _axes(ax)
    _outline(ax, projection, centre)
    if kind == "density":
        mesh = _density(ax, projection, centre, x_lon, y_lat, bin)
        if mesh is not None:
            ax.figure.colorbar(mesh, ax=ax, shrink=0.75, label="radiants per square degree")
    else:
        x, y = _eqconv.project(projection, centre, x_lon, y_lat)
        if vg is not None:
            points = ax.scatter(x, y, c=np.asarray(vg, dtype=np.float64).reshape(-1), cmap="viridis",
                                vmin=VG_RANGE[0], vmax=VG_RANGE[1], s=6, linewidths=0)
            ax.figure.colorbar(points, ax=ax, shrink=0.75, label="Vg (km/s)")
        elif codes is not None:
            c = _codes(codes, x_lon.size)
            colour, ranked = _shower_colours(c)
            ax.scatter(x, y, c=[colour[k] for k in c], s=6, linewidths=0)
            _legend(ax, ranked, int(np.count_nonzero(c == "")))
        else:
            ax.scatter(x, y, color="#1f4e99", s=6, linewidths=0)
    names = {"sun-centred": "Sun-centred ecliptic (\N{GREEK SMALL LETTER LAMDA} \N{MINUS SIGN} "
                            "\N{GREEK SMALL LETTER LAMDA}\N{SUN}, \N{GREEK SMALL LETTER BETA})",
             "ecliptic": "Ecliptic (\N{GREEK SMALL LETTER LAMDA}, \N{GREEK SMALL LETTER BETA})",
             "equatorial": "Equatorial (\N{GREEK SMALL LETTER ALPHA}, \N{GREEK SMALL LETTER DELTA})"}
    ax.set_title(f"{names[frame]}; J2000; {projection}; {x_lon.size} radiants", fontsize=9)
    return ax


def _sollong_j2000(sollong: Any, epoch: EpochLike) -> np.ndarray:
    e = _epoch_text(epoch, "epoch")
    values = np.asarray(sollong, dtype=np.float64).reshape(-1)
    if e in ("J2000", "2000"):
        return values
    return np.asarray(solar_longitude(values, e, "2000" if e == "1950" else "J2000"), dtype=np.float64)


def activity_counts(sollong: Any, codes: Any = None, *, bin: float = 1.0,
                    epoch: EpochLike = "J2000") -> Tuple[np.ndarray, Dict[str, np.ndarray]]:
    """Meteors counted in bins of solar longitude on J2000, by shower, as
    ``eqconv activity --csv`` counts them.

    Parameters
    ----------
    sollong : array
        Solar longitudes, degrees on `epoch`.
    codes : array of str, optional
        Shower codes ("" or "..." for sporadics).
    bin : float
        The width of a bin, degrees (bins from 0; the last may be shorter).
    epoch : str or number or Epoch

    Returns
    -------
    (starts, counts) : the starting solar longitude of each bin, and the
        counts of each code ("" the sporadics) in each bin.
    """
    if not 0.0 < bin <= 360.0:
        raise ValueError("bin: a width of degrees above 0, at most 360")
    sol = np.mod(_sollong_j2000(sollong, epoch), 360.0)
    n = int(np.ceil(360.0 / bin - 1e-9))
    k = np.minimum((sol / bin).astype(int), n - 1)
    c = _codes(codes, sol.size)
    counts = {code: np.bincount(k[c == code], minlength=n) for code in sorted(set(c.tolist()))}
    return np.arange(n) * bin, counts


def activity(sollong: Any, codes: Any = None, *, bin: float = 1.0, epoch: EpochLike = "J2000",
             ax: Any = None) -> Any:
    """Stacked bars of meteors per bin of solar longitude (J2000), by shower.

    The axis shows the shortest arc of solar longitude that holds every
    meteor, across 0 degrees where it wraps.

    Parameters
    ----------
    sollong, codes, bin, epoch
        As for `activity_counts`.
    ax : matplotlib Axes, optional

    Returns
    -------
    matplotlib Axes
    """
    starts, counts = activity_counts(sollong, codes, bin=bin, epoch=epoch)
    n = starts.size
    total = np.zeros(n, dtype=np.int64)
    for column in counts.values():
        total = total + column
    # The arc: after the longest run of empty bins round the circle, with a
    # bin of margin each side.
    empty = np.concatenate([total == 0, total == 0])
    best, best_end, run = 0, 0, 0
    for i, e in enumerate(empty):
        run = run + 1 if e else 0
        if best < run <= n:
            best, best_end = run, i % n
    first, shown = (best_end, n - best + 2) if best > 2 and total.sum() > 0 else (0, n)
    order = (first + np.arange(shown)) % n
    x = starts[first] + bin * np.arange(shown)
    ax = _axes(ax)
    c = _codes(codes, np.asarray(sollong).size)
    colour, ranked = _shower_colours(c)
    bottom = np.zeros(shown)
    layers = ([("", SPORADIC_COLOUR if codes is not None else SHOWER_COLOURS[0])] if "" in counts else []) + \
        [(code, colour[code]) for code, _ in ranked]
    for code, col in layers:
        height = counts[code][order]
        ax.bar(x, height, width=bin, bottom=bottom, align="edge", color=col, linewidth=0)
        bottom += height
    ax.set_xlim(x[0], x[-1] + bin)
    ticks = [t for t in ax.get_xticks() if x[0] <= t <= x[-1] + bin]
    ax.set_xticks(ticks)
    ax.set_xticklabels([f"{t % 360:g}\N{DEGREE SIGN}" for t in ticks])
    ax.set_xlabel("solar longitude \N{GREEK SMALL LETTER LAMDA}\N{SUN} (degrees, equinox J2000)")
    ax.set_ylabel("meteors per bin")
    if codes is not None:
        _legend(ax, ranked, int(counts[""].sum()) if "" in counts else 0)
    return ax


def vg_histogram(vg: Any, codes: Any = None, *, bins: Any = None, ax: Any = None) -> Any:
    """A histogram of geocentric velocities, stacked by shower.

    Parameters
    ----------
    vg : array
        Velocities, km/s; NaN left out.
    codes : array of str, optional
        Shower codes: the ten showers of most members stacked over the
        others and the sporadics.
    bins : int or sequence, optional
        As numpy.histogram takes them; default 1 km/s from 10 to 75, widened
        to every velocity given.
    ax : matplotlib Axes, optional

    Returns
    -------
    matplotlib Axes
    """
    v = np.asarray(vg, dtype=np.float64).reshape(-1)
    keep = ~np.isnan(v)
    if bins is None:
        low = min(VG_RANGE[0], np.floor(v[keep].min())) if keep.any() else VG_RANGE[0]
        high = max(VG_RANGE[1], np.ceil(v[keep].max())) if keep.any() else VG_RANGE[1]
        edges: Any = np.arange(low, high + 1.0, 1.0)
    else:
        edges = bins
    ax = _axes(ax)
    if codes is None:
        ax.hist(v[keep], bins=edges, color=SHOWER_COLOURS[0])
    else:
        c = _codes(codes, v.size)
        colour, ranked = _shower_colours(c)
        groups: List[Tuple[str, Sequence[Any], str]] = [("sporadic", v[keep & (c == "")], SPORADIC_COLOUR)]
        groups.append(("others", v[keep & np.isin(c, [code for code, _ in ranked[10:]])], OTHER_SHOWERS_COLOUR))
        groups += [(code, v[keep & (c == code)], colour[code]) for code, _ in ranked[:10]]
        ax.hist([g[1] for g in groups], bins=edges, stacked=True, color=[g[2] for g in groups])
        _legend(ax, ranked, int(np.count_nonzero(keep & (c == ""))))
    ax.set_xlabel("Vg (km/s)")
    ax.set_ylabel("meteors")
    return ax


__all__ = ["radiant_map", "activity", "vg_histogram", "map_coordinates", "activity_counts",
           "SHOWER_COLOURS", "OTHER_SHOWERS_COLOUR", "SPORADIC_COLOUR", "VG_RANGE"]
