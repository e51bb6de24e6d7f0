"""Paths and helpers shared by the package's tests.

The tests import the varnel package from wherever PYTHONPATH puts it: the
build tree (ctest) or an installed copy (.ci/python.sh). The real databases
beside the project (../shared) are optional; tests that need them skip,
saying so, when they are absent.
"""

import os
import pathlib
import subprocess
import sys

import pytest

SOURCE_DIR = pathlib.Path(__file__).resolve().parents[2]
EXAMPLES_DIR = SOURCE_DIR / "examples"
EXPECTED_DIR = SOURCE_DIR / "tests" / "expected"
SHARED_DIR = SOURCE_DIR.parent / "shared"

# The examples: input, form, expected report.
EXAMPLES = [
    ("combustion-sample.dat", "old", "combustion-sample.lst"),
    ("air-sample.inp", "new", "air-sample.lst"),
]
# The shared databases: input, form, expected report; the report of the
# last stops at a species with no range at 298.15 K.
SHARED = [
    ("gri30-thermo30.dat", "old", "gri30-thermo30.lst"),
    ("llnl-nc7h16-therm.dat", "old", "llnl-nc7h16-therm.lst"),
    ("nasa-thermo.inp", "new", "nasa-thermo.lst"),
]


@pytest.fixture
def shared_dir():
    """The folder of real databases and their expected reports."""
    if not (SHARED_DIR / "data").is_dir():
        pytest.skip(f"{SHARED_DIR} is absent: no real databases to test on")
    return SHARED_DIR


@pytest.fixture
def varnel_exe():
    """The Varnel tool built or installed with the package."""
    exe = os.environ.get("VARNEL_EXE")
    if not exe or not os.access(exe, os.X_OK):
        pytest.skip("VARNEL_EXE names no Varnel program to compare with")
    return exe


@pytest.fixture
def varnel_check_exe():
    """The varnel-check program built or installed with the package."""
    exe = os.environ.get("VARNEL_CHECK_EXE")
    if not exe or not os.access(exe, os.X_OK):
        pytest.skip("VARNEL_CHECK_EXE names no varnel-check to compare with")
    return exe


def run_cli(*args, cwd=None):
    """Runs python3 -m varnel with args; returns the CompletedProcess, text
    of standard output and standard error included."""
    return subprocess.run([sys.executable, "-m", "varnel", *map(str, args)],
                          capture_output=True, text=True, cwd=cwd,
                          check=False)
