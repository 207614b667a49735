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
    ra: Numbers, dec: Numbers, from_epoch: str, to_epoch: str, exact: bool
) -> Tuple[_Floats, _Floats]: ...
def elements(
    omega: Numbers, node: Numbers, incl: Numbers, from_epoch: str, to_epoch: str
) -> Tuple[_Floats, _Floats, _Floats]: ...
def solar_longitude(longitude: Numbers, from_epoch: str, to_epoch: str) -> _Floats: ...
def parse_epoch(text: str) -> Tuple[str, float, float, float, str]: ...
def hms_to_degrees(hours: Numbers, minutes: Numbers, seconds: Numbers) -> _Floats: ...
def dms_to_degrees(
    degrees: Numbers, minutes: Numbers, seconds: Numbers, sign: Numbers
) -> _Floats: ...
def degrees_to_hms(angle: Numbers) -> Tuple[_Ints, _Ints, _Floats]: ...
def degrees_to_dms(angle: Numbers) -> Tuple[_Ints, _Ints, _Floats, _Ints]: ...
def convert_summary_orbit(input_path: bytes, output_path: bytes, lenient: bool) -> Tuple[int, int, int]: ...
def convert_wqf(input_path: bytes, output_path: bytes, to: int, force: bool, lenient: bool) -> Tuple[int, int, int]: ...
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
