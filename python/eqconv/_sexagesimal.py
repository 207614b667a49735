"""Hours, degrees, minutes and seconds, to and from degrees."""

from __future__ import annotations

from typing import NamedTuple, Union, overload

import numpy as np
import numpy.typing as npt

from . import _eqconv
from ._typing import Numbers

__all__ = ["Hms", "Dms", "hms_to_degrees", "dms_to_degrees", "degrees_to_hms", "degrees_to_dms"]

FloatArray = npt.NDArray[np.float64]
IntArray = npt.NDArray[np.int64]


class Hms(NamedTuple):
    """Hours, minutes and seconds of time: ints and a float for a number,
    int64 and float64 arrays for an array."""

    hours: Union[int, IntArray]
    minutes: Union[int, IntArray]
    seconds: Union[float, FloatArray]


class Dms(NamedTuple):
    """Degrees, minutes and seconds of arc, never negative, and the sign (1
    or -1) of the angle: ints and a float for a number, int64 and float64
    arrays for an array.  ``dms_to_degrees(*parts)`` gives the angle back."""

    degrees: Union[int, IntArray]
    minutes: Union[int, IntArray]
    seconds: Union[float, FloatArray]
    sign: Union[int, IntArray]


@overload
def hms_to_degrees(hours: float, minutes: float, seconds: float) -> float: ...


@overload
def hms_to_degrees(
    hours: Numbers, minutes: Numbers, seconds: Numbers
) -> Union[float, FloatArray]: ...


def hms_to_degrees(hours, minutes, seconds):
    """Hours, minutes and seconds of time to degrees:
    ((minutes / 60 + hours) + seconds / 3600) * 15.

    Parameters
    ----------
    hours : float or array_like
        Whole hours, 0 to 24 (24 only with 0 minutes and 0 seconds).
    minutes : float or array_like
        Whole minutes of time, 0 to 59.
    seconds : float or array_like
        Seconds of time, 0 to 60 (60 excluded).

    Returns
    -------
    float or ndarray
        Degrees, 0 to 360, in the broadcast shape of the arguments.

    Raises
    ------
    InputError
        For a part that is not a whole number where one must be, or out of
        its range, naming the argument and the index.

    Examples
    --------
    >>> hms_to_degrees(12, 30, 0.0)
    187.5
    """
    return _eqconv.hms_to_degrees(hours, minutes, seconds)


@overload
def dms_to_degrees(degrees: float, minutes: float, seconds: float, sign: float = ...) -> float: ...


@overload
def dms_to_degrees(
    degrees: Numbers, minutes: Numbers, seconds: Numbers, sign: Numbers = ...
) -> Union[float, FloatArray]: ...


def dms_to_degrees(degrees, minutes, seconds, sign=1):
    """Degrees, minutes and seconds of arc to degrees.

    The sign of the angle is given either by ``sign=-1`` with parts that
    are not negative, which is how `degrees_to_dms` returns it and the only
    way to write an angle between -1 and 0 degrees with a degree part of 0
    that cannot carry a minus sign; or, as the C++ library takes it, by
    any negative part, with ``sign=1``: the angle is then negative, of
    magnitude (|minutes| / 60 + |degrees|) + |seconds| / 3600.

    Parameters
    ----------
    degrees : float or array_like
        Whole degrees, -360 to 360.
    minutes : float or array_like
        Whole minutes of arc, -59 to 59.
    seconds : float or array_like
        Seconds of arc, between -60 and 60.
    sign : int or array_like, optional
        1 (default) or -1.

    Returns
    -------
    float or ndarray
        Degrees, in the broadcast shape of the arguments.

    Raises
    ------
    InputError
        For a part out of its range or not whole, a sign other than 1 and
        -1, or a sign of -1 with a negative part (the sign given twice).

    Examples
    --------
    >>> dms_to_degrees(0, 30, 0.0, sign=-1)
    -0.5
    >>> dms_to_degrees(*degrees_to_dms(-0.5))
    -0.5
    """
    return _eqconv.dms_to_degrees(degrees, minutes, seconds, sign)


def degrees_to_hms(angle: Numbers) -> Hms:
    """Degrees to hours, minutes and seconds of time.

    Hours and minutes are truncated, never rounded; the seconds are not
    rounded either (round them where they are written: 59.9996 s written
    with two decimals is 60.00).

    Parameters
    ----------
    angle : float or array_like
        Right ascension, 0 to 360 degrees (360 gives 24 hours).

    Returns
    -------
    Hms
        hours, minutes (ints, or int64 arrays) and seconds (float, or
        float64 array), in the shape of `angle`.

    Raises
    ------
    InputError
        For an angle that is not finite or outside 0 to 360.

    Examples
    --------
    >>> degrees_to_hms(187.5)
    Hms(hours=12, minutes=30, seconds=0.0)
    """
    return Hms(*_eqconv.degrees_to_hms(angle))


def degrees_to_dms(angle: Numbers) -> Dms:
    """Degrees to degrees, minutes and seconds of arc, and a sign.

    The parts are those of the magnitude of the angle, truncated, never
    negative; the sign is 1 or -1 (-1 for a negative angle, 1 for 0 and
    -0.0).  So the sign of a declination between -1 and 0 degrees, whose
    degree part is 0, is kept in the sign.

    Parameters
    ----------
    angle : float or array_like
        Degrees, -360 to 360.

    Returns
    -------
    Dms
        degrees, minutes (ints, or int64 arrays), seconds (float, or
        float64 array) and sign (int, or int64 array), in the shape of
        `angle`.

    Raises
    ------
    InputError
        For an angle that is not finite or outside -360 to 360.

    Examples
    --------
    >>> degrees_to_dms(-0.5)
    Dms(degrees=0, minutes=30, seconds=0.0, sign=-1)
    """
    return Dms(*_eqconv.degrees_to_dms(angle))
