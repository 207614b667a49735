"""The package's face: every public name documented, the examples of the
docstrings right, and the type stub of the extension module saying what the
module has."""

import ast
import doctest
import inspect
import pathlib
import re

import pytest

import eqconv
from eqconv import _columns, _eqconv, _files, _frames, _meteors, _sexagesimal, _showers, _sun_centred


def test_every_public_name_is_there_and_documented():
    for name in eqconv.__all__:
        item = getattr(eqconv, name)
        assert inspect.getdoc(item), name
        if inspect.isfunction(item):
            assert "Parameters" in item.__doc__ and "Returns" in item.__doc__, name


@pytest.mark.parametrize("module", [_frames, _sexagesimal, _files, _meteors, _columns, _showers, _sun_centred], ids=lambda m: m.__name__)
def test_docstring_examples(module):
    failed, _ = doctest.testmod(module, optionflags=doctest.NORMALIZE_WHITESPACE)
    assert failed == 0


def test_the_stub_names_the_module_functions_and_their_arguments():
    stub = ast.parse((pathlib.Path(eqconv.__file__).parent / "_eqconv.pyi").read_text())
    stubbed = {f.name: [a.arg for a in f.args.args] for f in stub.body if isinstance(f, ast.FunctionDef)}
    built = {}
    for name, item in vars(_eqconv).items():
        # Classes (ShowerTable) are stubbed as classes.
        if callable(item) and not inspect.isclass(item) and not name.startswith("_"):
            # pybind11's signature line: "name(a: type, b: type) -> type".
            signature = item.__doc__.splitlines()[0]
            built[name] = re.findall(r"(\w+): ", signature[signature.index("("):])
    assert stubbed == built


def test_the_package_is_typed():
    assert (pathlib.Path(eqconv.__file__).parent / "py.typed").exists()


# A type checker takes numbers, arrays and nested lists of numbers, and
# refuses text, which would fail only when run.
def test_the_annotations_refuse_text(tmp_path, monkeypatch):
    mypy = pytest.importorskip("mypy.api")
    (tmp_path / "use.py").write_text(
        "import numpy as np\n"
        "import eqconv\n"
        "eqconv.precess(1.0, [2.0, 3.0])\n"
        "eqconv.precess(np.array([1.0]), 2, 'B1950', 'J2000')\n"
        "eqconv.elements([[1.0]], 2.0, np.float64(3.0))\n"
        "eqconv.degrees_to_hms(range(3))\n"
        "eqconv.precess('x', 1.0)\n"
        "eqconv.degrees_to_dms(['1'])\n"
    )
    # The package in a build tree is found through MYPYPATH; an installed one
    # through the interpreter's own site-packages (where mypy refuses
    # MYPYPATH).
    parent = pathlib.Path(eqconv.__file__).parent.parent
    if parent.name not in ("site-packages", "dist-packages"):
        monkeypatch.setenv("MYPYPATH", str(parent))
    out, err, _ = mypy.run(["--ignore-missing-imports", "--cache-dir", str(tmp_path / "cache"),
                            str(tmp_path / "use.py")])
    flagged = sorted(int(n) for n in re.findall(r"use\.py:(\d+): error", out))
    assert flagged == [7, 8], out + err
