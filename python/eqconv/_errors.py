"""The exceptions of eqconv.

::

    Error                       every failure caused by what eqconv was given
    ├── InputError              a bad value, epoch or line (also a ValueError)
    │   ├── EpochError          an epoch that cannot be read or paired
    │   ├── BadFieldError       a field of a file that is not a number
    │   └── AlreadyConvertedError  an input converted before, refused
    └── FileError               a file that cannot be read or written
                                (also an OSError)

Arguments of the wrong type (a string where numbers are expected) raise
``TypeError``.  Nothing else is raised on purpose; ``MemoryError`` can be.
"""

from __future__ import annotations

from typing import Optional, Tuple

__all__ = [
    "Error",
    "InputError",
    "EpochError",
    "BadFieldError",
    "AlreadyConvertedError",
    "FileError",
]


class Error(Exception):
    """Base of every error that eqconv raises for what it was given.

    ``str(error)`` is a complete one-line report in English.
    """


class InputError(Error, ValueError):
    """A value, an epoch or a line of a file that cannot be converted.

    For an element of an array argument the report names the argument and
    the index of the first bad element in that argument, for instance
    ``dec[2, 1] = 95.0: a declination must lie within -90 to 90 degrees``.

    Attributes
    ----------
    argument : str or None
        Name of the argument that holds the bad value.
    index : tuple of int or None
        Index of the first bad element in that argument (``()`` for a
        number or a 0-d array).
    value : float or None
        The bad value.
    filename : str, bytes or None
        The input file, for an error in a file, as it was given.
    line : int or None
        Line of the file (from 1), for an error in a file.
    """

    def __init__(
        self,
        message: str,
        *,
        argument: Optional[str] = None,
        index: Optional[Tuple[int, ...]] = None,
        value: Optional[float] = None,
        filename: object = None,
        line: Optional[int] = None,
    ) -> None:
        super().__init__(message)
        self.argument = argument
        self.index = index
        self.value = value
        self.filename = filename
        self.line = line


class EpochError(InputError):
    """An epoch that cannot be read, or two epochs that cannot be paired.

    Attributes
    ----------
    argument : str or None
        ``"from_epoch"``, ``"to_epoch"`` or ``"text"`` for an epoch that
        cannot be read; None for a pair that cannot be used together.
    epoch : str or None
        The epoch as it was given, for one that cannot be read.
    """

    def __init__(self, message: str, *, argument: Optional[str] = None, epoch: Optional[str] = None) -> None:
        super().__init__(message, argument=argument)
        self.epoch = epoch


class BadFieldError(InputError):
    """A line of an input file holds, where a number must stand, bytes that
    are not one.  Nothing is written.

    Attributes
    ----------
    filename : str, bytes or None
        The input file, as it was given.
    line : int
        The line, counted from 1.
    columns : tuple of (int, int)
        First and last column of the field, counted in bytes from 1.
    """

    def __init__(
        self, message: str, *, filename: object = None, line: Optional[int] = None,
        columns: Optional[Tuple[int, int]] = None,
    ) -> None:
        super().__init__(message, filename=filename, line=line)
        self.columns = columns


class AlreadyConvertedError(InputError):
    """An input refused because it has been converted before: a summary orbit
    file with a line labelled "(2000)", or a WQF data file whose first line
    carries the marker of the conversion asked for.  Nothing is written.

    Attributes
    ----------
    filename : str, bytes or None
        The input file, as it was given.
    line : int
        The line that shows it, counted from 1.
    """

    def __init__(self, message: str, *, filename: object = None, line: Optional[int] = None) -> None:
        super().__init__(message, filename=filename, line=line)


class FileError(Error, OSError):
    """A file that cannot be opened, read, written or replaced, or a name
    refused as output (a directory, the input file itself).

    An ``OSError``: ``errno`` is the system's reason where there is one
    (``errno.ENOENT`` for a missing input), ``filename`` the file as it was
    given, and ``strerror`` the whole report, which ``str(error)`` also is.
    """

    def __init__(self, message: str, *, errno: Optional[int] = None, filename: object = None) -> None:
        super().__init__(errno, message, filename)
        self.message = message

    def __str__(self) -> str:
        return self.message

    def __reduce__(self):  # pickled with its keyword arguments
        return (_file_error, (self.message, self.errno, self.filename))


def _file_error(message: str, errno: Optional[int], filename: object) -> FileError:
    return FileError(message, errno=errno, filename=filename)
