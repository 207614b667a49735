"""The build of the Python package eqconv for pip (see pyproject.toml).

The extension module eqconv._eqconv is built by the project's CMake
(python/CMakeLists.txt) for the interpreter that runs this build, in a
Release build under build-pip/; setuptools puts it into the wheel beside
the pure-Python files of python/eqconv.  The version is
the project's, read from project(VERSION) in CMakeLists.txt, as CMake's
generated eqconv/version.hpp gives it to the extension module.
"""

import pathlib
import re
import shutil
import subprocess
import sys
import sysconfig

from setuptools import Extension, setup
from setuptools.command.build_ext import build_ext

ROOT = pathlib.Path(__file__).resolve().parent


def project_version():
    text = (ROOT / "CMakeLists.txt").read_text(encoding="utf-8")
    return re.search(r"project\(eqconv VERSION ([0-9.]+)", text).group(1)


class CMakeBuild(build_ext):
    """Builds the extension with CMake instead of setuptools' compiler."""

    def build_extension(self, ext):
        build = pathlib.Path(self.build_temp).resolve() / "cmake"
        configure = [
            "cmake", "-S", str(ROOT), "-B", str(build),
            "-DCMAKE_BUILD_TYPE=Release",
            f"-DPython3_EXECUTABLE={sys.executable}",
            "-DEQCONV_PYTHON=ON", "-DBUILD_TESTING=OFF", "-DEQCONV_BENCH=OFF",
            "-DBUILD_SHARED_LIBS=OFF",
        ]
        # pybind11 installed by pip (an isolated build) tells where its CMake
        # package is; Debian's is found by CMake itself.
        try:
            import pybind11
            cmake_dir = pathlib.Path(pybind11.get_cmake_dir())
            if (cmake_dir / "pybind11Config.cmake").exists():
                configure.append(f"-Dpybind11_DIR={cmake_dir}")
        except ImportError:
            pass
        subprocess.run(configure, check=True)
        subprocess.run(["cmake", "--build", str(build), "--target", "_eqconv", "--parallel", "2"], check=True)
        built = build / "python" / "eqconv" / ("_eqconv" + sysconfig.get_config_var("EXT_SUFFIX"))
        target = pathlib.Path(self.get_ext_fullpath(ext.name))
        target.parent.mkdir(parents=True, exist_ok=True)
        shutil.copyfile(built, target)


setup(
    version=project_version(),
    package_dir={"": "python"},
    packages=["eqconv"],
    package_data={"eqconv": ["py.typed", "*.pyi"]},
    ext_modules=[Extension("eqconv._eqconv", sources=[])],
    cmdclass={"build_ext": CMakeBuild},
    options={"build": {"build_base": "build-pip"}},
    zip_safe=False,
)
