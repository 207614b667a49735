"""The Sun and the comparisons of meteor work: the solar longitude at
instants and the instants of a solar longitude, a radiant along its drift,
and the D-criteria of orbit similarity."""

from __future__ import annotations

from typing import Any, Mapping, Tuple, Union

import numpy as np
import numpy.typing as npt

from . import _eqconv
from ._errors import InputError
from ._frames import EpochLike, _epoch_text

__all__ = ["solar_longitude_at", "solar_longitude_time", "drift", "d_criterion", "d_criterion_pairs", "orbit_groups"]

FloatArray = npt.NDArray[np.float64]

# JD of 1970-01-01T00:00, the origin of NumPy's datetime64.
_UNIX_JD = 2440587.5


def solar_longitude_at(times: Any, scale: str = "utc", to: EpochLike = "J2000") -> Union[float, FloatArray]:
    """The Sun's geometric ecliptic longitude at instants: the solar
    longitude of meteor work.

    The direction from the Earth's centre to the Sun's at the same instant
    (ERFA ``eraEpv00``), on the mean ecliptic and equinox of `to` (IAU 2006;
    B1950 through the same rotation as `solar_longitude`).  Geometric and
    mean, as meteor catalogues give it: light time, aberration (-20.5") and
    nutation (up to 17") are not applied.  Accurate to 1e-5 degree from
    1900 to 2100 (checked against the Astronomical Almanac's equinoxes and
    solstices and against astropy).

    Parameters
    ----------
    times : str, float, numpy.datetime64 or array_like of them
        Instants in time scale `scale`: text as the command line reads it
        (``"2018-12-10T01:06:56.588"``, ``"2018-12-10 01:06"``,
        ``"JD2458462.54649"``, ``"MJD58462.04649"``), Julian dates as
        numbers, or NumPy datetime64 values (read as dates in `scale`;
        NumPy's calendar has no leap seconds).
    scale : {"utc", "tt"}, optional
        The time scale of `times` (default UTC, turned into TT through
        ERFA's table of leap seconds).
    to : str or float, optional
        The epoch of the ecliptic and equinox (default J2000): B1950,
        J2000, a Julian epoch or a date; the plain years 1950 and 2000
        name B1950 and J2000.

    Returns
    -------
    float or ndarray
        Degrees in [0, 360), in the shape of `times` (a float for one
        instant).

    Raises
    ------
    InputError
        For a time that cannot be read (naming its index) or a scale other
        than "utc" and "tt".
    EpochError
        For an epoch that cannot be read, or a plain year other than 1950
        and 2000.

    Examples
    --------
    >>> round(solar_longitude_at("2020-03-20T03:50", to="2020-03-20"), 4)
    0.0106
    >>> solar_longitude_at(["2018-12-14T12:00", "JD2458467.0"]).round(4)
    array([262.1819, 262.1819])
    """
    to_text = _epoch_text(to, "to")
    values = np.asarray(times)
    if values.dtype.kind in "USO":
        flat = [str(t) for t in values.reshape(-1)]
        result = _eqconv.solar_longitude_at_text(flat, scale, to_text).reshape(values.shape)
        return float(result) if values.ndim == 0 else result
    if values.dtype.kind == "M":
        micro = values.astype("datetime64[us]").astype(np.int64)
        days = np.floor_divide(micro, 86_400_000_000)
        fraction = (micro - days * 86_400_000_000) / 86_400e6
        return _eqconv.solar_longitude_at_jd(days + _UNIX_JD, fraction, scale, to_text)
    if values.dtype.kind in "iuf":
        return _eqconv.solar_longitude_at_jd(values, 0.0, scale, to_text)
    raise TypeError(f"times: expected text, Julian dates or datetime64, got an array of {values.dtype}")


def solar_longitude_time(
    longitude: npt.ArrayLike,
    year: npt.ArrayLike,
    from_epoch: EpochLike = "J2000",
    scale: str = "utc",
    *,
    occurrence: int = 0,
) -> Union[np.datetime64, npt.NDArray[np.datetime64]]:
    """The instant in a calendar year at which the Sun reaches a solar
    longitude.

    Parameters
    ----------
    longitude : float or array_like
        Solar longitude in [0, 360] degrees, on the mean ecliptic and
        equinox of `from_epoch`.
    year : int or array_like
        Calendar years of `scale` (from 1 January 0h to the next), whole
        numbers from -4799 to 9998; broadcast against `longitude`.
    from_epoch : str or float, optional
        The ecliptic of `longitude` (default J2000; B1950 as for
        `solar_longitude`).
    scale : {"utc", "tt"}, optional
        The time scale of the years and of the instants returned.
    occurrence : int, optional
        0 (default): the first instant in the year; 1: the second.  The Sun
        takes a little more than 365.24 days to come back to a longitude,
        so a year holds one instant, none (a longitude passed just before 1
        January and reached again just after 31 December) or, in a year of
        366 days, two (in the first hours of 1 January and the last of 31
        December).

    Returns
    -------
    numpy.datetime64 or ndarray of datetime64[us]
        The instants in `scale`, to the microsecond (found to 1e-4 s of the
        model of `solar_longitude_at`), NaT where the year holds no such
        occurrence.  NumPy's calendar has no leap seconds: on the last day
        of a UTC month that ends in one, an instant is off by up to that
        second (the command line writes second 60).

    Raises
    ------
    InputError
        For a longitude or year out of range (naming the index), a scale
        other than "utc" and "tt".
    EpochError
        For an epoch that cannot be read.

    Examples
    --------
    >>> str(solar_longitude_time(0.0, 2020, "2020-03-20"))[:19]
    '2020-03-20T03:34:35'
    >>> solar_longitude_time(262.2, [2025, 2026]).astype("datetime64[m]")
    array(['2025-12-14T07:36', '2026-12-14T13:41'], dtype='datetime64[m]')
    """
    if not isinstance(occurrence, (int, np.integer)) or isinstance(occurrence, bool) or occurrence not in (0, 1):
        raise InputError(f"occurrence: expected 0 or 1, got {occurrence!r}")
    jd1, jd2 = _eqconv.solar_longitude_time(longitude, year, _epoch_text(from_epoch, "from_epoch"), scale,
                                            int(occurrence))
    jd1 = np.asarray(jd1)
    jd2 = np.asarray(jd2)
    missing = np.isnan(jd1)
    days = np.where(missing, 0.0, (jd1 - _UNIX_JD) + jd2)
    micro = np.round(days * 86_400e6).astype(np.int64)
    out = micro.astype("datetime64[us]")
    out = np.where(missing, np.datetime64("NaT", "us"), out)
    return out[()] if out.ndim == 0 else out


def drift(
    ra: npt.ArrayLike,
    dec: npt.ArrayLike,
    dra: npt.ArrayLike,
    ddec: npt.ArrayLike,
    per: str,
    from_sollong: npt.ArrayLike,
    to_sollong: npt.ArrayLike,
) -> Tuple[Union[float, FloatArray], Union[float, FloatArray]]:
    """Move a radiant observed at one solar longitude to another along its
    drift.

    ``ra + dra n, dec + ddec n``, n the step from `from_sollong` to
    `to_sollong`, taken in (-180, 180] degrees, in the drift's unit: per
    degree of solar longitude as it is, per day turned into days through the
    Sun's mean rate, 0.98564736 degree a day (the two units differ by
    1.5%, which is why `per` has no default).  Past a pole the radiant
    continues over it (dec 91 is dec 89 at ra + 180); ra comes back in
    [0, 360).  Linear in ra and dec as catalogues give drifts: near a pole
    `dra` moves the radiant by ``dra cos(dec)`` on the sky.

    Parameters
    ----------
    ra, dec : float or array_like
        The radiant, degrees: ra in [0, 360], dec in [-90, 90].
    dra, ddec : float or array_like
        The drift, degrees per `per`.
    per : {"day", "degree"}
        The unit of the drift.
    from_sollong, to_sollong : float or array_like
        Solar longitudes in [0, 360], on the radiant's equinox.

    Returns
    -------
    ra, dec : float or ndarray
        Degrees, in the broadcast shape of the arguments.

    Examples
    --------
    >>> ra, dec = drift(48.2, 58.1, 1.35, 0.12, "degree", 140.0, 136.0)
    >>> round(ra, 6), round(dec, 6)
    (42.8, 57.62)
    """
    return _eqconv.drift(ra, dec, dra, ddec, per, from_sollong, to_sollong)


_ORBIT_FIELDS = ("q", "e", "omega", "node", "incl")
_ENCOUNTER_FIELDS = ("radiant_lon", "radiant_lat", "vg", "sollong")


def _field_array(values: Any, label: str) -> Any:
    """A column as an array; a pandas column of a nullable dtype (Float64,
    Int64: pd.NA for a missing value) as float64, its first missing value
    refused by name and row, as NaN would be."""
    dtype = getattr(values, "dtype", None)
    if dtype is None or isinstance(dtype, np.dtype) or not hasattr(values, "isna"):
        return np.asarray(values)
    missing = np.asarray(values.isna(), dtype=bool)
    if missing.any():
        raise InputError(f"{label}[{int(np.argmax(missing))}]: missing (pd.NA)")
    try:
        return values.to_numpy(dtype=np.float64)
    except (TypeError, ValueError):
        raise InputError(f"{label}: expected numbers, got a column of {dtype}") from None


def _fields(orbits: Mapping[str, Any], names: Tuple[str, ...], which: str) -> list:
    try:
        columns = [orbits[n] for n in names]
    except (KeyError, ValueError, IndexError) as missing:
        raise InputError(f"{which}: expected the fields {', '.join(names)}; {missing} is missing") from None
    return [_field_array(column, f"{which}.{name}") for name, column in zip(names, columns)]


def _encounter_fields(table: Mapping[str, Any], which: str, epoch: EpochLike) -> list:
    """radiant_lon, radiant_lat, vg, sollong; the radiant from ra and dec
    on the equator of `epoch` when the table has no radiant_lon."""
    try:
        has_ecliptic = "radiant_lon" in table
    except TypeError:
        has_ecliptic = False
    if has_ecliptic:
        return _fields(table, _ENCOUNTER_FIELDS, which)
    ra, dec, vg, sollong = _fields(table, ("ra", "dec", "vg", "sollong"), which)
    lon, lat = _eqconv.radiant_ecliptic(ra, dec, _epoch_text(epoch, "epoch"))
    return [np.asarray(lon), np.asarray(lat), vg, sollong]


def d_criterion(
    a: Mapping[str, Any], b: Mapping[str, Any], criterion: str = "sh", *, epoch: EpochLike = "J2000"
) -> Union[float, FloatArray]:
    """Orbit similarity: the D-criterion between the orbits of `a` and `b`.

    The orbits must be given on one ecliptic and equinox (bring them there
    with `elements`).  The fields of `a` and of `b` are broadcast together
    (NumPy's rules): for every pair of rows of two tables, give one as
    ``{k: v[:, None]}``.

    Criteria:

    ====  ======================================================================
    sh    D_SH, Southworth and Hawkins 1963 (Smithson. Contrib. Astrophys. 7,
          261): (e_B-e_A)^2 + (q_B-q_A)^2 + (2 sin(I/2))^2 +
          ((e_A+e_B)/2)^2 (2 sin(Pi/2))^2, the arcsin of Pi taken with the
          opposite sign where the nodes differ by more than 180 degrees
    d     D_D, Drummond 1981 (Icarus 45, 545): relative differences of e and
          q, the angle between the planes and between the perihelia over 180
          degrees
    h     D_H, Jopek 1993 (Icarus 106, 603): D_SH with Drummond's term for q
    n     D_N, Valsecchi, Jopek and Froeschle 1999 (MNRAS 304, 743): from the
          geocentric radiant, velocity and solar longitude; U in units of the
          Earth's mean orbital speed (29.7847 km/s), weights 1
    ====  ======================================================================

    Parameters
    ----------
    a, b : mapping of str to array_like
        Columns by name (a dict, a pandas DataFrame, a NumPy structured
        array).  For "sh", "d", "h": ``q`` (au, >= 0), ``e`` (>= 0),
        ``omega``, ``node`` (degrees, 0 to 360), ``incl`` (0 to 180).  For
        "n": ``radiant_lon``, ``radiant_lat`` (the geocentric radiant in
        ecliptic coordinates, degrees) or instead ``ra``, ``dec`` (on the
        mean equator of `epoch`, turned onto its ecliptic), ``vg`` (km/s),
        ``sollong`` (degrees), all of one equinox.
    criterion : {"sh", "d", "h", "n"}, optional
        Default "sh".
    epoch : str or float, optional
        For "n" with ``ra``, ``dec``: their epoch, J2000 by default (B1950:
        the FK4 equator and the obliquity 23.445788 deg; J2000 and dates:
        IAU 2006, ERFA ``eraEcm06``).

    Returns
    -------
    float or ndarray
        D, dimensionless, in the broadcast shape.

    Raises
    ------
    InputError
        For a missing field, a value out of range (naming the field and
        the index), fields that do not broadcast, an unknown criterion.

    Examples
    --------
    >>> geminids = {"q": 0.140, "e": 0.896, "omega": 324.3, "node": 261.0, "incl": 23.6}
    >>> phaethon = {"q": 0.140, "e": 0.890, "omega": 322.2, "node": 265.2, "incl": 22.3}
    >>> round(d_criterion(geminids, phaethon), 4)
    0.0461
    """
    if criterion == "n":
        return _eqconv.d_encounters(_encounter_fields(a, "a", epoch), _encounter_fields(b, "b", epoch))
    return _eqconv.d_orbits(_fields(a, _ORBIT_FIELDS, "a"), _fields(b, _ORBIT_FIELDS, "b"), criterion)


def d_criterion_pairs(
    a: Mapping[str, Any],
    b: Union[Mapping[str, Any], None] = None,
    criterion: str = "sh",
    *,
    below: Union[float, None] = None,
    nearest: Union[int, None] = None,
    epoch: EpochLike = "J2000",
) -> Tuple[npt.NDArray[np.int64], npt.NDArray[np.int64], FloatArray]:
    """The pairs of orbits of two tables, or of one table with itself, that
    are close by a D-criterion: the search of meteor streams.

    Every row of `a` is compared with every row of `b` (or, without `b`,
    with every other row of `a`: a row is never paired with itself) on all
    the machine's cores, in C++, in memory for the pairs kept only.

    Parameters
    ----------
    a, b : mapping of str to array_like
        Tables as for `d_criterion`, each column 1-D and of the table's
        length.
    criterion : {"sh", "d", "h", "n"}, optional
        As for `d_criterion`; default "sh".
    below : float, optional
        Keep the pairs with D <= below only.  The rows are then found
        through an index on lower bounds of the criterion, which compares
        only rows that can be that close: the same pairs and D as
        comparing every pair, in a time that grows with the close pairs
        rather than with all pairs.
    nearest : int, optional
        Keep the `nearest` pairs of smallest D of each row of `a` (after
        `below`), in increasing D.  Without `nearest` the pairs come in
        the order of the rows of `a`, then of `b`; a table with itself
        gives each pair once, (i, j) with i < j.
    epoch : str or float, optional
        For "n" with ``ra``, ``dec``: their epoch (default J2000).

    Returns
    -------
    i, j : ndarray of int64
        The rows in `a` and in `b` (in `a` without `b`).
    d : ndarray of float64
        D of each pair.

    Raises
    ------
    InputError
        For a missing column, a value out of range (naming it and its row),
        columns of different lengths, a negative `below` or `nearest`.
    KeyboardInterrupt
        On Ctrl+C, within a fraction of a second.

    Examples
    --------
    >>> orbits = {"q": [0.140, 0.140, 0.953], "e": [0.896, 0.890, 0.959],
    ...           "omega": [324.3, 322.2, 151.5], "node": [261.0, 265.2, 139.4],
    ...           "incl": [23.6, 22.3, 113.1]}
    >>> i, j, d = d_criterion_pairs(orbits, below=0.2)
    >>> i, j, d.round(4)
    (array([0]), array([1]), array([0.0461]))
    """
    if below is None:
        below = float("inf")
    if not below >= 0:
        raise InputError(f"below: expected a number >= 0, got {below!r}")
    if nearest is None:
        nearest = 0
    elif isinstance(nearest, bool) or not isinstance(nearest, (int, np.integer)) or nearest < 1:
        raise InputError(f"nearest: expected a whole number >= 1, got {nearest!r}")
    if criterion == "n":
        columns_a = _encounter_fields(a, "a", epoch)
        columns_b = None if b is None else _encounter_fields(b, "b", epoch)
    else:
        columns_a = _fields(a, _ORBIT_FIELDS, "a")
        columns_b = None if b is None else _fields(b, _ORBIT_FIELDS, "b")
    return _eqconv.d_pairs(columns_a, columns_b, criterion, float(below), int(nearest))


def orbit_groups(
    a: Mapping[str, Any],
    criterion: str = "sh",
    *,
    below: float,
    min_members: int = 2,
    epoch: EpochLike = "J2000",
) -> npt.NDArray[np.int64]:
    """The groups that orbits closer than a threshold form: stream members
    found as a whole, not as pairs.

    Two orbits are neighbours when their D (`criterion`) is at most
    `below`.  With ``min_members=2`` (the default) the groups are the
    connected components of the neighbours (single linkage); with
    ``min_members=N`` greater, DBSCAN's rule (Ester et al. 1996), N
    counting the orbit itself: an orbit with N - 1 neighbours or more is a
    core, neighbouring cores are in one group, an orbit that is not a core
    joins the group of its first core neighbour in table order, and one
    with none is in no group.  The pairs are found through the index of
    `d_criterion_pairs` and never held: memory is a few numbers a row.

    Parameters
    ----------
    a : mapping of str to array_like
        One table, as for `d_criterion_pairs`.
    criterion : {"sh", "d", "h", "n"}, optional
        As for `d_criterion`; default "sh".
    below : float
        The threshold of D, >= 0.
    min_members : int, optional
        N, a whole number >= 1 (1: every orbit in a group, alone if it has
        no neighbour).
    epoch : str or float, optional
        For "n" with ``ra``, ``dec``: their epoch (default J2000).

    Returns
    -------
    ndarray of int64
        Each row's group, numbered 0, 1, ... in the order of the groups'
        first rows; -1 for a row in no group.

    Raises
    ------
    InputError
        As `d_criterion_pairs`, and for a `min_members` below 1.
    KeyboardInterrupt
        On Ctrl+C, within a fraction of a second.

    Examples
    --------
    >>> orbits = {"q": [0.140, 0.953, 0.140], "e": [0.896, 0.959, 0.890],
    ...           "omega": [324.3, 151.5, 322.2], "node": [261.0, 139.4, 265.2],
    ...           "incl": [23.6, 113.1, 22.3]}
    >>> orbit_groups(orbits, below=0.1)
    array([ 0, -1,  0])
    """
    if isinstance(below, bool) or not isinstance(below, (int, float, np.integer, np.floating)) or not below >= 0 \
            or not np.isfinite(below):
        raise InputError(f"below: expected a finite number >= 0, got {below!r}")
    if isinstance(min_members, bool) or not isinstance(min_members, (int, np.integer)) or min_members < 1:
        raise InputError(f"min_members: expected a whole number >= 1, got {min_members!r}")
    if criterion == "n":
        columns = _encounter_fields(a, "a", epoch)
    else:
        columns = _fields(a, _ORBIT_FIELDS, "a")
    return _eqconv.d_groups(columns, criterion, float(below), int(min_members))
