"""The files of meteor work converted on paths: the two fixed-column files,
and the tables (csv, GMN trajectory summaries, IAU MDC shower lists,
UFOOrbit)."""

from __future__ import annotations

import contextlib
import numbers
import os
import signal
import threading
from typing import Any, Dict, Hashable, Iterable, Iterator, List, NamedTuple, Optional, Sequence, Tuple, Union

from . import _eqconv
from ._columns import _drift_groups, _groups
from ._errors import AlreadyConvertedError, InputError
from ._frames import EpochLike, _epoch_text, parse_epoch

__all__ = ["ConversionCounts", "convert_summary_orbit", "convert_wqf", "convert_table"]

_FORMATS = ("auto", "csv", "gmn", "gmn-csv", "mdc", "ufoorbit")
_DELIMITERS = {",": ",", ";": ";", "|": "|", "\t": "\t", "tab": "\t"}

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


class _EndedBySignal(BaseException):
    """A signal that ends the process came during a conversion."""


@contextlib.contextmanager
def _ending_signals_stop_the_conversion() -> Iterator[None]:
    """SIGTERM and SIGHUP, where they still end the process as by default,
    stop a conversion as Ctrl+C does: between two reads, the output's
    temporary file removed and the output left as it was.  The process then
    ends by the same signal, as it would have without this.  (Python can
    only take signals in its main thread; elsewhere nothing changes.)"""
    taken: Dict[int, Any] = {}
    if threading.current_thread() is threading.main_thread():
        def stop(signum: int, frame: Any) -> None:
            raise _EndedBySignal(signum)

        for name in ("SIGTERM", "SIGHUP"):
            number = getattr(signal, name, None)
            if number is not None and signal.getsignal(number) == signal.SIG_DFL:
                taken[number] = signal.signal(number, stop)
    ended: Optional[int] = None
    try:
        yield
    except _EndedBySignal as stopped:
        ended = stopped.args[0]
    finally:
        for number, previous in taken.items():
            signal.signal(number, previous)
    if ended is not None:
        os.kill(os.getpid(), ended)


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
    with _ending_signals_stop_the_conversion():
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
    with _ending_signals_stop_the_conversion():
        return ConversionCounts(
            *_eqconv.convert_wqf(os.fsencode(input_path), os.fsencode(output_path), int(to), bool(force),
                                 bool(lenient))
        )


def _column_name(name: Hashable, role: str) -> str:
    """A column as the table reader takes it: a header name, or a number
    from 1 written in decimal."""
    if isinstance(name, str) and name:
        return name
    if isinstance(name, numbers.Integral) and not isinstance(name, bool) and int(name) >= 1:
        return str(int(name))
    raise InputError(f"{role}: a column is a header name or a number from 1, not {name!r}", argument=role)


def convert_table(
    input_path: PathLike,
    output_path: PathLike,
    *,
    to: EpochLike,
    frm: Optional[EpochLike] = None,
    format: str = "auto",
    radec: Sequence[Tuple[Union[str, int], Union[str, int]]] = (),
    ecliptic: Sequence[Tuple[Union[str, int], Union[str, int]]] = (),
    sollong: Iterable[Union[str, int]] = (),
    orbit: Sequence[Tuple[Union[str, int], Union[str, int], Union[str, int]]] = (),
    perihelion: Sequence[Tuple[Union[str, int], Union[str, int]]] = (),
    date: Optional[Union[str, int]] = None,
    delimiter: Optional[str] = None,
    digits: Optional[int] = None,
    force: bool = False,
    drift: Optional[Tuple[Union[str, int], Union[str, int]]] = None,
    per: Optional[str] = None,
    to_sollong: Optional[float] = None,
    keep: bool = False,
) -> ConversionCounts:
    """Convert the columns of a table file from the frame of one epoch to
    that of another, as the command ``eqconv table`` does, byte for byte.

    Formats: csv (RFC 4180), the Global Meteor Network's trajectory
    summaries (gmn) and CSV export (gmn-csv), the IAU Meteor Data Center's
    shower lists (mdc) and UFOOrbit's CSV (ufoorbit); the README's section
    on the table command
    describes each, and which columns it converts by default.  Every byte
    outside the converted fields is written as it was read; a converted
    value keeps its field's width, alignment, quotes, number of decimals,
    leading zeros and sign style; with `frm` and `to` the same frame every
    byte is kept.  Missing values (empty fields, ``None``, ``nan``,
    ``NaN``, ``...``) pass untouched.  A gmn or mdc file converted to
    anything but J2000 records the equinox it is in, which a later
    conversion takes as its `frm`.

    The output is written to a temporary file in its folder and takes the
    place of `output_path` only when the whole input has converted, as in
    `convert_summary_orbit`.

    Parameters
    ----------
    input_path, output_path : str, bytes or os.PathLike
        The input file, and the output file to create or replace.
    to : str or float
        The epoch to convert to: any form that `parse_epoch` reads, or
        ``"date"``: the mean equator and equinox of each row's own date.
    frm : str or float, optional
        The epoch the table is in (forms as `to`).  By default the equinox
        that a converted gmn or mdc file records, else the format's own
        (J2000 for gmn, gmn-csv and mdc); csv and ufoorbit files need it.
    format : {"auto", "csv", "gmn", "gmn-csv", "mdc", "ufoorbit"}, optional
        The table's format, by default detected from its content.
    radec, ecliptic, sollong, orbit, perihelion : optional
        The columns to convert, as `convert_columns` takes them, each named
        by its header name or by its number from 1; when none is named, the
        format's own (none for csv).  The perihelion (longitude Omega +
        omega, latitude asin(sin i sin omega)) moves as the row's first
        orbit moves.
    date : str or int, optional
        The column of each row's date (UTC: a Julian date from 2000000, a
        modified Julian date below 1000000, or a date and time), needed
        when `frm` or `to` is ``"date"``; by default the format's own.
    delimiter : {",", ";", "\\t", "|", "tab"}, optional
        The delimiter of a csv file, by default detected.
    digits : int, optional
        The number of decimals written, 0 to 15; by default each field
        keeps its own.
    force : bool, optional
        Convert a gmn or mdc file whose recorded equinox contradicts `frm`,
        or a gmn file that records none from another `frm` than J2000; by
        default it is refused.
    drift : (dra, ddec), optional
        The columns of the radiant's drift: each row's radiant (the first
        `radec` group) is moved along it, as `drift` moves one, from the
        row's solar longitude (the first `sollong` column) to
        `to_sollong`, which the solar longitude's field then holds.  The
        row is converted first: the drift works on the equinox of `to`
        (the drift columns are used as they are; the precession turns them
        by about 1.4 degrees a century).  Named also for mdc files.
    per : {"day", "degree"}
        The unit of the drift; required with `drift`.
    to_sollong : float
        The solar longitude to move the radiants to, degrees on the equinox
        of `to`; required with `drift`.
    keep : bool, optional
        Keep the columns as they are and append the converted ones beside
        them, each named by its name and `to` (``RAgeo_B1950``); the file
        then records no equinox.

    Returns
    -------
    ConversionCounts
        Counted in records (lines; a csv record may span several): all of
        them, the data rows with a value converted, and the others
        (comments, headers, rows whose values are all missing).

    Raises
    ------
    AlreadyConvertedError
        For a file whose recorded equinox is not `frm` (unless `force`).
        Nothing is written.
    BadFieldError
        For a field that is not a number where one is converted, a group
        with some members missing and others present, a date that cannot
        be read: the file, line and column in the message and attributes.
        (A row whose drift or solar longitude is missing is converted and
        not moved.)
        Nothing is written.
    EpochError
        For an epoch that cannot be read.
    InputError
        For a column the table does not have (or has twice), a column named
        twice, a format other than asked, an epoch missing, a bad
        `format`, `delimiter` or `digits`; `drift` without `per` or
        `to_sollong`, or without a radiant and a solar longitude.
    FileError
        As `convert_summary_orbit`.
    """
    if format not in _FORMATS:
        raise InputError(f"format = {format!r}: one of {', '.join(_FORMATS)}", argument="format")
    if delimiter is not None and delimiter not in _DELIMITERS:
        raise InputError(f"delimiter = {delimiter!r}: one of , ; | or tab", argument="delimiter")
    decimals = -1
    if digits is not None:
        if isinstance(digits, bool) or not isinstance(digits, numbers.Integral) or not 0 <= int(digits) <= 15:
            raise InputError(f"digits = {digits!r}: a number of decimals from 0 to 15", argument="digits")
        decimals = int(digits)

    drift_columns = _drift_groups(drift, per, to_sollong)
    roles_named = any(_groups(v, 1, "") for v in (radec, ecliptic, sollong, orbit, perihelion))
    if drift_columns and roles_named and not (_groups(radec, 2, "radec") and _groups(sollong, 1, "sollong")):
        raise InputError("drift moves the radiant (the first radec group) from its solar longitude (the first "
                         "sollong column): name both", argument="drift")

    def epoch(value: EpochLike, name: str) -> str:
        if isinstance(value, str) and value == "date":
            return value
        text = _epoch_text(value, name)
        parse_epoch(text)  # an EpochError for one that cannot be read
        return text

    def names(value: Any, size: int, role: str) -> List[Tuple[str, ...]]:
        return [tuple(_column_name(n, role) for n in group) for group in _groups(value, size, role)]

    try:
        with _ending_signals_stop_the_conversion():
            counts = _eqconv.convert_table(
                os.fsencode(input_path), os.fsencode(output_path), format, "" if frm is None else epoch(frm, "frm"),
                epoch(to, "to"), names(radec, 2, "radec"), names(ecliptic, 2, "ecliptic"),
                names(sollong, 1, "sollong"), names(orbit, 3, "orbit"), names(perihelion, 2, "perihelion"),
                "" if date is None else _column_name(date, "date"), _DELIMITERS.get(delimiter or "", ""),
                decimals, bool(force), [tuple(_column_name(n, "drift") for n in group) for group in drift_columns],
                per or "", float(to_sollong) if drift_columns else 0.0, bool(keep))
    except AlreadyConvertedError as error:
        raise AlreadyConvertedError(f"{error} (force=True converts it all the same)", filename=error.filename,
                                    line=error.line) from None
    return ConversionCounts(*counts)
