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
from eqconv import _columns, _eqconv, _files, _frames, _sexagesimal


def test_every_public_name_is_there_and_documented():
    for name in eqconv.__all__:
        item = getattr(eqconv, name)
        assert inspect.getdoc(item), name
        if inspect.isfunction(item):
            assert "Parameters" in item.__doc__ and "Returns" in item.__doc__, name


@pytest.mark.parametrize("module", [_frames, _sexagesimal, _files, _columns], ids=lambda m: m.__name__)
def test_docstring_examples(module):
    failed, _ = doctest.testmod(module, optionflags=doctest.NORMALIZE_WHITESPACE)
    assert failed == 0


def test_the_stub_names_the_module_functions_and_their_arguments():
    stub = ast.parse((pathlib.Path(eqconv.__file__).parent / "_eqconv.pyi").read_text())
    stubbed = {f.name: [a.arg for a in f.args.args] for f in stub.body if isinstance(f, ast.FunctionDef)}
    built = {}
    for name, item in vars(_eqconv).items():
        if callable(item) and not name.startswith("_"):
            # pybind11's signature line: "name(a: type, b: type) -> type".
            signature = item.__doc__.splitlines()[0]
            built[name] = re.findall(r"(\w+): ", signature[signature.index("("):])
    assert stubbed == built


def test_the_package_is_typed():
    assert (pathlib.Path(eqconv.__file__).parent / "py.typed").exists()
