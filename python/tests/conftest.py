"""Paths and helpers shared by the package's tests.

The tests import the varnel package from wherever PYTHONPATH puts it: the
build tree (ctest) or an installed copy (.ci/python.sh). The real databases
beside the project (../shared) are optional; tests that need them skip,
saying so, when they are absent.
"""

import os
import pathlib
import shutil
import subprocess
import sys
import tempfile
import traceback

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


@pytest.fixture
def varnel_convert_exe():
    """The varnel-convert program built or installed with the package."""
    exe = os.environ.get("VARNEL_CONVERT_EXE")
    if not exe or not os.access(exe, os.X_OK):
        pytest.skip("VARNEL_CONVERT_EXE names no varnel-convert to compare "
                    "with")
    return exe


# The user a test of what a file mode denies runs as when the tests run as
# root, whom the modes do not bind; and the exit status of a child process
# that could not become that user.
UNPRIVILEGED_USER = "nobody"
_CANNOT_DROP_EXIT = 77


@pytest.fixture
def reachable_dir():
    """A fresh folder that every user may read and search (tmp_path's
    parents are root's alone when the tests run as root), removed after
    the test with what it holds."""
    folder = pathlib.Path(tempfile.mkdtemp(prefix="varnel-test-"))
    folder.chmod(0o755)
    yield folder
    for inside, folders, _ in os.walk(folder):
        for name in folders:
            (pathlib.Path(inside) / name).chmod(0o755)
    shutil.rmtree(folder, ignore_errors=True)


def run_unprivileged(folder, body):
    """Runs body() as a user whom file modes bind, for a test of what a mode
    denies: here when the tests do not run as root; as root, in a child
    process that drops to UNPRIVILEGED_USER (its groups, group and user) and
    runs body there, whose failure (any exception, its traceback on standard
    error) fails the calling test. folder holds body's files and must be
    reachable by that user (reachable_dir). Skips where neither is
    possible."""
    if os.name != "posix":
        pytest.skip("file modes do not deny access here")
    if os.geteuid() != 0:
        body()
        return
    import pwd  # POSIX only
    try:
        user = pwd.getpwnam(UNPRIVILEGED_USER)
    except KeyError:
        pytest.skip(f"root, and no user {UNPRIVILEGED_USER} to drop to")
    sys.stdout.flush()
    sys.stderr.flush()
    child = os.fork()
    if child == 0:
        status = 1
        try:
            try:
                os.setgroups([])
                os.setgid(user.pw_gid)
                os.setuid(user.pw_uid)
                reachable = os.access(folder, os.R_OK | os.X_OK)
            except OSError:
                reachable = False
            if not reachable:
                status = _CANNOT_DROP_EXIT
            else:
                body()
                status = 0
        except BaseException:  # any failure of body, pytest.fail too
            traceback.print_exc()
        finally:
            sys.stdout.flush()
            sys.stderr.flush()
            os._exit(status)
    _, waited = os.waitpid(child, 0)
    status = os.waitstatus_to_exitcode(waited)
    if status == _CANNOT_DROP_EXIT:
        pytest.skip(f"root, and cannot run the test as {UNPRIVILEGED_USER} "
                    f"with {folder} in reach")
    assert status == 0, (f"run as {UNPRIVILEGED_USER}, the test failed "
                         "(its traceback is in the captured standard error)")


def run_cli(*args, cwd=None):
    """Runs python3 -m varnel with args; returns the CompletedProcess, text
    of standard output and standard error included."""
    return subprocess.run([sys.executable, "-m", "varnel", *map(str, args)],
                          capture_output=True, text=True, cwd=cwd,
                          check=False)
