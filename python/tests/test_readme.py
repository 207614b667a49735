"""The README's Python examples: each ```python block runs in a fresh folder
and prints what the ```text block right after it shows."""

import os
import pathlib
import re
import subprocess
import sys

import pytest

README = pathlib.Path(__file__).resolve().parents[2] / "README.md"
EXAMPLES = re.findall(r"^```python\n(.*?)^```\n+(?:```text\n(.*?)^```\n)?", README.read_text(encoding="utf-8"),
                      re.MULTILINE | re.DOTALL)


def test_the_readme_has_a_python_example():
    assert EXAMPLES


@pytest.mark.parametrize("code, output", EXAMPLES, ids=[f"example {i + 1}" for i in range(len(EXAMPLES))])
def test_readme_example(tmp_path, code, output):
    done = subprocess.run([sys.executable, "-c", code], cwd=tmp_path, capture_output=True, timeout=60,
                          env=dict(os.environ, PYTHONIOENCODING="utf-8"))
    assert done.returncode == 0, done.stderr.decode()
    assert done.stdout.decode("utf-8") == output


def test_the_readme_s_table_lists_every_public_function():
    import inspect

    import eqconv

    text = README.read_text(encoding="utf-8")
    table = text[text.index("## Python"):text.index("### Installing")]
    listed = set(re.findall(r"`(\w+)[(`]", table))
    functions = {name for name in eqconv.__all__ if inspect.isfunction(getattr(eqconv, name))}
    assert functions - listed == set()
