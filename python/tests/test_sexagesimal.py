"""The sexagesimal conversions: the library's worked cases, arrays, the sign
of a declination between -1 and 0 degrees, and the refusals."""

import numpy as np
import pytest

import eqconv


# Cases of the library's definitions (truncation, never rounding; the sign
# of the C++ functions on the first non-zero part).
@pytest.mark.parametrize("parts, degrees", [
    ((12, 30, 0.0), 187.5),
    ((1, 15, 0.0), 18.75),
    ((24, 0, 0.0), 360.0),
    ((0, 0, 0.0), 0.0),
])
def test_hms_to_degrees(parts, degrees):
    assert eqconv.hms_to_degrees(*parts) == degrees


def test_hms_just_below_a_full_turn_stays_below():
    assert 359.99 < eqconv.hms_to_degrees(23, 59, 59.99) < 360.0


@pytest.mark.parametrize("parts, sign, degrees", [
    ((0, 30, 0.0), 1, 0.5),
    ((0, -30, 0.0), 1, -0.5),
    ((-1, 30, 0.0), 1, -1.5),
    ((1, -30, 0.0), 1, -1.5),
    ((0, 0, -45.0), 1, -0.0125),
    ((0, 30, 0.0), -1, -0.5),
    ((12, 30, 0.0), -1, -12.5),
])
def test_dms_to_degrees(parts, sign, degrees):
    assert eqconv.dms_to_degrees(*parts, sign=sign) == degrees


@pytest.mark.parametrize("angle, parts", [
    (187.5, (12, 30, 0.0)),
    (18.75, (1, 15, 0.0)),
    (360.0, (24, 0, 0.0)),
    (0.0, (0, 0, 0.0)),
])
def test_degrees_to_hms(angle, parts):
    assert eqconv.degrees_to_hms(angle) == parts


@pytest.mark.parametrize("angle, parts", [
    (-12.5, (12, 30, 0.0, -1)),
    (-0.5, (0, 30, 0.0, -1)),
    (-0.0125, (0, 0, 45.0, -1)),
    (45.75, (45, 45, 0.0, 1)),
    (-0.0, (0, 0, 0.0, 1)),
])
def test_degrees_to_dms_keeps_the_sign_apart(angle, parts):
    got = eqconv.degrees_to_dms(angle)
    assert got == parts and all(type(x) in (int, float) for x in got)
    assert eqconv.dms_to_degrees(*got) == angle


def test_arrays_in_and_out():
    angles = np.array([[-0.5, -12.5, 45.75], [-0.0125, 0.0, 89.999]])
    parts = eqconv.degrees_to_dms(angles)
    assert parts.degrees.dtype == np.int64 and parts.sign.dtype == np.int64 and parts.seconds.dtype == np.float64
    assert parts.degrees.shape == angles.shape
    for index in np.ndindex(angles.shape):
        assert tuple(p[index] for p in parts) == eqconv.degrees_to_dms(float(angles[index]))
    assert np.allclose(eqconv.dms_to_degrees(*parts), angles, rtol=0.0, atol=1e-12)
    ra = np.linspace(0.0, 359.5, 720)
    hms = eqconv.degrees_to_hms(ra)
    assert np.allclose(eqconv.hms_to_degrees(*hms), ra, rtol=0.0, atol=1e-12)
    # Parts broadcast like any other arguments.
    assert eqconv.hms_to_degrees([[1], [2]], [0, 30], 0.0).tolist() == [[15.0, 22.5], [30.0, 37.5]]


@pytest.mark.parametrize("call, argument, reason", [
    (lambda: eqconv.hms_to_degrees(12.5, 0, 0.0), "hours", "whole number from 0 to 24"),
    (lambda: eqconv.hms_to_degrees([1, 25], 0, 0.0), "hours", "whole number from 0 to 24"),
    (lambda: eqconv.hms_to_degrees(24, 1, 0.0), "hours", "24 hours take no minutes or seconds"),
    (lambda: eqconv.hms_to_degrees(1, 60, 0.0), "minutes", "whole number from 0 to 59"),
    (lambda: eqconv.hms_to_degrees(1, 0, 60.0), "seconds", "60 excluded"),
    (lambda: eqconv.hms_to_degrees(1, 0, float("nan")), "seconds", "not a finite number"),
    (lambda: eqconv.dms_to_degrees(361, 0, 0.0), "degrees", "whole number from -360 to 360"),
    (lambda: eqconv.dms_to_degrees(1, 0.5, 0.0), "minutes", "whole number from -59 to 59"),
    (lambda: eqconv.dms_to_degrees(0, 30, 0.0, sign=0), "sign", "1 or -1"),
    (lambda: eqconv.dms_to_degrees(-1, 30, 0.0, sign=-1), "sign", "given twice"),
    (lambda: eqconv.degrees_to_hms(-0.1), "angle", "within 0 to 360"),
    (lambda: eqconv.degrees_to_dms([0.0, 360.5]), "angle", "within -360 to 360"),
])
def test_refusals(call, argument, reason):
    with pytest.raises(eqconv.InputError, match=reason) as caught:
        call()
    assert caught.value.argument == argument
