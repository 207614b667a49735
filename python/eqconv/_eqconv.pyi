# The C++ engine of the package (python/src); the package's modules document
# these functions and check what the engine leaves to them (epochs as text,
# paths as bytes).
from typing import Any, List, Optional, Sequence, Tuple, Union

import numpy as np
import numpy.typing as npt

from ._typing import Numbers

_Floats = Union[float, npt.NDArray[np.float64]]
_Ints = Union[int, npt.NDArray[np.int64]]

__version__: str

def precess(
    ra: Numbers, dec: Numbers, from_epoch: str, to_epoch: str, exact: bool,
    out: Optional[Tuple[npt.NDArray[np.float64], npt.NDArray[np.float64]]],
) -> Tuple[_Floats, _Floats]: ...
def elements(
    omega: Numbers, node: Numbers, incl: Numbers, from_epoch: str, to_epoch: str, exact: bool
) -> Tuple[_Floats, _Floats, _Floats]: ...
def solar_longitude(longitude: Numbers, from_epoch: str, to_epoch: str, exact: bool) -> _Floats: ...
def parse_epoch(text: str) -> Tuple[str, float, float, float, str]: ...
def hms_to_degrees(hours: Numbers, minutes: Numbers, seconds: Numbers) -> _Floats: ...
def dms_to_degrees(
    degrees: Numbers, minutes: Numbers, seconds: Numbers, sign: Numbers
) -> _Floats: ...
def degrees_to_hms(angle: Numbers) -> Tuple[_Ints, _Ints, _Floats]: ...
def degrees_to_dms(angle: Numbers) -> Tuple[_Ints, _Ints, _Floats, _Ints]: ...
def convert_summary_orbit(input_path: bytes, output_path: bytes, lenient: bool) -> Tuple[int, int, int]: ...
def convert_wqf(input_path: bytes, output_path: bytes, to: int, force: bool, lenient: bool) -> Tuple[int, int, int]: ...
def solar_longitude_at_text(times: List[str], scale: str, to: str) -> npt.NDArray[np.float64]: ...
def solar_longitude_at_jd(jd1: npt.ArrayLike, jd2: npt.ArrayLike, scale: str, to: str) -> _Floats: ...
def solar_longitude_time(
    longitude: npt.ArrayLike, year: npt.ArrayLike, from_epoch: str, scale: str, occurrence: int
) -> Tuple[_Floats, _Floats]: ...
def drift(
    ra: npt.ArrayLike, dec: npt.ArrayLike, dra: npt.ArrayLike, ddec: npt.ArrayLike, per: str,
    from_sollong: npt.ArrayLike, to_sollong: npt.ArrayLike,
) -> Tuple[_Floats, _Floats]: ...
def d_orbits(a: List[npt.ArrayLike], b: List[npt.ArrayLike], criterion: str) -> _Floats: ...
def d_encounters(a: List[npt.ArrayLike], b: List[npt.ArrayLike]) -> _Floats: ...
def radiant_ecliptic(ra: npt.ArrayLike, dec: npt.ArrayLike, epoch: str) -> Tuple[_Floats, _Floats]: ...
def d_pairs(
    a: List[npt.ArrayLike], b: Optional[List[npt.ArrayLike]], criterion: str, below: float, nearest: int
) -> Tuple[npt.NDArray[np.int64], npt.NDArray[np.int64], npt.NDArray[np.float64]]: ...
def d_groups(a: List[npt.ArrayLike], criterion: str, below: float, min_members: int) -> npt.NDArray[np.int64]: ...
def convert_table(
    input_path: bytes,
    output_path: bytes,
    format: str,
    from_epoch: str,
    to_epoch: str,
    radec: List[Tuple[str, ...]],
    ecliptic: List[Tuple[str, ...]],
    sollong: List[Tuple[str, ...]],
    orbit: List[Tuple[str, ...]],
    perihelion: List[Tuple[str, ...]],
    date: str,
    delimiter: str,
    digits: int,
    force: bool,
    drift: List[Tuple[str, ...]],
    per: str,
    to_sollong: float,
    keep: bool,
) -> Tuple[int, int, int]: ...
def row_dates(
    values: Any, form: str, scale: str, needed: npt.NDArray[np.bool_]
) -> Tuple[Optional[npt.NDArray[np.float64]], Optional[npt.NDArray[np.float64]], Optional[Tuple[int, int, int, str]]]: ...
def convert_rows(
    groups: Sequence[Tuple[str, Sequence[npt.NDArray[np.float64]]]],
    from_epoch: str,
    to_epoch: str,
    tt1: Optional[npt.NDArray[np.float64]],
    tt2: Optional[npt.NDArray[np.float64]],
    rows: int,
) -> Tuple[List[List[npt.NDArray[np.float64]]], Optional[Tuple[int, int, int, str]]]: ...
