"""convert_table: byte for byte the command `eqconv table` on the library's
fixtures of each format; the same numbers as convert_columns; the equinox
record's refusal and force; bad rows at their file, line and column with
nothing written; the refusals of options and columns."""

import os
import pathlib
import signal
import subprocess
import sys
import time

import numpy as np
import pandas as pd
import pytest

import eqconv

FIXTURES = pathlib.Path(__file__).resolve().parents[2] / "tests" / "tables" / "data"

# A csv with the quirks: a quoted name holding the delimiter and a line
# break, CR LF line ends, a '+' style, a missing pair.
SHOWERS = (b'name,ra,dec,sol,note\r\n'
           b'"Geminids, the",112.50,+32.50,262.17,x\r\n'
           b'"Per\r\nseids",48.20,+58.10,140.20,\r\n'
           b'Unknown,,,10.00,"""quoted"""\r\n')

# Radiants with their daily drift; the last row has none and no radiant.
DRIFTS = (b"name,ra,dec,sol,dra,ddec\n"
          b"GEM,112.50,+32.50,262.10,1.01,-0.15\n"
          b"PER,48.20,+58.10,140.20,1.35,0.26\n"
          b"X,,,10.00,,\n")


@pytest.fixture(scope="module")
def eqconv_command():
    path = os.environ.get("EQCONV_PROGRAM")
    if not path:
        pytest.skip("EQCONV_PROGRAM is not set: run the tests through ctest")

    def run(args, cwd):
        return subprocess.run([path, "table", *args], cwd=cwd, capture_output=True, timeout=60)

    return run


CASES = [
    # (input file, its bytes, convert_table's options, the command's options)
    ("traj_summary.txt", (FIXTURES / "traj_summary_fixture.txt").read_bytes(), dict(to="date"), ["--to=date"]),
    ("streamfulldata.txt", (FIXTURES / "streamfulldata_fixture.txt").read_bytes(), dict(to="B1950"),
     ["--to=B1950"]),
    ("ufo.csv", (FIXTURES / "ufoorbit_fixture.csv").read_bytes(), dict(frm="J2000", to="2026-12-14"),
     ["--from=J2000", "--to=2026-12-14"]),
    ("showers.csv", SHOWERS,
     dict(frm="B1950", to="J2000", radec=("ra", "dec"), sollong=[4], digits=3),
     ["--from=B1950", "--to=J2000", "--radec=ra,dec", "--sollong=4", "--digits=3"]),
    ("showers.csv", SHOWERS.replace(b",", b";").replace(b"Geminids; the", b"Geminids, the"),
     dict(frm="J2000", to="J2050", format="csv", delimiter=";", radec=[(2, "dec")]),
     ["--from=J2000", "--to=J2050", "--format=csv", "--delimiter=;", "--radec=2,dec"]),
    ("traj_summary.txt", (FIXTURES / "traj_summary_fixture.txt").read_bytes(), dict(to="B1950", keep=True),
     ["--to=B1950", "--keep"]),
    ("drifts.csv", DRIFTS,
     dict(frm="J2000", to="B1950", radec=("ra", "dec"), sollong="sol", drift=("dra", "ddec"), per="degree",
          to_sollong=200.0),
     ["--from=J2000", "--to=B1950", "--radec=ra,dec", "--sollong=sol", "--drift=dra,ddec", "--per=degree",
      "--to-sollong=200"]),
]


@pytest.mark.parametrize("name, data, options, args", CASES, ids=[f"{c[0]} {c[3]}" for c in CASES])
def test_the_command_s_bytes(tmp_path, eqconv_command, name, data, options, args):
    (tmp_path / name).write_bytes(data)
    counts = eqconv.convert_table(tmp_path / name, tmp_path / "python.out", **options)
    assert isinstance(counts, eqconv.ConversionCounts) and counts.converted > 0
    done = eqconv_command([*args, "-o", "command.out", name], tmp_path)
    assert done.returncode == 0, done.stderr
    assert (tmp_path / "python.out").read_bytes() == (tmp_path / "command.out").read_bytes()
    assert (tmp_path / "python.out").read_bytes() != data and (tmp_path / name).read_bytes() == data


def test_the_same_numbers_as_convert_columns(tmp_path):
    (tmp_path / "showers.csv").write_bytes(SHOWERS)
    # Records: the header, three rows (one over two lines), all converted.
    assert eqconv.convert_table(tmp_path / "showers.csv", tmp_path / "out.csv", frm="B1950", to="J2000",
                                radec=("ra", "dec"), sollong="sol", digits=9) == (4, 3, 1)
    frame = pd.read_csv(tmp_path / "showers.csv")
    expected = eqconv.convert_columns(frame, "B1950", "J2000", radec=("ra", "dec"), sollong="sol")
    written = pd.read_csv(tmp_path / "out.csv")
    for column in ["ra", "dec", "sol"]:
        assert np.allclose(written[column], expected[column], rtol=0.0, atol=5e-10, equal_nan=True), column
    assert written.name.tolist() == frame.name.tolist() and written.note.isna().tolist() == [False, True, False]


def test_the_recorded_equinox(tmp_path):
    (tmp_path / "traj.txt").write_bytes((FIXTURES / "traj_summary_fixture.txt").read_bytes())
    eqconv.convert_table(tmp_path / "traj.txt", tmp_path / "b1950.txt", to="B1950")
    (tmp_path / "again.txt").write_bytes(b"old")
    with pytest.raises(eqconv.AlreadyConvertedError, match=r"not \"J2000\": refused \(force=True converts it") as e:
        eqconv.convert_table(tmp_path / "b1950.txt", tmp_path / "again.txt", frm="J2000", to="date")
    assert e.value.filename == str(tmp_path / "b1950.txt")
    assert (tmp_path / "again.txt").read_bytes() == b"old"
    eqconv.convert_table(tmp_path / "b1950.txt", tmp_path / "again.txt", frm="J2000", to="date", force=True)
    # Back to J2000 from the record: the original text, to the printed digits.
    eqconv.convert_table(tmp_path / "b1950.txt", tmp_path / "back.txt", to="J2000")
    back = (tmp_path / "back.txt").read_bytes()
    assert len(back) == len((tmp_path / "traj.txt").read_bytes()) and back.count(b";") == (tmp_path / "traj.txt"
                                                                                          ).read_bytes().count(b";")


def test_a_bad_row_is_named_and_nothing_written(tmp_path):
    (tmp_path / "s.csv").write_bytes(b"name,ra,dec\nGEM,112.5,32.5\nPER,48.2,\n")
    (tmp_path / "out.csv").write_bytes(b"before")
    with pytest.raises(eqconv.BadFieldError) as e:
        eqconv.convert_table(tmp_path / "s.csv", tmp_path / "out.csv", frm="B1950", to="J2000", radec=("ra", "dec"))
    assert str(e.value).startswith(f"{tmp_path / 's.csv'}:3:10: ")
    assert (e.value.line, e.value.columns, e.value.filename) == (3, (10, 10), str(tmp_path / "s.csv"))
    assert (tmp_path / "out.csv").read_bytes() == b"before"
    assert sorted(p.name for p in tmp_path.iterdir()) == ["out.csv", "s.csv"]


REFUSED = [
    ("a column the table lacks", dict(radec=("ra", "de")), eqconv.InputError, r"\"de\""),
    ("a column named twice", dict(radec=("ra", "dec"), sollong="ra"), eqconv.InputError, "more than one value"),
    ("a column number 0", dict(sollong=0), eqconv.InputError, "a header name or a number from 1"),
    ("a perihelion without an orbit", dict(perihelion=("ra", "dec")), eqconv.InputError, "orbit"),
    ("dates without their column", dict(sollong="sol", to="date"), eqconv.InputError, "each row's date"),
    ("no epoch of a csv", dict(sollong="sol", frm=None), eqconv.InputError, "does not say the equinox"),
    ("a bad epoch", dict(sollong="sol", to="2026-13-01"), eqconv.EpochError, "month 13"),
    ("another format", dict(sollong="sol", format="gmn", force=True), eqconv.InputError, "has no header"),
    ("a bad format", dict(sollong="sol", format="xlsx"), eqconv.InputError, "one of auto, csv"),
    ("a bad delimiter", dict(sollong="sol", delimiter=":"), eqconv.InputError, "one of , ; | or tab"),
    ("too many digits", dict(sollong="sol", digits=16), eqconv.InputError, "from 0 to 15"),
    ("the input as output", dict(sollong="sol", output="s.csv"), eqconv.FileError, "input"),
]


@pytest.mark.parametrize("what, options, error, message", REFUSED, ids=[r[0] for r in REFUSED])
def test_refused(tmp_path, what, options, error, message):
    (tmp_path / "s.csv").write_bytes(b"name,ra,dec,sol\nGEM,112.5,32.5,262.1\n")
    options = {"frm": "B1950", "to": "J2000", "output": "out.csv", **options}
    with pytest.raises(error, match=message):
        eqconv.convert_table(tmp_path / "s.csv", tmp_path / options.pop("output"), **options)
    assert not (tmp_path / "out.csv").exists()


def test_drift_moves_each_rows_radiant_as_drift_does(tmp_path):
    (tmp_path / "d.csv").write_bytes(DRIFTS)
    options = dict(radec=("ra", "dec"), sollong="sol", drift=("dra", "ddec"), per="day", to_sollong=200.0)
    assert eqconv.convert_table(tmp_path / "d.csv", tmp_path / "out.csv", frm="J2000", to="J2000", digits=9,
                                **options) == (4, 3, 1)
    frame = pd.read_csv(tmp_path / "d.csv")
    written = pd.read_csv(tmp_path / "out.csv")
    columns = eqconv.convert_columns(frame, "J2000", "J2000", **options)
    ra, dec = eqconv.drift(frame.ra[:2], frame.dec[:2], frame.dra[:2], frame.ddec[:2], "day", frame.sol[:2], 200.0)
    for got in (written, columns):
        assert np.allclose(got.ra[:2], ra, rtol=0.0, atol=5e-10) and np.allclose(got.dec[:2], dec, rtol=0.0, atol=5e-10)
        assert got.sol.tolist() == [200.0, 200.0, 10.0] and got.ra.isna().tolist() == [False, False, True]
    # Converted and moved at once: converted, then moved.
    both = eqconv.convert_columns(frame, "J2000", "B1950", **options)
    b1950 = eqconv.convert_columns(frame, "J2000", "B1950", radec=("ra", "dec"), sollong="sol")
    ra, dec = eqconv.drift(b1950.ra[:2], b1950.dec[:2], frame.dra[:2], frame.ddec[:2], "day", b1950.sol[:2], 200.0)
    assert np.allclose(both.ra[:2], ra, rtol=0.0, atol=1e-12) and np.allclose(both.dec[:2], dec, rtol=0.0, atol=1e-12)


@pytest.mark.parametrize("options, argument", [
    (dict(radec=("ra", "dec"), sollong="sol", drift=("dra", "ddec"), to_sollong=200.0), "per"),
    (dict(radec=("ra", "dec"), sollong="sol", drift=("dra", "ddec"), per="day"), "to_sollong"),
    (dict(radec=("ra", "dec"), drift=("dra", "ddec"), per="day", to_sollong=200.0), "drift"),
    (dict(radec=("ra", "dec"), sollong="sol", per="day"), "drift"),
])
def test_drift_refusals(tmp_path, options, argument):
    (tmp_path / "d.csv").write_bytes(DRIFTS)
    with pytest.raises(eqconv.InputError) as e:
        eqconv.convert_table(tmp_path / "d.csv", tmp_path / "out.csv", frm="J2000", to="J2000", **options)
    assert e.value.argument == argument
    with pytest.raises(eqconv.InputError) as e:
        eqconv.convert_columns(pd.read_csv(tmp_path / "d.csv"), "J2000", "J2000", **options)
    assert e.value.argument == argument
    assert not (tmp_path / "out.csv").exists()


def test_a_missing_drift_where_the_radiant_is_given(tmp_path):
    # convert_table keeps the row where it is (converted, not moved).
    (tmp_path / "d.csv").write_bytes(DRIFTS.replace(b"1.35,0.26", b"1.35,"))
    options = dict(radec=("ra", "dec"), sollong="sol", drift=("dra", "ddec"), per="day", to_sollong=200.0)
    eqconv.convert_table(tmp_path / "d.csv", tmp_path / "out.csv", frm="J2000", to="J2000", **options)
    assert (tmp_path / "out.csv").read_bytes().split(b"\n")[2] == b"PER,48.20,+58.10,140.20,1.35,"
    with pytest.raises(eqconv.InputError) as e:
        eqconv.convert_columns(pd.read_csv(tmp_path / "d.csv"), "J2000", "J2000", **options)
    assert e.value.index == (1,) and e.value.argument == "ddec"


@pytest.mark.skipif(not hasattr(os, "mkfifo"), reason="no FIFOs here")
def test_sigterm_during_a_conversion_removes_its_temporary(tmp_path):
    # A process running convert_table is sent SIGTERM (kill, a batch
    # system's time limit) while its output is a temporary file: it ends by
    # that signal, as it would have, and leaves no temporary behind.
    (tmp_path / "out.csv").write_bytes(b"old\n")
    os.mkfifo(tmp_path / "in.csv")
    code = ("import sys, eqconv\n"
            "eqconv.convert_table(sys.argv[1], sys.argv[2], frm='J2000', to='B1950', radec=('ra', 'dec'))\n")
    child = subprocess.Popen([sys.executable, "-c", code, str(tmp_path / "in.csv"), str(tmp_path / "out.csv")])
    with open(tmp_path / "in.csv", "wb", buffering=0) as fifo:
        fifo.write(b"ra,dec\n" + b"10.0,20.0\n" * 100000)
        deadline = time.monotonic() + 60
        while not any(p.name.startswith(".out.csv.eqconv-") for p in tmp_path.iterdir()):
            assert time.monotonic() < deadline, "no temporary output appeared"
            time.sleep(0.01)
        child.send_signal(signal.SIGTERM)
        try:
            # More to read, so that the conversion reads again after the signal.
            fifo.write(b"10.0,20.0\n" * 100000)
        except BrokenPipeError:
            pass
    assert child.wait(timeout=60) == -signal.SIGTERM
    assert sorted(p.name for p in tmp_path.iterdir()) == ["in.csv", "out.csv"]
    assert (tmp_path / "out.csv").read_bytes() == b"old\n"
