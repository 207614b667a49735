"""The two file conversions: the program's output bytes for the same input,
the refusals, and output files that are either complete or as they were."""

import _thread
import errno
import os
import pathlib
import threading

import pytest

import eqconv


def crlf(*lines):
    return b"".join(line + b"\r\n" for line in lines)


SUMMARY_HEADER = "ID     DATE     TIME   Co.Rad(1950)  SD   VG    a     e     q    ω   Ω   ｉ".encode("cp932")
SUMMARY_LINE = b"XVNP11 19921230 180111 192.4  14.8 2.3 58.0 1.04 0.119 0.921 246.3 278.7 143.4"
SUMMARY = crlf(
    SUMMARY_HEADER,
    SUMMARY_LINE,
    b"XVNP12 19921231 010203 192.4  14.8",                    # the radiant only
    b"XVNP13 19930101 000000   ---   --- 2.3 58.0 1.04 0.119 0.921 246.3 278.7 143.4",
    b"XVNP14 19930102 000000   0.0 -89.9 2.3 58.0 1.04 0.119 0.921 359.9   0.0   0.0",
    b"",
    SUMMARY_LINE + b"   " + b"#" * 60,                           # past column 78: dropped
) + b"XVNP15 19930103 000000 359.9  89.9"                       # no line end at the end
WQF_LINE = b"       1  2  3.45    - 1  2  3.4  0"
WQF = crlf(
    b"WQF data file, equinox 1950.0",
    WQF_LINE,
    b"000003 3 13  7.80     20 10 18.00",
    b"00001123 57 26.45     20  0  0.0 ",
    b"ID0008 12 30 45.00abcd-05 15 45.0   meteor " + "流星".encode("cp932"),
    b"000009 1  2  3.45    - 1  2  3 4",
)

# (what, the program's answer, the conversion, the input)
CONVERSIONS = [
    ("summary", "3", lambda i, o: eqconv.convert_summary_orbit(i, o), SUMMARY),
    ("wqf to 2000", "4", lambda i, o: eqconv.convert_wqf(i, o), WQF),
    ("wqf to 1950", "14", lambda i, o: eqconv.convert_wqf(i, o, to=1950), WQF),
]


@pytest.mark.parametrize("what, answer, convert, contents", CONVERSIONS, ids=[c[0] for c in CONVERSIONS])
def test_the_bytes_of_the_program(program, tmp_path, what, answer, convert, contents):
    (tmp_path / "in.dat").write_bytes(contents)
    program(f"{answer}\nin.dat\nprogram.dat\n".encode(), tmp_path)
    expected = (tmp_path / "program.dat").read_bytes()
    counts = convert(tmp_path / "in.dat", tmp_path / "package.dat")
    assert (tmp_path / "package.dat").read_bytes() == expected
    assert counts.lines == expected.count(b"\r\n") == counts.converted + counts.copied
    assert (tmp_path / "in.dat").read_bytes() == contents


def files_in(folder):
    return sorted(p.name for p in folder.iterdir())


# Each refusal leaves an existing output exactly as it was and no temporary
# file; the names in the error are the files as given.
@pytest.mark.parametrize("contents, convert, error, line, columns", [
    (crlf(SUMMARY_LINE, b"ID     DATE     TIME   Co.Rad(2000)", SUMMARY_LINE),
     eqconv.convert_summary_orbit, eqconv.AlreadyConvertedError, 2, None),
    (crlf(SUMMARY_LINE, b"# fine", b"XVNP19 19930107 000000 1x2.4  14.8"),
     eqconv.convert_summary_orbit, eqconv.BadFieldError, 3, (23, 28)),
    (crlf(SUMMARY_LINE, b"XVNP19 19930107 000000   ---   --- 2.3 58.0 1.04 0.119 0.921 246.3 27A.7 143.4"),
     eqconv.convert_summary_orbit, eqconv.BadFieldError, 2, (67, 72)),
    (crlf(b"head", WQF_LINE, b"000002 1 2-  3.45    - 1  2  3.4 "),
     eqconv.convert_wqf, eqconv.BadFieldError, 3, (9, 11)),
], ids=["summary converted before", "summary radiant", "summary node", "wqf minutes"])
def test_refused_contents_write_nothing(tmp_path, contents, convert, error, line, columns):
    source = tmp_path / "in.dat"
    source.write_bytes(contents)
    (tmp_path / "out.dat").write_bytes(b"old output\n")
    with pytest.raises(error) as caught:
        convert(source, tmp_path / "out.dat")
    e = caught.value
    assert (e.filename, e.line) == (str(source), line)
    if columns:
        assert e.columns == columns and f"columns {columns[0]}-{columns[1]} of line {line}" in str(e)
    assert (tmp_path / "out.dat").read_bytes() == b"old output\n"
    assert files_in(tmp_path) == ["in.dat", "out.dat"]


# Contents that would convert into plausible wrong numbers: refused at their
# line unless lenient, which converts as the program's dialogue does.
@pytest.mark.parametrize("contents, convert, line, columns", [
    (b"\xef\xbb\xbf" + WQF, eqconv.convert_wqf, 1, (1, 3)),
    (crlf(SUMMARY_LINE, SUMMARY_LINE[:22] + b" 392.4  94.8"), eqconv.convert_summary_orbit, 2, (23, 28)),
    (crlf(b"head", b"000001 1  2  3.45    -95  2  3.4"), eqconv.convert_wqf, 2, (23, 24)),
    (crlf(b"name,code,sollong,ra,dec", b"Perseids,PER,140.0,48.0,58.0"), eqconv.convert_summary_orbit, 1, (27, 27)),
], ids=["byte-order mark", "radiant out of range", "declination beyond 90", "a file of another kind"])
def test_contents_that_would_convert_wrongly(program, tmp_path, contents, convert, line, columns):
    (tmp_path / "in.dat").write_bytes(contents)
    with pytest.raises(eqconv.BadFieldError) as caught:
        convert(tmp_path / "in.dat", tmp_path / "out.dat")
    assert (caught.value.line, caught.value.columns) == (line, columns)
    assert str(caught.value).startswith(f"{tmp_path / 'in.dat'}:{line}:{columns[0]}: expected ")
    assert files_in(tmp_path) == ["in.dat"]
    if contents.startswith(b"\xef"):
        with pytest.raises(eqconv.BadFieldError):
            convert(tmp_path / "in.dat", tmp_path / "out.dat", lenient=True)
        return
    answer = "3" if convert is eqconv.convert_summary_orbit else "4"
    program(f"{answer}\nin.dat\nprogram.dat\n".encode(), tmp_path)
    counts = convert(tmp_path / "in.dat", tmp_path / "out.dat", lenient=True)
    assert (tmp_path / "out.dat").read_bytes() == (tmp_path / "program.dat").read_bytes()
    assert counts.lines == 2


def test_a_marked_wqf_file_is_refused_unless_forced(tmp_path):
    (tmp_path / "in.dat").write_bytes(WQF)
    eqconv.convert_wqf(tmp_path / "in.dat", tmp_path / "once.dat")
    once = (tmp_path / "once.dat").read_bytes()
    with pytest.raises(eqconv.AlreadyConvertedError, match="marker") as caught:
        eqconv.convert_wqf(tmp_path / "once.dat", tmp_path / "twice.dat")
    assert caught.value.line == 1 and not (tmp_path / "twice.dat").exists()
    # The other direction is not refused, nor this one with force.
    eqconv.convert_wqf(tmp_path / "once.dat", tmp_path / "back.dat", to=1950)
    eqconv.convert_wqf(tmp_path / "once.dat", tmp_path / "twice.dat", force=True)
    assert (tmp_path / "twice.dat").read_bytes()[:2] == once[:2]
    assert files_in(tmp_path) == ["back.dat", "in.dat", "once.dat", "twice.dat"]


def test_file_errors(tmp_path):
    (tmp_path / "in.dat").write_bytes(WQF)
    with pytest.raises(eqconv.FileError) as caught:
        eqconv.convert_wqf(tmp_path / "missing.dat", tmp_path / "out.dat")
    assert caught.value.errno == errno.ENOENT and caught.value.filename == str(tmp_path / "missing.dat")
    assert isinstance(caught.value, OSError) and str(caught.value).startswith("cannot open input file")
    (tmp_path / "folder").mkdir()
    with pytest.raises(eqconv.FileError, match="folder"):
        eqconv.convert_summary_orbit(tmp_path / "in.dat", tmp_path / "folder")
    # The input itself, spelled another way or through a link, as output.
    os.symlink("in.dat", tmp_path / "link.dat")
    for name in [tmp_path / "." / "in.dat", tmp_path / "link.dat"]:
        with pytest.raises(eqconv.FileError, match="is the input file"):
            eqconv.convert_wqf(tmp_path / "in.dat", name)
    assert (tmp_path / "in.dat").read_bytes() == WQF
    assert files_in(tmp_path) == ["folder", "in.dat", "link.dat"]
    with pytest.raises(eqconv.InputError, match="to = 2001"):
        eqconv.convert_wqf(tmp_path / "in.dat", tmp_path / "out.dat", to=2001)
    with pytest.raises(eqconv.InputError, match=r"write the year as a number, to=2000, not as text"):
        eqconv.convert_wqf(tmp_path / "in.dat", tmp_path / "out.dat", to="2000")


def test_paths_as_str_bytes_and_path_objects(tmp_path, monkeypatch):
    monkeypatch.chdir(tmp_path)
    pathlib.Path("in.dat").write_bytes(SUMMARY)
    name = "出力 \udcff.dat"          # a name that is not UTF-8 on disk
    assert eqconv.convert_summary_orbit("in.dat", name) == eqconv.convert_summary_orbit(b"in.dat", b"out.dat")
    assert pathlib.Path(name).read_bytes() == pathlib.Path("out.dat").read_bytes()
    assert os.fsencode(name) in os.listdir(b".")


def test_a_name_with_a_zero_byte_is_refused_as_open_refuses_it(tmp_path):
    (tmp_path / "in.dat").write_bytes(WQF)
    for names in [(tmp_path / "in.dat", f"{tmp_path}/out.dat\0x"), (f"{tmp_path}/in.dat\0x", tmp_path / "out.dat")]:
        with pytest.raises(ValueError, match="embedded null byte"):
            eqconv.convert_wqf(*names)
    assert files_in(tmp_path) == ["in.dat"]


@pytest.mark.skipif(not hasattr(os, "mkfifo"), reason="no FIFOs here")
def test_ctrl_c_during_a_conversion_leaves_the_output_as_it_was(tmp_path):
    (tmp_path / "out.dat").write_bytes(b"old\r\n")
    os.mkfifo(tmp_path / "in.dat")

    # The input comes from a FIFO: some lines, Ctrl+C, then more lines, so
    # that the conversion reads again after the interrupt.
    def feed():
        with open(tmp_path / "in.dat", "wb") as fifo:
            fifo.write(crlf(WQF_LINE) * 1000)
            fifo.flush()
            _thread.interrupt_main()
            fifo.write(crlf(WQF_LINE) * 1000)

    feeder = threading.Thread(target=feed)
    feeder.start()
    with pytest.raises(KeyboardInterrupt):
        eqconv.convert_wqf(tmp_path / "in.dat", tmp_path / "out.dat")
    feeder.join()
    assert (tmp_path / "out.dat").read_bytes() == b"old\r\n"
    assert files_in(tmp_path) == ["in.dat", "out.dat"]
