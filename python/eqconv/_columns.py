"""The columns of a pandas DataFrame converted between the frames of two
epochs, each in its role, all the columns of a row together.

pandas is imported when `convert_columns` is called, not with the package.
"""

from __future__ import annotations

from typing import TYPE_CHECKING, Any, Hashable, Iterable, List, Optional, Sequence, Tuple

import numpy as np

from . import _eqconv
from ._errors import EpochError, InputError
from ._frames import EpochLike, _epoch_text, parse_epoch

if TYPE_CHECKING:  # pragma: no cover
    import pandas

__all__ = ["convert_columns"]

# The roles, in the order they are converted, and their number of columns.
_ROLES = (("radec", 2), ("ecliptic", 2), ("sollong", 1), ("orbit", 3), ("perihelion", 2))


def _pandas():
    try:
        import pandas
    except ImportError as error:
        raise ModuleNotFoundError(
            "eqconv.convert_columns needs pandas, which is not installed "
            "(Debian: apt install python3-pandas; elsewhere: pip install pandas)",
            name="pandas",
        ) from error
    return pandas


def _groups(value: Any, size: int, role: str) -> List[Tuple[Hashable, ...]]:
    """The groups of column labels given for a role: a list of tuples of
    `size` labels (a single group may be given alone)."""
    if value is None:
        return []
    if size == 1 and not isinstance(value, (list, tuple)):
        return [(value,)]
    if not isinstance(value, (list, tuple)):
        raise TypeError(f"{role}: expected a list of column labels, got {type(value).__name__}")
    items = list(value)
    if size == 1:
        return [(label,) for label in items]
    if len(items) == size and not any(isinstance(item, (list, tuple)) for item in items):
        items = [tuple(items)]  # one group given alone
    groups = []
    for item in items:
        if not isinstance(item, (list, tuple)) or len(item) != size:
            raise TypeError(f"{role}: each group is a tuple of {size} column labels, got {item!r}")
        groups.append(tuple(item))
    return groups


def _is_date(epoch: Any) -> bool:
    return isinstance(epoch, str) and epoch == "date"


def _numbers(pd, frame, label) -> Tuple[np.ndarray, Optional[np.ndarray]]:
    """The values of a column as contiguous float64, NaN where missing, and
    its mask of missing values when it is a nullable (masked) column."""
    series = frame[label]
    dtype = series.dtype
    if pd.api.types.is_bool_dtype(dtype) or not pd.api.types.is_numeric_dtype(dtype) or \
            pd.api.types.is_complex_dtype(dtype):
        raise TypeError(f"column {label!r}: expected numbers, got a column of {dtype}")
    if isinstance(dtype, pd.api.extensions.ExtensionDtype):
        mask = np.ascontiguousarray(series.isna().to_numpy(dtype=bool))
        return np.ascontiguousarray(series.to_numpy(dtype=np.float64, na_value=np.nan)), mask
    return np.ascontiguousarray(series.to_numpy(), dtype=np.float64), None  # read, never written


def _row_dates(pd, frame, label, date_form: str, scale: str, needed: np.ndarray):
    """The TT dates of the rows read from the column `label` where `needed`:
    (tt1, tt2, failure), failure None or the (row position, reason) of the
    first date refused."""
    series = frame[label]
    dtype = series.dtype
    if pd.api.types.is_datetime64_any_dtype(dtype):
        if getattr(dtype, "tz", None) is not None:
            if scale != "utc":
                raise InputError(
                    f"date column {label!r} holds times of a time zone, which are UTC, not {scale.upper()}",
                    argument="scale")
            series = series.dt.tz_convert("UTC").dt.tz_localize(None)
        values, form = np.ascontiguousarray(series.to_numpy(dtype="datetime64[ns]").view(np.int64)), "datetime64"
    elif pd.api.types.is_numeric_dtype(dtype) and not pd.api.types.is_bool_dtype(dtype):
        values, form = _numbers(pd, frame, label)[0], date_form
    elif pd.api.types.is_object_dtype(dtype) or pd.api.types.is_string_dtype(dtype):
        missing = series.isna().to_numpy(dtype=bool)
        texts = series.to_numpy(dtype=object, na_value=None)
        texts[missing] = None
        values, form = texts.tolist(), "text"
    else:
        raise TypeError(f"date column {label!r}: expected dates, got a column of {dtype}")
    tt1, tt2, failure = _eqconv.row_dates(values, form, scale, needed)
    return tt1, tt2, None if failure is None else (failure[0], failure[3])


def _check_label(frame, label, role: str) -> None:
    try:
        where = frame.columns.get_loc(label)
    except (KeyError, TypeError):
        raise InputError(f"{role}: {label!r} is not a column of the frame", argument=role) from None
    if not isinstance(where, (int, np.integer)):
        raise InputError(f"{role}: the frame has more than one column {label!r}", argument=role)


def _raise_row(frame, position: int, label, reason: str, value: Any = None, show: bool = False) -> None:
    """Raises InputError for the value of column `label` at row `position`."""
    shown = f" = {value!r}" if show else ""
    raise InputError(f"row {frame.index[position]!r}, column {label!r}{shown}: {reason}", argument=label,
                     index=(position,), value=value)


def convert_columns(
    frame: "pandas.DataFrame",
    frm: EpochLike,
    to: EpochLike,
    *,
    radec: Sequence[Tuple[Hashable, Hashable]] = (),
    ecliptic: Sequence[Tuple[Hashable, Hashable]] = (),
    sollong: Iterable[Hashable] = (),
    orbit: Sequence[Tuple[Hashable, Hashable, Hashable]] = (),
    perihelion: Sequence[Tuple[Hashable, Hashable]] = (),
    date: Optional[Hashable] = None,
    scale: str = "utc",
    date_form: str = "auto",
) -> "pandas.DataFrame":
    """Convert the columns of a table from the frame of one epoch to that of
    another, every role's columns of a row together.

    Each role is converted as the functions of the package convert it:
    `radec` as `precess` (``exact=True``), `orbit` and `sollong` as
    `elements` and `solar_longitude`, `ecliptic` by the rotation of the
    ecliptic that `elements` uses; `perihelion` is recomputed from the
    row's converted orbit.  Every other column is copied unchanged.

    Parameters
    ----------
    frame : pandas.DataFrame
        The table; it is not changed.  Columns are named by their labels,
        which must be unique among the frame's columns.
    frm, to : str or float
        The two epochs, any form that `parse_epoch` reads (``"B1950"``,
        ``"J2000"``, ``"2026-12-14"``, ...), or ``"date"``: the mean equator
        and equinox (or ecliptic and equinox) of each row's own date, read
        from the column `date`.  A plain year (``1950``) cannot be paired
        with ``"date"``.
    radec : list of (ra, dec), optional
        Right ascension in [0, 360] and declination in [-90, 90], degrees.
    ecliptic : list of (longitude, latitude), optional
        Ecliptic directions (a radiant or a heliocentric direction),
        longitude in [0, 360] and latitude in [-90, 90], degrees.
    sollong : list of labels, optional
        Solar longitudes in [0, 360] degrees.
    orbit : list of (peri, node, incl), optional
        The argument of perihelion omega and the longitude of the node
        Omega in [0, 360], the inclination i in [0, 180], degrees.
    perihelion : list of (Pi, b), optional
        The longitude of perihelion and its latitude, recomputed from the
        row's converted orbit (the first of the `orbit` groups that the
        row has): ``Pi = Omega + omega`` (mod 360), ``b = asin(sin i sin
        omega)``.  Needs an `orbit`.
        A single group of any role may be given alone (``radec=("ra",
        "dec")``, ``sollong="sol"``).
    date : label, optional
        The column of each row's date, needed when `frm` or `to` is
        ``"date"``: Julian dates or modified Julian dates (numbers, see
        `date_form`), texts (``"2018-12-10T01:06:56.588"``,
        ``"2018-12-10 01:06"``, ``"JD2458462.54649"``, ``"MJD58462.5"``),
        or datetime64 values (a time zone's are converted to UTC).  Only
        the dates of rows with values to convert are read.
    scale : {"utc", "tt"}, optional
        The time scale of the dates: UTC (default), turned into TT with
        ERFA's table of leap seconds, or TT.
    date_form : {"auto", "jd", "mjd"}, optional
        How a date column of numbers is read: Julian dates (``"jd"``),
        modified Julian dates (``"mjd"``), or, by default, as the table
        command reads them: a Julian date from 2000000 on, a modified
        Julian date below 1000000, any number between refused.

    Returns
    -------
    pandas.DataFrame
        A new frame, with the same index and columns, in which the named
        columns hold the converted values, degrees: float64 columns, or
        ``Float64`` where the column was a nullable one (``Float64``,
        ``Int64``, ...).  Right ascensions, longitudes, omega and Omega in
        [0, 360), latitudes in [-90, 90], i in [0, 180].  A missing value
        (NaN, ``pd.NA``) stays missing, as it was.

    Raises
    ------
    InputError
        For a value out of its range or not finite, a group with some
        members missing and others present, a perihelion present where the
        row has no orbit, or a date that is missing or cannot be read (on a
        row with values to convert): the message names the row and the
        column (``row 3, column 'dec': ...``), the attribute ``index``
        holds the row's position.  Also for a label that is not a column of
        the frame or not unique, a column named twice, a `perihelion`
        without its `orbit`, a missing `date`, a bad `scale` or
        `date_form`, or no column named at all.
    EpochError
        For an epoch that cannot be read, or two that cannot be paired.
    TypeError
        For a `frame` that is not a DataFrame, or a named column that does
        not hold numbers (or dates).
    ModuleNotFoundError
        When pandas is not installed.

    Examples
    --------
    Radiants and solar longitudes of a J2000 list moved to the mean
    equinox of each meteor's own date (UTC):

    >>> import pandas as pd
    >>> meteors = pd.DataFrame({"ra": [46.2, 112.3], "dec": [57.4, 32.5], "sol": [140.0, 262.2],
    ...                         "utc": ["2018-08-12T22:10:05", "2018-12-14T01:30"]})
    >>> convert_columns(meteors, "J2000", "date", radec=("ra", "dec"), sollong="sol", date="utc").round(4)
             ra      dec       sol                  utc
    0   46.5559  57.4715  140.2600  2018-08-12T22:10:05
    1  112.6049  32.4597  262.4647     2018-12-14T01:30
    """
    pd = _pandas()
    if not isinstance(frame, pd.DataFrame):
        raise TypeError(f"frame: expected a pandas DataFrame, got {type(frame).__name__}")
    if scale not in ("utc", "tt"):
        raise InputError(f"scale = {scale!r}: a time scale is 'utc' or 'tt'", argument="scale")
    if date_form not in ("auto", "jd", "mjd"):
        raise InputError(f"date_form = {date_form!r}: a date column of numbers is read as 'auto', 'jd' or "
                         "'mjd'", argument="date_form")
    given = {"radec": radec, "ecliptic": ecliptic, "sollong": sollong, "orbit": orbit, "perihelion": perihelion}
    groups = [(role, group) for role, size in _ROLES for group in _groups(given[role], size, role)]
    if not groups:
        raise InputError("no column to convert: name some with radec, ecliptic, sollong, orbit or perihelion")
    orbits = [group for role, group in groups if role == "orbit"]
    perihelia = [group for role, group in groups if role == "perihelion"]
    if perihelia and not orbits:
        raise InputError("the perihelion is recomputed from the row's orbit: name its columns with orbit="
                         "(peri, node, incl)", argument="perihelion")

    named = set()
    for role, group in groups:
        for label in group:
            _check_label(frame, label, role)
            if label in named:
                raise InputError(f"column {label!r} is named twice", argument=role)
            named.add(label)
    dated = _is_date(frm) or _is_date(to)
    if date is not None:
        _check_label(frame, date, "date")
        if date in named:
            raise InputError(f"column {date!r} is named both as the date and as a column to convert",
                             argument="date")
    elif dated:
        raise InputError("frm or to is 'date': name the column of the rows' dates with date=",
                         argument="date")
    from_text = "date" if _is_date(frm) else _epoch_text(frm, "frm")
    to_text = "date" if _is_date(to) else _epoch_text(to, "to")
    for text, name in ((from_text, "frm"), (to_text, "to")):
        if text != "date" and dated and parse_epoch(text).kind == "decimal_year":
            raise EpochError(f"{name} = {text!r}: a plain year cannot be paired with each row's date; write "
                             "B1950, J2000 or a date", argument=name, epoch=text)

    columns = {label: _numbers(pd, frame, label) for _, group in groups for label in group}
    values = {label: v for label, (v, _) in columns.items()}
    for role, group in groups:
        missing = np.column_stack([np.isnan(values[label]) for label in group])
        partial = np.flatnonzero(missing.any(axis=1) & ~missing.all(axis=1))
        if partial.size:
            row = int(partial[0])
            gone = group[int(np.flatnonzero(missing[row])[0])]
            kept = group[int(np.flatnonzero(~missing[row])[0])]
            _raise_row(frame, row, gone, f"missing while {kept!r} of the same {role} group is not: a group is "
                       "converted whole or left missing whole")
    if perihelia:
        no_orbit = np.logical_and.reduce([np.isnan(values[group[0]]) for group in orbits])
        for group in perihelia:
            stranded = np.flatnonzero(no_orbit & ~np.isnan(values[group[0]]))
            if stranded.size:
                _raise_row(frame, int(stranded[0]), group[0],
                           "the perihelion is recomputed from the row's orbit, which is missing")

    tt1 = tt2 = None
    if dated:
        # The dates of the rows with values to convert.
        needed = np.logical_or.reduce([~np.isnan(v) for v in values.values()])
        tt1, tt2, failure = _row_dates(pd, frame, date, date_form, scale, needed)
        if failure is not None:
            _raise_row(frame, failure[0], date, failure[1], value=frame[date].iloc[failure[0]])
    engine_groups = [(role, [values[label] for label in group]) for role, group in groups]
    converted, failure = _eqconv.convert_rows(engine_groups, from_text, to_text, tt1, tt2, len(frame))
    if failure is not None:
        position, group_index, member, reason = failure
        if group_index < 0:
            _raise_row(frame, position, date, reason, value=frame[date].iloc[position])
        label = groups[group_index][1][member]
        _raise_row(frame, position, label, reason, value=float(values[label][position]), show=True)

    replaced = {}
    for (_, group), results in zip(groups, converted):
        for label, result in zip(group, results):
            mask = columns[label][1]
            replaced[label] = result if mask is None else pd.arrays.FloatingArray(result, mask)
    return _new_frame(pd, frame, replaced)


def _new_frame(pd, frame, replaced):
    """A new frame: `frame`'s columns copied, those in `replaced` replaced.

    Built column by column, not as a copy then changed: replacing a column
    of a copy moves every other column of its block (a second on a million
    rows), and an index with repeated labels could not be aligned.
    """
    arrays = {k: replaced[label] if label in replaced else frame.iloc[:, k].array.copy()
              for k, label in enumerate(frame.columns)}
    out = pd.DataFrame(arrays, index=frame.index, copy=False)
    out.columns = frame.columns
    out.attrs = dict(frame.attrs)
    return out
