"""The two fixed-column files of meteor work, converted on paths."""

from __future__ import annotations

import numbers
import os
from typing import NamedTuple, Union

from . import _eqconv
from ._errors import InputError

__all__ = ["ConversionCounts", "convert_summary_orbit", "convert_wqf"]

PathLike = Union[str, bytes, "os.PathLike[str]", "os.PathLike[bytes]"]


class ConversionCounts(NamedTuple):
    """What a file conversion did.

    Attributes
    ----------
    lines : int
        The lines written.
    converted : int
        The lines with a value converted.
    copied : int
        The other lines (headers, comments, blank lines), written as they
        were apart from the marker or the label of the conversion.
    """

    lines: int
    converted: int
    copied: int


def convert_summary_orbit(input_path: PathLike, output_path: PathLike, lenient: bool = False) -> ConversionCounts:
    """Convert a summary orbit file from the equinox 1950.0 to 2000.0.

    The same conversion as the program's file mode, byte for byte: radiants
    (columns 23-34) precessed with Newcomb's precession, the elements omega,
    Omega, i (columns 61-78) turned from the FK4 ecliptic and equinox of
    1950.0 to those of 2000.0, each where the decimal points of its group
    stand; a "(1950)" in columns 30-35 becomes "(2000)"; every other byte
    copied; lines written without trailing blanks and with CR LF.

    The output is written to a temporary file in its folder and takes the
    place of `output_path` only when the whole input has converted: after
    any error the output is as it was and no temporary file remains.  A
    character device or a FIFO is written as it is.

    Parameters
    ----------
    input_path, output_path : str, bytes or os.PathLike
        The input file, and the output file to create or replace.
    lenient : bool, optional
        Convert values out of range and a file of another kind as the
        program's dialogue does, instead of refusing them.

    Returns
    -------
    ConversionCounts
        The lines written, converted and copied.

    Raises
    ------
    AlreadyConvertedError
        For an input with "(2000)" in columns 30-35 of a line: converted
        before.  Nothing is written.
    BadFieldError
        For a field that is not a number where its decimal point stands,
        and unless `lenient`: a value out of range (alpha 0 to 360, delta
        -90 to 90, omega and Omega 0 to 360, i 0 to 180), a comma for a
        decimal point, an input of which no line has a group to convert.
        Always for a UTF-8 byte-order mark at the start, which shifts the
        columns.  Its line and columns in the attributes; nothing is
        written.
    FileError
        For an input that cannot be read, an output that cannot be
        written, a directory as output, or an output that is the input
        file (however spelled or linked).
    ValueError
        For a path holding a zero byte, as ``open()`` raises it.
    KeyboardInterrupt
        For Ctrl+C (or another signal whose handler raises) during the
        conversion: it stops, and the output is left as it was.
    """
    return ConversionCounts(
        *_eqconv.convert_summary_orbit(os.fsencode(input_path), os.fsencode(output_path), bool(lenient))
    )


def convert_wqf(
    input_path: PathLike, output_path: PathLike, to: int = 2000, force: bool = False, lenient: bool = False
) -> ConversionCounts:
    """Convert a WQF data file from the equinox 1950.0 to 2000.0, or back.

    The same conversion as the program's file modes, byte for byte: where
    columns 15 and 31 hold decimal points, the right ascension (hours,
    minutes, seconds) and the declination (sign in column 22, degrees,
    minutes, seconds) are precessed with Newcomb's precession and written
    back into the same columns; the first line gets the marker of the
    conversion in columns 56-78; every other byte is copied; lines are
    written without trailing blanks and with CR LF.  The output replaces
    `output_path` only when the whole input has converted, as in
    `convert_summary_orbit`.

    Parameters
    ----------
    input_path, output_path : str, bytes or os.PathLike
        The input file, and the output file to create or replace.
    to : {2000, 1950}, optional
        The equinox to convert to: 2000 (from 1950.0, default) or 1950
        (from 2000.0).
    force : bool, optional
        Convert an input whose first line already carries the marker of
        this conversion; by default it is refused.
    lenient : bool, optional
        As in `convert_summary_orbit`; the ranges of a WQF line are also
        hours 0 to 24, degrees 0 to 90 (the sign in column 22), minutes
        below 60 and seconds up to 60.

    Returns
    -------
    ConversionCounts
        The lines written, converted and copied.

    Raises
    ------
    AlreadyConvertedError
        For an input marked as converted this way before (unless `force`).
    BadFieldError, FileError, ValueError, KeyboardInterrupt
        As `convert_summary_orbit`.
    InputError
        For `to` other than the numbers 2000 and 1950.
    """
    if isinstance(to, str) and to.strip() in ("1950", "2000"):
        raise InputError(
            f"to = {to!r}: write the year as a number, to={to.strip()}, not as text",
            argument="to", value=to,
        )
    if isinstance(to, bool) or not isinstance(to, numbers.Real) or to not in (1950, 2000):
        raise InputError(
            f"to = {to!r}: a WQF data file is converted to 2000 or to 1950", argument="to", value=to
        )
    return ConversionCounts(
        *_eqconv.convert_wqf(os.fsencode(input_path), os.fsencode(output_path), int(to), bool(force), bool(lenient))
    )
