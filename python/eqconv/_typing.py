"""The type of the numeric arguments, for type checkers.

numpy.typing.ArrayLike takes text too (``precess("x", 1.0)`` would pass a
type checker and fail only when run); this type takes numbers, anything
with ``__array__`` (NumPy arrays, pandas columns) and nested sequences of
numbers, and no text."""

from __future__ import annotations

from typing import Any, Protocol, Sequence, Union

import numpy as np


class _HasArray(Protocol):
    def __array__(self, *args: Any, **kwargs: Any) -> Any: ...


_Scalar = Union[float, np.number[Any]]
_Element = Union[_Scalar, _HasArray]

Numbers = Union[
    _Element,
    Sequence[_Element],
    Sequence[Sequence[_Element]],
    Sequence[Sequence[Sequence[_Element]]],
]
