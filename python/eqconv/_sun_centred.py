"""Radiants in sun-centred ecliptic coordinates on J2000."""

from __future__ import annotations

from typing import Any, Tuple, Union

import numpy as np
import numpy.typing as npt

from . import _eqconv
from ._frames import EpochLike, _epoch_text
from ._typing import Numbers

_Floats = Union[float, npt.NDArray[np.float64]]


def sun_centred(
    sollong: Numbers, lon: Numbers, lat: Numbers, *, radec: bool = False, epoch: EpochLike = "J2000"
) -> Tuple[_Floats, _Floats]:
    """Radiants in sun-centred ecliptic coordinates: lambda - lambda_sun in
    [0, 360) and beta, degrees, on the mean ecliptic and equinox of J2000.

    Parameters
    ----------
    sollong : numbers or arrays
        The solar longitude of each radiant, degrees on the ecliptic of `epoch`.
    lon, lat : numbers or arrays
        The radiant: ecliptic longitude and latitude on `epoch`, or with
        ``radec=True`` right ascension and declination on its equator.
    radec : bool
        Whether `lon`, `lat` are right ascension and declination.
    epoch : str or number or Epoch
        The equinox of the radiants and solar longitudes ("J2000", "B1950",
        a date...); everything is brought to J2000 first.

    Returns
    -------
    (lon, lat) : floats or float64 arrays of the broadcast shape
        The apex of the Earth's way lies near lon = 270.

    Examples
    --------
    >>> lon, lat = sun_centred(261.0, 110.0, 10.5)
    >>> round(float(lon), 6), round(float(lat), 6)
    (209.0, 10.5)
    """
    return _eqconv.sun_centred(sollong, lon, lat, bool(radec), _epoch_text(epoch, "epoch"))


def sun_centred_columns(
    table: Any,
    sollong: str,
    lon: str,
    lat: str,
    *,
    radec: bool = False,
    epoch: EpochLike = "J2000",
    names: Tuple[str, str] = ("sun_centred_lon", "sun_centred_lat"),
) -> Any:
    """A new pandas DataFrame: `table` with two columns appended, the
    sun-centred ecliptic longitude and latitude (J2000) of each row's radiant
    (see `sun_centred`).

    Parameters
    ----------
    table : pandas.DataFrame
    sollong, lon, lat : str
        The names of the columns of the solar longitude and the radiant
        (ecliptic, or with ``radec=True`` right ascension and declination).
    radec : bool
    epoch : str or number or Epoch
        The equinox of those columns.
    names : (str, str)
        The names of the two columns appended.

    Returns
    -------
    pandas.DataFrame
    """
    out = table.copy()
    values = [np.asarray(table[c], dtype=np.float64) for c in (sollong, lon, lat)]
    out[names[0]], out[names[1]] = sun_centred(*values, radec=radec, epoch=epoch)
    return out
