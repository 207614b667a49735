"""Meteor shower association on one equinox: the reference table loaded
once, each meteor's shower as an IAU number and code.

pandas is imported when `associate_columns` is called, not with the package.
"""

from __future__ import annotations

import os
from typing import TYPE_CHECKING, Any, Hashable, Optional, Tuple, Union

import numpy as np
import numpy.typing as npt

from . import _eqconv
from ._errors import InputError
from ._frames import EpochLike, _epoch_text

if TYPE_CHECKING:  # pragma: no cover
    import pandas

__all__ = ["ShowerTable", "associate_showers", "associate_columns"]


class ShowerTable:
    """A reference of shower association, loaded once and reused.

    ``ShowerTable()`` (or ``ShowerTable("gmn")``) is the GMN shower table
    measured from GMN data up to 2023-05-18, built into the package;
    ``ShowerTable(path)`` reads a file: a table of the GMN layout, an
    established showers list (RMS/UKMON, '|' separated) or an IAU MDC
    shower list, told apart by their first line.

    Attributes
    ----------
    name : str
        "gmn 2023-05-18", or the file's name.
    kind : str
        "gmn", "established" or "mdc".
    iau_no : ndarray of int64, code : ndarray of str
        The IAU number and code of each row.
    """

    def __init__(self, source: Union[str, "os.PathLike[str]"] = "gmn") -> None:
        if isinstance(source, str) and source == "gmn":
            self._table = _eqconv.ShowerTable.gmn()
        else:
            self._table = _eqconv.ShowerTable.read_file(os.fsencode(source))
        self.name: str = self._table.name
        self.kind: str = self._table.kind
        self.iau_no: npt.NDArray[np.int64] = self._table.iau_no
        codes = self._table.code
        width = max((len(c) for c in codes), default=1)
        # One more row, the sporadics': number -1, code "".
        self.code: npt.NDArray[np.str_] = np.array(codes, dtype=f"<U{width}")
        self._numbers = np.append(self.iau_no, np.int64(-1))
        self._codes = np.append(self.code, np.array([""], dtype=self.code.dtype))

    def __len__(self) -> int:
        return len(self._table)

    def __repr__(self) -> str:
        return f"ShowerTable({self.name!r}: {self.kind}, {len(self)} rows)"


_builtin: Optional[ShowerTable] = None


def _reference(reference: Any) -> ShowerTable:
    global _builtin
    if isinstance(reference, ShowerTable):
        return reference
    if reference is None or (isinstance(reference, str) and reference == "gmn"):
        # The built-in table is read once for the process.
        if _builtin is None:
            _builtin = ShowerTable()
        return _builtin
    if isinstance(reference, (str, os.PathLike)):
        return ShowerTable(reference)
    raise TypeError(f"reference: expected None, 'gmn', a path or a ShowerTable, got {type(reference).__name__}")


def _positive(value: Optional[float], name: str, high: float) -> Optional[float]:
    if value is None:
        return None
    x = float(value)
    if not (0.0 < x <= high):
        raise InputError(f"{name}: expected a number above 0 and at most {high:g}, got {value!r}", argument=name)
    return x


def _factor(value: float, name: str) -> float:
    x = float(value)
    if not (0.0 < x < float("inf")):
        raise InputError(f"{name}: expected a finite number above 0, got {value!r}", argument=name)
    return x


def associate_showers(
    sollong: npt.ArrayLike,
    lon: npt.ArrayLike,
    lat: npt.ArrayLike,
    vg: npt.ArrayLike,
    *,
    radec: bool = False,
    epoch: EpochLike = "J2000",
    sollong_epoch: Optional[EpochLike] = None,
    reference: Any = None,
    sol_window: Optional[float] = None,
    radius: Optional[float] = None,
    disp_factor: float = 1.0,
    vg_percent: float = 10.0,
) -> Tuple[Any, Any]:
    """The meteor shower of each meteor, by the GMN method, on J2000.

    A meteor belongs to a row of the reference when its solar longitude is
    within `sol_window` of the row's, its sun-centred radiant (ecliptic
    longitude minus solar longitude, latitude) within the row's dispersion
    times `disp_factor` (or within `radius`), and its Vg within `vg_percent`
    percent of the row's; of those rows the best has the smallest
    ``|dL|/W + distance/limit + (100|dVg|/Vg)/P``, the first in the table on
    a tie.  The radiant and solar longitude are brought to J2000 first.

    Parameters
    ----------
    sollong, lon, lat, vg : float or array_like
        Solar longitude (degrees, [0, 360], on `sollong_epoch`), the
        geocentric radiant (ecliptic longitude and latitude, or with `radec`
        right ascension and declination; degrees, on `epoch`) and the
        geocentric velocity (km/s).  Broadcast together.  NaN is a missing
        value: the meteor is then sporadic.
    radec : bool
        The radiant is given as right ascension and declination.
    epoch : str or Epoch
        The equinox of the radiant (B1950, J2000, a date, ...).
    sollong_epoch : str or Epoch, optional
        The equinox of the solar longitude; default: `epoch`.
    reference : None, "gmn", path or ShowerTable
        The reference; None: the built-in GMN table.
    sol_window : float, optional
        W, degrees; default: the reference's (1; 5 for an IAU MDC list).
    radius : float, optional
        R, a fixed radius in degrees; default: the GMN table's dispersion
        times `disp_factor`, 3 for the other references.
    disp_factor, vg_percent : float
        F and P.

    Returns
    -------
    iau_no : int or ndarray of int64
        -1 for a sporadic.
    iau_code : str or ndarray of str
        "" for a sporadic.

    Examples
    --------
    A Geminid on the GMN table's row at 257.8 degrees (sun-centred
    longitude 208.43, latitude 10.73, Vg 33.4 km/s):

    >>> associate_showers(257.8, 106.23, 10.72, 33.4)
    (4, 'GEM')
    """
    table = _reference(reference)
    epoch_text = _epoch_text(epoch, "epoch")
    sollong_text = epoch_text if sollong_epoch is None else _epoch_text(sollong_epoch, "sollong_epoch")
    rows = _eqconv.associate(
        table._table, sollong, lon, lat, vg, bool(radec), epoch_text, sollong_text,
        _positive(sol_window, "sol_window", 180.0), _positive(radius, "radius", 180.0),
        _factor(disp_factor, "disp_factor"), _factor(vg_percent, "vg_percent"),
    )
    at = np.asarray(rows)
    numbers = table._numbers[at]
    codes = table._codes[at]
    if at.ndim == 0:
        return int(numbers), str(codes)
    return numbers, codes


def _pandas():
    try:
        import pandas
    except ImportError as error:
        raise ModuleNotFoundError(
            "eqconv.associate_columns needs pandas, which is not installed "
            "(Debian: apt install python3-pandas; elsewhere: pip install pandas)",
            name="pandas",
        ) from error
    return pandas


def associate_columns(
    frame: "pandas.DataFrame",
    *,
    sollong: Hashable,
    lon: Hashable,
    lat: Hashable,
    vg: Hashable,
    columns: Tuple[Hashable, Hashable] = ("iau_no", "iau_code"),
    radec: bool = False,
    epoch: EpochLike = "J2000",
    sollong_epoch: Optional[EpochLike] = None,
    reference: Any = None,
    sol_window: Optional[float] = None,
    radius: Optional[float] = None,
    disp_factor: float = 1.0,
    vg_percent: float = 10.0,
) -> "pandas.DataFrame":
    """A new DataFrame: `frame` with the shower of each row in two columns.

    Parameters
    ----------
    frame : pandas.DataFrame
        The meteors, one a row; not changed.
    sollong, lon, lat, vg : column labels
        The columns read as numbers, as `associate_showers` takes them (a
        missing value makes the row sporadic).
    columns : (label, label)
        The two columns written, replacing columns of those labels.
    radec, epoch, sollong_epoch, reference, sol_window, radius, disp_factor, vg_percent
        As for `associate_showers`.

    Returns
    -------
    pandas.DataFrame
        A copy of `frame` with the IAU number (int64, -1 for a sporadic) and
        code (str, "" for a sporadic) of each row.
    """
    pd = _pandas()
    if not isinstance(frame, pd.DataFrame):
        raise TypeError(f"frame: expected a pandas DataFrame, got {type(frame).__name__}")
    values = []
    for label, name in ((sollong, "sollong"), (lon, "lon"), (lat, "lat"), (vg, "vg")):
        if label not in frame.columns:
            raise InputError(f"{name}: the DataFrame has no column {label!r}", argument=name)
        try:
            values.append(pd.to_numeric(frame[label], errors="raise").to_numpy(dtype=np.float64, na_value=np.nan))
        except (ValueError, TypeError) as error:
            raise InputError(f"{name}: column {label!r} holds a value that is not a number ({error})",
                             argument=name) from None
    numbers, codes = associate_showers(
        *values, radec=radec, epoch=epoch, sollong_epoch=sollong_epoch, reference=reference,
        sol_window=sol_window, radius=radius, disp_factor=disp_factor, vg_percent=vg_percent,
    )
    out = frame.copy()
    out[columns[0]] = np.asarray(numbers, dtype=np.int64)
    out[columns[1]] = np.asarray(codes, dtype=object)
    return out
