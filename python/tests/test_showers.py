"""Shower association from Python: the program's showers for a real GMN
summary cut down, the same through B1950, broadcasting, DataFrames, a
reference loaded once, and the refusals."""

import math
import pathlib

import numpy as np
import pandas as pd
import pytest

import eqconv

DATA = pathlib.Path(__file__).resolve().parents[2] / "tests" / "showers" / "data"


def gmn_rows(text: str):
    lines = [line for line in text.replace("\r", "").split("\n") if line.strip() and not line.startswith("#")]
    return [[field.strip() for field in line.split(";")] for line in lines]


@pytest.fixture(scope="module")
def summary():
    """The cut GMN summary's text and its columns Sol lon, RAgeo, DECgeo,
    LAMgeo, BETgeo, Vgeo."""
    text = (DATA / "traj_summary_201812_cut.txt").read_bytes().decode("ascii")
    rows = gmn_rows(text)
    columns = {name: np.array([float(r[k]) for r in rows])
               for name, k in (("sol", 5), ("ra", 7), ("dec", 9), ("lam", 11), ("bet", 13), ("vg", 15))}
    return text, columns


def test_the_package_gives_the_programs_showers(summary, command_line):
    text, c = summary
    program = gmn_rows(command_line(["showers", "-q", "-"], text))
    numbers, codes = eqconv.associate_showers(c["sol"], c["lam"], c["bet"], c["vg"])
    assert numbers.dtype == np.int64
    assert [int(r[3]) for r in program] == numbers.tolist()
    assert [r[4] if r[4] != "..." else "" for r in program] == codes.tolist()
    assert (codes != "").sum() == 10


def test_b1950_radiants_get_the_same_showers(summary):
    _, c = summary
    expected = eqconv.associate_showers(c["sol"], c["ra"], c["dec"], c["vg"], radec=True)
    ra, dec = eqconv.precess(c["ra"], c["dec"], "J2000", "B1950")
    sol = eqconv.solar_longitude(c["sol"], "J2000", "B1950")
    both = eqconv.associate_showers(sol, ra, dec, c["vg"], radec=True, epoch="B1950")
    mixed = eqconv.associate_showers(c["sol"], ra, dec, c["vg"], radec=True, epoch="B1950", sollong_epoch="J2000")
    for got in (both, mixed):
        assert got[0].tolist() == expected[0].tolist()
        assert got[1].tolist() == expected[1].tolist()
    # A B1950 radiant taken for J2000 beside a J2000 solar longitude: the
    # sun-centred radiant 0.7 degree off loses members of the narrow GMN
    # showers.
    wrong = eqconv.associate_showers(c["sol"], ra, dec, c["vg"], radec=True)
    assert wrong[1].tolist() != expected[1].tolist()


def test_broadcasting_numbers_and_missing_values():
    # A Geminid on the table's row at 257.8 (sun-centred 208.433, 10.725).
    assert eqconv.associate_showers(257.8, 106.233, 10.725, 33.4) == (4, "GEM")
    assert eqconv.associate_showers(257.8, 106.233, 10.725, math.nan) == (-1, "")
    numbers, codes = eqconv.associate_showers([[257.8], [100.0]], 106.233, 10.725, [33.4, 60.0, 33.0])
    assert numbers.shape == codes.shape == (2, 3)
    assert numbers.tolist() == [[4, -1, 4], [-1, -1, -1]]
    assert codes[0].tolist() == ["GEM", "", "GEM"]


def test_data_frames(summary, tmp_path):
    _, c = summary
    frame = pd.DataFrame({"sol": c["sol"], "lam": c["lam"], "bet": c["bet"], "vg": c["vg"]})
    frame.loc[1, "vg"] = None
    out = eqconv.associate_columns(frame, sollong="sol", lon="lam", lat="bet", vg="vg")
    assert "iau_no" not in frame.columns
    numbers, codes = eqconv.associate_showers(c["sol"], c["lam"], c["bet"], frame["vg"].to_numpy())
    assert out["iau_no"].tolist() == numbers.tolist()
    assert out["iau_code"].tolist() == codes.tolist()
    assert (out["iau_no"][1], out["iau_code"][1]) == (-1, "")
    # A reference loaded once and reused, here a file of the established
    # showers list (its fixed radius of 3 degrees takes more Geminids).
    table = eqconv.ShowerTable(DATA / "established_showers_cut.csv")
    assert (table.kind, len(table), table.code.tolist()) == ("established", 2, ["GEM", "LYR"])
    wide = eqconv.associate_columns(frame, sollong="sol", lon="lam", lat="bet", vg="vg", reference=table,
                                    columns=("no", "code"))
    assert set(wide["code"]) == {"GEM", ""}
    assert (wide["code"] == "GEM").sum() >= (out["iau_code"] == "GEM").sum()


@pytest.mark.parametrize("call, error, text", [
    (lambda: eqconv.associate_showers(10.0, 20.0, 95.0, 30.0), eqconv.InputError, "lat = 95.0"),
    (lambda: eqconv.associate_showers(10.0, 20.0, 5.0, -1.0), eqconv.InputError, "vg = -1.0"),
    (lambda: eqconv.associate_showers(10.0, 20.0, 5.0, 30.0, sol_window=0), eqconv.InputError, "sol_window"),
    (lambda: eqconv.associate_showers(10.0, 20.0, 5.0, 30.0, reference=3), TypeError, "reference"),
    (lambda: eqconv.associate_showers(10.0, 20.0, 5.0, 30.0, epoch="B1951"), eqconv.EpochError, "B1951"),
    (lambda: eqconv.ShowerTable("no such file"), eqconv.FileError, "no such file"),
    (lambda: eqconv.associate_columns(pd.DataFrame({"a": [1.0]}), sollong="a", lon="a", lat="a", vg="v"),
     eqconv.InputError, "no column 'v'"),
])
def test_refusals(call, error, text):
    with pytest.raises(error, match=text):
        call()
