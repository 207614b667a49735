"""Positions, orbital elements and solar longitudes between the frames of two
epochs, and the epochs themselves."""

from __future__ import annotations

import numbers
from typing import NamedTuple, Tuple, Union, overload

import numpy as np
import numpy.typing as npt

from . import _eqconv
from ._typing import Numbers

__all__ = ["Epoch", "parse_epoch", "precess", "elements", "solar_longitude"]

FloatArray = npt.NDArray[np.float64]


class Epoch(NamedTuple):
    """An epoch as `parse_epoch` reads it.

    Attributes
    ----------
    kind : str
        ``"decimal_year"`` (a plain year such as 1950 or 1987.25, Newcomb's
        precession), ``"b1950"`` (FK4), ``"j2000"`` (the J2000 catalogue
        frame, FK5 and ICRS taken as one) or ``"mean_of_date"`` (the mean
        equator and equinox of an instant, IAU 2006).
    year : float
        The year; 1950 for B1950, 2000 for J2000, the Julian epoch of a
        date.
    tt_jd1, tt_jd2 : float
        For ``"j2000"`` and ``"mean_of_date"``: the instant, TT, as a
        two-part Julian date (days); 0 for the other kinds.
    text : str
        The epoch as it was written.
    """

    kind: str
    year: float
    tt_jd1: float
    tt_jd2: float
    text: str


EpochLike = Union[str, float, Epoch]


def _epoch_text(epoch: EpochLike, name: str) -> str:
    if isinstance(epoch, str):
        return epoch
    if isinstance(epoch, Epoch):
        return epoch.text
    if isinstance(epoch, numbers.Integral) and not isinstance(epoch, (bool, np.bool_)):
        return str(int(epoch))
    if isinstance(epoch, numbers.Real) and not isinstance(epoch, (bool, np.bool_)):
        return repr(float(epoch))
    raise TypeError(
        f"{name}: expected an epoch such as '1950', 'B1950', 'J2000' or '2026-12-14', "
        f"or a year as a number, got {type(epoch).__name__}"
    )


def parse_epoch(text: EpochLike) -> Epoch:
    """Read one written epoch.

    Parameters
    ----------
    text : str or float
        One of:

        - ``"1950"``, ``"1987.25"``: a plain decimal year (Newcomb's
          precession, as the program's dialogue); a number is taken as one;
        - ``"B1950"``: the FK4 system, equinox and epoch B1950.0;
        - ``"J2000"``: the J2000 catalogue frame (FK5 = ICRS);
        - ``"J2026.95"``: the mean equator and equinox of that Julian
          epoch, TT;
        - ``"2026-12-14"``, ``"2026-12-14T06:30"``,
          ``"2026-12-14T06:30:15.5"``: that date, TT, proleptic Gregorian;
        - ``"JD2461023.5"``: that Julian date, TT.

        B, J and JD may be lower case; every year must lie strictly between
        -10000 and 10000.

    Returns
    -------
    Epoch

    Raises
    ------
    EpochError
        For any other text; the message says how to write an epoch.
    """
    return Epoch(*_eqconv.parse_epoch(_epoch_text(text, "text")))


@overload
def precess(
    ra: float, dec: float, from_epoch: EpochLike = ..., to_epoch: EpochLike = ..., *, exact: bool = ...,
    out: None = ...,
) -> Tuple[float, float]: ...


@overload
def precess(
    ra: Numbers, dec: Numbers, from_epoch: EpochLike = ..., to_epoch: EpochLike = ...,
    *, exact: bool = ..., out: Tuple[FloatArray, FloatArray],
) -> Tuple[FloatArray, FloatArray]: ...


@overload
def precess(
    ra: Numbers, dec: Numbers, from_epoch: EpochLike = ..., to_epoch: EpochLike = ...,
    *, exact: bool = ..., out: None = ...,
) -> Tuple[Union[float, FloatArray], Union[float, FloatArray]]: ...


def precess(ra, dec, from_epoch="1950", to_epoch="2000", *, exact=False, out=None):
    """Move positions from the mean equator and equinox of one epoch to
    those of another.

    Models, by the two epochs (see `parse_epoch`), as on the command line:

    ========================  ==================================================
    plain years (1950, 2000)  Newcomb's precession, bit for bit the program's
                              dialogue (no E-terms, no FK4 equinox correction)
    B1950 <-> J2000           rigorous FK4 to FK5 with the E-terms, for objects
                              without proper motion (ERFA ``eraFk45z`` and
                              ``eraFk54z``)
    J2000 <-> mean of date    IAU 2006 precession with the frame bias (ERFA
                              ``eraPmat06``); date to date through J2000
    B1950 <-> mean of date    both, composed through J2000
    ========================  ==================================================

    A plain year cannot be paired with any of the other forms.  Not applied:
    proper motion, parallax, nutation, aberration (apart from the FK4
    E-terms), refraction: the positions are mean places.

    Parameters
    ----------
    ra, dec : float or array_like
        Right ascension in [0, 360] and declination in [-90, 90], degrees.
        Broadcast against each other; taken as float64 (a float64 array of
        any strides without a copy).
    from_epoch, to_epoch : str or float, optional
        The two epochs; by default 1950.0 to 2000.0 as the dialogue, with
        Newcomb's precession (``"B1950"`` to ``"J2000"`` is the rigorous
        FK4 to FK5 transformation).
    exact : bool, optional
        False (default): where the transformation is a rotation (between
        plain years, between J2000 and dates), the removal of the FK4
        E-terms and a fixed matrix (from B1950 to J2000 or a date), or a
        fixed matrix and the addition of the E-terms (from J2000 or a date
        to B1950), the sines, cosines and arc tangents are evaluated eight
        at a time with glibc's vector math library on x86-64 processors
        with AVX-512, four at a time with AVX2 (the C++ library's
        ``PositionTransform::apply`` on spans); the results agree with the
        scalar arithmetic, and so with the program's and the command
        line's, to 1e-11 degree in each coordinate (alpha modulo 360), not
        bit for bit.  True: the scalar arithmetic for every position, bit
        for bit its numbers, about ten times slower.
    out : tuple of two ndarrays, optional
        Arrays to write the results into, returned: writeable C-contiguous
        float64 arrays of the broadcast shape that share no memory with the
        arguments or with each other (TypeError or ValueError otherwise).
        A loop over many blocks saves the allocation of the results and the
        first writing of fresh memory, which costs about as much as the
        transformation itself.  After an InputError their contents are
        unspecified.

    Returns
    -------
    ra, dec : float or ndarray
        Degrees, in the broadcast shape of the arguments (floats when both
        are numbers or 0-d arrays, unless `out` is given: its arrays); ra
        in [0, 360) ([0, 360] between plain years, as the dialogue), dec in
        [-90, 90].

    Raises
    ------
    EpochError
        For an epoch that cannot be read, or a plain year paired with
        another form.
    InputError
        For a value that is not finite or out of its range, naming the
        argument and the index of the first such element; for arguments
        that do not broadcast.
    TypeError
        For arguments that are not numbers.

    Examples
    --------
    >>> ra, dec = precess(192.4, 14.8)          # 1950.0 to 2000.0, Newcomb
    >>> round(ra, 3), round(dec, 3)
    (193.024, 14.528)
    >>> ra, dec = precess([192.4, 10.0], 14.8, "B1950", "J2000")
    >>> ra.round(3), dec.round(3)
    (array([193.025,  10.654]), array([14.528, 15.074]))
    """
    return _eqconv.precess(
        ra, dec, _epoch_text(from_epoch, "from_epoch"), _epoch_text(to_epoch, "to_epoch"), bool(exact), out
    )


@overload
def elements(
    omega: float, node: float, incl: float, from_epoch: EpochLike = ..., to_epoch: EpochLike = ...,
    *, exact: bool = ...,
) -> Tuple[float, float, float]: ...


@overload
def elements(
    omega: Numbers, node: Numbers, incl: Numbers, from_epoch: EpochLike = ...,
    to_epoch: EpochLike = ..., *, exact: bool = ...,
) -> Tuple[Union[float, FloatArray], Union[float, FloatArray], Union[float, FloatArray]]: ...


def elements(omega, node, incl, from_epoch="1950", to_epoch="2000", *, exact=False):
    """Move the angular orbital elements omega, Omega, i from the mean
    ecliptic and equinox of one epoch to those of another.

    Frames, as on the command line: 1950 and B1950 the ecliptic of the FK4
    system (obliquity 23.445788 deg), 2000 and J2000 paired with them the
    FK5 ecliptic (IAU 1976 obliquity), turned by the FK4 to FK5 matrix and
    back by its transpose; J2000 paired with a date, and dates, the IAU 2006
    ecliptic of date (ERFA ``eraEcm06``); B1950 and a date through J2000.
    Plain years other than 1950 and 2000 are refused.  Every orbit goes
    through its orientation vectors P and Q, so the result is continuous in
    i; for 1950 to 2000 it is, for every i >= 0.001 deg, the program's
    dialogue's result (which moves only the node of an orbit with a smaller
    i), except that a 360 there is 0 here.

    Parameters
    ----------
    omega, node : float or array_like
        Argument of perihelion and longitude of the ascending node, in
        [0, 360] degrees.
    incl : float or array_like
        Inclination, in [0, 180] degrees.
    from_epoch, to_epoch : str or float, optional
        The two epochs (see `parse_epoch`); by default 1950 to 2000.
    exact : bool, optional
        False (default): the orbits are turned in blocks, the sines,
        cosines and arc tangents evaluated as `precess` evaluates them (the
        C++ library's ``EclipticTransform::elements`` on spans); each angle
        agrees with the scalar arithmetic, and so with the program's and
        the command line's, to 1e-11 degree (omega and node modulo 360),
        not bit for bit.  An orbit whose new inclination lies within 0.57
        deg of 0 or 180 (where omega and node are ill-conditioned), and for
        1950 to 2000 (and B1950 to J2000) one whose new omega or node lies
        within 0.57 deg of 0 or 180, takes the scalar arithmetic.  True:
        the scalar arithmetic for every orbit, bit for bit its numbers.

    Returns
    -------
    omega, node, incl : float or ndarray
        Degrees, in the broadcast shape of the arguments: omega and node in
        [0, 360), incl in [0, 180].  Where sin i < 1e-14 the node is put at
        the equinox (0) and omega carries the longitude of perihelion.

    Raises
    ------
    EpochError, InputError, TypeError
        As `precess`.
    """
    return _eqconv.elements(
        omega, node, incl, _epoch_text(from_epoch, "from_epoch"), _epoch_text(to_epoch, "to_epoch"), bool(exact)
    )


@overload
def solar_longitude(longitude: float, from_epoch: EpochLike, to_epoch: EpochLike, *, exact: bool = ...) -> float: ...


@overload
def solar_longitude(
    longitude: Numbers, from_epoch: EpochLike, to_epoch: EpochLike, *, exact: bool = ...
) -> Union[float, FloatArray]: ...


def solar_longitude(longitude, from_epoch, to_epoch, *, exact=False):
    """Move a solar longitude (the Sun's ecliptic longitude) from the mean
    ecliptic and equinox of one epoch to those of another.

    The direction (cos L, sin L, 0) on the first ecliptic is turned with the
    rotation that `elements` uses and its longitude on the second ecliptic
    returned; its latitude there (at most the angle between the two
    ecliptics) is dropped.  B1950 to J2000 adds about 0.6986 deg.

    Parameters
    ----------
    longitude : float or array_like
        Solar longitude in [0, 360] degrees.
    from_epoch, to_epoch : str or float
        The two epochs (see `parse_epoch` and `elements`).
    exact : bool, optional
        False (default): the sines, cosines and arc tangents in blocks, as
        `precess` evaluates them, within 1e-11 degree of the scalar
        arithmetic (modulo 360).  True: the scalar arithmetic for every
        value, bit for bit the C++ library's ``solar_longitude``.

    Returns
    -------
    float or ndarray
        Degrees in [0, 360).

    Raises
    ------
    EpochError, InputError, TypeError
        As `precess`.
    """
    return _eqconv.solar_longitude(
        longitude, _epoch_text(from_epoch, "from_epoch"), _epoch_text(to_epoch, "to_epoch"), bool(exact)
    )
