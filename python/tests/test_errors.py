"""Every error of the package: the class, what the report says (the
argument and the index of the first bad element), and that nothing bad
comes out as a number or as a RuntimeError."""

import pickle

import numpy as np
import pandas as pd
import pytest

import eqconv

nan, inf = float("nan"), float("inf")


def test_the_hierarchy():
    assert issubclass(eqconv.InputError, eqconv.Error) and issubclass(eqconv.InputError, ValueError)
    for cls in (eqconv.EpochError, eqconv.BadFieldError, eqconv.AlreadyConvertedError):
        assert issubclass(cls, eqconv.InputError)
    assert issubclass(eqconv.FileError, eqconv.Error) and issubclass(eqconv.FileError, OSError)
    for cls in (eqconv.Error, eqconv.InputError, eqconv.EpochError, eqconv.BadFieldError,
                eqconv.AlreadyConvertedError, eqconv.FileError):
        assert not issubclass(cls, RuntimeError)


# (call, argument, index, value, words of the reason)
BAD_ELEMENTS = [
    (lambda: eqconv.precess(10.0, nan), "dec", (), nan, "not a finite number"),
    (lambda: eqconv.precess([1.0, 2.0, inf], 0.0), "ra", (2,), inf, "not a finite number"),
    (lambda: eqconv.precess([[1.0, 2.0], [3.0, 4.0]], [[0.0, 90.0000001]]), "dec", (0, 1), 90.0000001,
     "within -90 to 90"),
    (lambda: eqconv.precess([[1.0], [-1e-9]], [0.0, 1.0, 2.0]), "ra", (1, 0), -1e-9, "within 0 to 360"),
    (lambda: eqconv.precess(360.000001, 0.0, "J2000", "B1950"), "ra", (), 360.000001, "within 0 to 360"),
    # Two whole arrays, taken at once when every value is in range.
    (lambda: eqconv.precess(np.full(1000, 5.0), np.r_[np.zeros(700), nan, np.zeros(299)], "B1950", "J2000"),
     "dec", (700,), nan, "not a finite number"),
    (lambda: eqconv.elements([1.0, 2.0], 3.0, [[10.0, 180.5]]), "incl", (0, 1), 180.5, "within 0 to 180"),
    (lambda: eqconv.elements(1.0, -0.5, 3.0), "node", (), -0.5, "within 0 to 360"),
    (lambda: eqconv.elements(361.0, 1.0, 3.0, "J2000", "2026-12-14"), "omega", (), 361.0, "within 0 to 360"),
    (lambda: eqconv.solar_longitude([0.0, 400.0], "B1950", "J2000"), "longitude", (1,), 400.0, "within 0 to 360"),
]


@pytest.mark.parametrize("call, argument, index, value, reason", BAD_ELEMENTS)
def test_a_bad_element_is_named_by_its_argument_and_index(call, argument, index, value, reason):
    with pytest.raises(eqconv.InputError) as caught:
        call()
    e = caught.value
    assert type(e) is eqconv.InputError
    assert (e.argument, e.index) == (argument, index)
    assert e.value == value or (np.isnan(value) and np.isnan(e.value))
    where = argument + (f"[{', '.join(map(str, index))}]" if index else "")
    assert str(e).startswith(f"{where} = {value!r}: ") and reason in str(e)


def test_the_limits_themselves_are_taken():
    assert eqconv.precess([0.0, 360.0, 0.0], [90.0, -90.0, -0.0])[1].tolist() == pytest.approx(
        eqconv.precess([0.0, 360.0, 0.0], [90.0, -90.0, 0.0])[1].tolist())
    assert eqconv.elements(360.0, 0.0, 180.0) is not None


def test_arguments_that_do_not_broadcast():
    with pytest.raises(eqconv.InputError, match=r"ra has shape \(3,\), dec has shape \(4,\)"):
        eqconv.precess(np.zeros(3), np.zeros(4))
    # Shapes that broadcast, to more elements than an index can count.
    with pytest.raises(eqconv.InputError, match=r"too many elements: ra has shape \(1099511627776, 1\)"):
        eqconv.precess(np.broadcast_to(1.0, (2**40, 1)), np.broadcast_to(1.0, (1, 2**40)))


@pytest.mark.parametrize("value", ["12.5", ["1", "2"], None, np.array([1 + 1j]), np.array([True]), object()])
def test_what_is_not_numbers_is_a_type_error(value):
    with pytest.raises(TypeError, match="^dec: expected a number or an array of numbers"):
        eqconv.precess(1.0, value)


# Masked elements and missing values hold no numbers: refused, never
# converted (a masked 500 was once converted as a right ascension).
@pytest.mark.parametrize("value, reason", [
    (np.ma.array([192.4, 500.0], mask=[False, True]), "a masked array is not taken"),
    (pd.Series([192.4, None], dtype="Float64"), "a column of the nullable type Float64 is not taken"),
    (pd.array([1, None], dtype="Int64"), "a column of the nullable type Int64 is not taken"),
], ids=["masked array", "pandas Float64", "pandas Int64"])
def test_missing_values_are_refused(value, reason):
    for call in (lambda v: eqconv.precess(v, 14.8), lambda v: eqconv.degrees_to_dms(v)):
        with pytest.raises(TypeError, match=reason):
            call(value)


@pytest.mark.parametrize("epochs, argument, epoch", [
    (("2026-13-01", "J2000"), "from_epoch", "2026-13-01"),
    (("1950", "B1951"), "to_epoch", "B1951"),
    (("1950", "1e3"), "to_epoch", "1e3"),
    ((1950, float("nan")), "to_epoch", "nan"),
])
def test_an_epoch_that_cannot_be_read(epochs, argument, epoch):
    with pytest.raises(eqconv.EpochError) as caught:
        eqconv.precess(1.0, 2.0, *epochs)
    assert (caught.value.argument, caught.value.epoch) == (argument, epoch)
    assert str(caught.value).startswith(f'bad epoch "{epoch}"') and "write a year such as 1950" in str(caught.value)


def test_epochs_that_cannot_be_paired():
    with pytest.raises(eqconv.EpochError, match='plain year "1950" and "J2000"') as caught:
        eqconv.precess(1.0, 2.0, "1950", "J2000")
    assert caught.value.argument is None
    # The elements know the ecliptics of the plain years 1950 and 2000 only.
    with pytest.raises(eqconv.EpochError, match='"1987"'):
        eqconv.elements(1.0, 2.0, 3.0, "1987", "2000")
    with pytest.raises(eqconv.EpochError):
        eqconv.parse_epoch("")
    with pytest.raises(TypeError, match="from_epoch"):
        eqconv.precess(1.0, 2.0, ["1950"])


def test_errors_survive_pickling():
    # As a pool of worker processes hands them back.
    errors = [eqconv.InputError("m", argument="dec", index=(1,), value=95.0),
              eqconv.EpochError("m", argument="to_epoch", epoch="x"),
              eqconv.BadFieldError("m", filename="f", line=3, columns=(23, 28)),
              eqconv.FileError("m", errno=2, filename="f")]
    for e in errors:
        back = pickle.loads(pickle.dumps(e))
        assert type(back) is type(e) and str(back) == "m" and vars(back) == vars(e)
    assert pickle.loads(pickle.dumps(errors[3])).errno == 2
