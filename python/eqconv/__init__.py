"""eqconv: positions and meteor orbits between equinoxes, for NumPy.

The engine of the program eqconv for Python pipelines.  Every function takes
numbers or NumPy arrays of any shape, broadcasts them, and converts them in
C++ (float64, without the GIL, without a Python loop); numbers in give
numbers out.

Positions and orbits between the frames of two epochs:
    precess             right ascension and declination
    elements            the orbital angles omega, Omega, i
    solar_longitude     the Sun's ecliptic longitude
    parse_epoch         how an epoch is read ("1950", "B1950", "J2000",
                        "J2026.95", "2026-12-14T06:30", "JD2461023.5")

The Sun and the comparisons of meteor work:
    solar_longitude_at      the Sun's longitude at instants
    solar_longitude_time    the instant of a solar longitude in a year
    drift                   a radiant moved along its drift
    d_criterion             D_SH, D_D, D_H, D_N between orbits
    d_criterion_pairs       the close pairs of two tables of orbits, or of one
    orbit_groups            the groups that close orbits form (single linkage, DBSCAN)

Meteor showers, on one equinox (the GMN table built in):
    associate_showers   the IAU number and code of each meteor's shower
    associate_columns   the same for the columns of a DataFrame
    ShowerTable         a reference loaded once (GMN layout, established
                        showers list, IAU MDC list)

Pictures of the sky (eqconv.plot: radiant maps, activity, Vg histograms
with matplotlib, imported only when called):
    sun_centred         radiants in sun-centred ecliptic coordinates, J2000
    sun_centred_columns the same appended to a DataFrame's columns

Sexagesimal angles:
    hms_to_degrees, dms_to_degrees, degrees_to_hms, degrees_to_dms

The two fixed-column files, byte for byte as the program converts them:
    convert_summary_orbit, convert_wqf (returning ConversionCounts)
The tables of meteor work (csv, GMN, IAU MDC, UFOOrbit), byte for byte as
the command `eqconv table` converts them:
    convert_table

Tables (pandas, imported only when called):
    convert_columns     the columns of a DataFrame in their roles (positions,
                        ecliptic directions, solar longitudes, orbits,
                        perihelia), each row's together, also to and from
                        the equinox of each row's own date

Errors (all from eqconv.Error; see eqconv._errors):
    InputError (a ValueError): EpochError, BadFieldError,
    AlreadyConvertedError; FileError (an OSError).
"""

from ._errors import AlreadyConvertedError, BadFieldError, EpochError, Error, FileError, InputError
from . import _eqconv
from ._columns import convert_columns
from ._files import ConversionCounts, convert_summary_orbit, convert_table, convert_wqf
from ._frames import Epoch, elements, parse_epoch, precess, solar_longitude
from ._meteors import d_criterion, d_criterion_pairs, drift, orbit_groups, solar_longitude_at, solar_longitude_time
from ._showers import ShowerTable, associate_columns, associate_showers
from ._sun_centred import sun_centred, sun_centred_columns
from . import plot
from ._sexagesimal import Dms, Hms, degrees_to_dms, degrees_to_hms, dms_to_degrees, hms_to_degrees

__version__: str = _eqconv.__version__

__all__ = [
    "precess",
    "elements",
    "solar_longitude",
    "parse_epoch",
    "solar_longitude_at",
    "solar_longitude_time",
    "drift",
    "d_criterion",
    "d_criterion_pairs",
    "orbit_groups",
    "Epoch",
    "hms_to_degrees",
    "dms_to_degrees",
    "degrees_to_hms",
    "degrees_to_dms",
    "Hms",
    "Dms",
    "convert_summary_orbit",
    "convert_wqf",
    "ConversionCounts",
    "convert_columns",
    "sun_centred",
    "sun_centred_columns",
    "convert_table",
    "associate_showers",
    "associate_columns",
    "ShowerTable",
    "Error",
    "InputError",
    "EpochError",
    "BadFieldError",
    "AlreadyConvertedError",
    "FileError",
]
