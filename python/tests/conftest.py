"""What the tests of the package share: the program and the C++ library's
results, both built with the package (CTest passes their paths)."""

import os
import subprocess

import numpy as np
import pytest


def _built(variable):
    path = os.environ.get(variable)
    if not path:
        pytest.skip(f"{variable} is not set: run the tests through ctest")
    return path


@pytest.fixture(scope="session")
def program():
    """Runs the program eqconv in a folder with bytes on its standard input;
    returns its standard output, bytes."""
    path = _built("EQCONV_PROGRAM")

    def run(answers: bytes, cwd) -> bytes:
        done = subprocess.run([path], input=answers, cwd=cwd, capture_output=True, timeout=60)
        return done.stdout

    return run


@pytest.fixture(scope="session")
def command_line():
    """Runs `eqconv ARGS...` with text on its standard input; returns its
    standard output as text, and fails the test on a non-zero status."""
    path = _built("EQCONV_PROGRAM")

    def run(args, text: str) -> str:
        done = subprocess.run([path, *args], input=text.encode(), capture_output=True, timeout=60)
        assert done.returncode == 0, done.stderr.decode()
        return done.stdout.decode()

    return run


@pytest.fixture(scope="session")
def library():
    """The C++ library's results for requests (kind, from, to, values...),
    through tests/reference.cpp: one array of floats for each request."""
    path = _built("EQCONV_REFERENCE")

    def results(requests):
        text = "".join(f"{kind} {a} {b} " + " ".join(repr(float(v)) for v in values) + "\n"
                       for kind, a, b, *values in requests)
        done = subprocess.run([path], input=text, capture_output=True, text=True, check=True, timeout=60)
        return np.array([[float(x) for x in line.split()] for line in done.stdout.splitlines()])

    return results


def same_bits(a, b) -> bool:
    """Equal as float64 bit patterns, array for array (-0.0 is not 0.0)."""
    a = np.ascontiguousarray(a, dtype=np.float64)
    b = np.ascontiguousarray(b, dtype=np.float64)
    return a.shape == b.shape and np.array_equal(a.view(np.int64), b.view(np.int64))
