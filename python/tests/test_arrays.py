"""Numbers and arrays in, as NumPy's functions take them: broadcasting,
shapes with no dimension or no element, any strides and number types, the
inputs never written, and threads at the same time."""

import threading

import numpy as np
import pytest

import eqconv

RA = np.array([0.0, 10.5, 123.4, 200.5, 359.9, 45.0])
DEC = np.array([0.0, -30.0, 12.3, -45.25, 89.9, 45.0])


def elementwise(ra, dec, *epochs):
    """precess called on one number at a time, for the shapes to be held against."""
    ra, dec = np.broadcast_arrays(np.asarray(ra, dtype=float), np.asarray(dec, dtype=float))
    out = [eqconv.precess(float(a), float(d), *epochs) for a, d in zip(ra.ravel(), dec.ravel())]
    return np.array([o[0] for o in out]).reshape(ra.shape), np.array([o[1] for o in out]).reshape(ra.shape)


def test_numbers_give_floats_and_0d_arrays_too():
    for value in [(10.0, 20.0), (10, 20), (np.float32(10.0), np.int64(20)), (np.array(10.0), np.array(20.0))]:
        ra, dec = eqconv.precess(*value)
        assert type(ra) is float and type(dec) is float
        assert (ra, dec) == eqconv.precess(10.0, 20.0)
    assert type(eqconv.solar_longitude(np.array(10.0), "B1950", "J2000")) is float
    assert all(type(x) is float for x in eqconv.elements(1.0, 2.0, 3.0))


@pytest.mark.parametrize("ra, dec", [
    (RA, DEC),
    (RA.reshape(2, 3), DEC.reshape(2, 3)),
    (RA[:, None], DEC[None, :4]),        # (6, 1) with (1, 4): (6, 4)
    (RA.reshape(2, 1, 3), DEC[:3]),      # (2, 1, 3) with (3,)
    (RA, 12.5),
    (list(RA), tuple(DEC)),
], ids=["1d", "2d", "outer", "3d", "number", "lists"])
def test_broadcasting_is_elementwise(ra, dec):
    expected = elementwise(ra, dec, "1950", "2000")
    got = eqconv.precess(ra, dec)
    for g, e in zip(got, expected):
        assert isinstance(g, np.ndarray) and g.dtype == np.float64 and g.flags.c_contiguous
        assert g.shape == e.shape and np.array_equal(g, e)


def test_empty_arrays_give_empty_arrays():
    ra, dec = eqconv.precess(np.empty(0), np.empty(0))
    assert ra.shape == (0,) and dec.dtype == np.float64
    assert eqconv.precess(np.empty((0, 3)), DEC[:3])[0].shape == (0, 3)
    assert eqconv.elements(np.empty((2, 0)), 1.0, 2.0)[2].shape == (2, 0)
    parts = eqconv.degrees_to_dms(np.empty(0))
    assert parts.degrees.dtype == np.int64 and parts.seconds.shape == (0,)


def test_any_layout_and_number_type_gives_the_same_numbers():
    grid = np.linspace(0.0, 359.0, 24).reshape(4, 6)
    decs = np.linspace(-80.0, 80.0, 24).reshape(4, 6)
    expected = eqconv.precess(grid, decs, "J2000", "2026-12-14")
    swapped = decs.astype(decs.dtype.newbyteorder(">"))
    read_only = grid.copy()
    read_only.flags.writeable = False
    unaligned = np.frombuffer(b"\0" + grid.tobytes(), dtype=np.float64, offset=1).reshape(4, 6)
    for ra, dec in [
        (np.asfortranarray(grid), decs),
        (grid[::-1, ::-1].copy()[::-1, ::-1], swapped),   # negative strides
        (read_only, decs),
        (unaligned, decs),
        (np.repeat(grid, 2, axis=1)[:, ::2], decs),   # strided view
    ]:
        got = eqconv.precess(ra, dec, "J2000", "2026-12-14")
        assert np.array_equal(got[0], expected[0]) and np.array_equal(got[1], expected[1])
    ints = eqconv.precess(np.arange(0, 360, 30, dtype=np.int32), np.int16(5))
    assert np.array_equal(ints[0], eqconv.precess(np.arange(0.0, 360.0, 30.0), 5.0)[0])


def test_the_inputs_are_left_as_they_were_and_not_shared():
    ra, dec = RA.copy(), DEC.copy()
    out = eqconv.precess(ra, dec, "B1950", "J2000")
    assert np.array_equal(ra, RA) and np.array_equal(dec, DEC)
    assert not np.shares_memory(out[0], ra) and not np.shares_memory(out[1], dec)
    # A broadcast view of one number, a million long, without a copy of it.
    view = np.broadcast_to(np.float64(10.0), (1_000_000,))
    assert np.all(eqconv.precess(view, 20.0)[0] == eqconv.precess(10.0, 20.0)[0])


def test_threads_at_the_same_time_get_their_own_results():
    # The loops run without the GIL: four threads converting at once get
    # what one after the other gets.
    arrays = [np.random.default_rng(seed).uniform(0.0, 90.0, 200_000) for seed in range(4)]
    pairs = [("1950", "2000"), ("J2000", "2026-12-14"), ("B1950", "J2000"), ("2000", "1950")]
    alone = [eqconv.precess(a, a - 45.0, *p) for a, p in zip(arrays, pairs)]
    together = [None] * 4

    def work(i):
        together[i] = eqconv.precess(arrays[i], arrays[i] - 45.0, *pairs[i])

    threads = [threading.Thread(target=work, args=(i,)) for i in range(4)]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    for a, b in zip(alone, together):
        assert np.array_equal(a[0], b[0]) and np.array_equal(a[1], b[1])
