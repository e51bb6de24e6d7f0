"""varnel.check: the checker's findings as objects."""

import errno
import inspect
import json
import re
import subprocess

import pytest

import varnel
from conftest import run_unprivileged
from test_database import SMALL


@pytest.fixture
def small_path(tmp_path):
    path = tmp_path / "small.dat"
    path.write_text(SMALL)
    return path


def test_findings_name_line_species_and_the_numbers_that_prove_them(
        small_path):
    report = varnel.check(small_path)
    assert (report.form, report.species) == ("old", 3)
    assert (report.errors, report.warnings) == (1, 3)

    # The header takes lines 1 and 2; N2, ZZ and JUMP start at 3, 7 and 11.
    found = {(f.code, f.species): f for f in report}
    uncovered = found[("no-298-range", "ZZ")]
    assert (uncovered.line, uncovered.severity) == (7, "error")
    assert uncovered.ranges == [(350.0, 1000.0), (1000.0, 6000.0)]
    assert uncovered.values["rowsBeforeStop"] == 2  # N2 and JUMP sort first

    jump = found[("discontinuity-cp", "JUMP")]
    assert (jump.line, jump.severity) == (11, "warning")
    assert (jump.values["lower"], jump.values["upper"]) == (2.0, 3.0)
    assert jump.values["temperature"] == 1000.0
    assert {f.code for f in report if f.species == "JUMP"} == {
        "discontinuity-cp", "discontinuity-h", "discontinuity-s"}
    assert str(jump).startswith("11: warning: ")
    assert report[len(report) - 1].severity == "note"  # notes come last


def test_tolerances_decide_what_counts_as_a_jump(small_path):
    loose = varnel.check(small_path, cp_tolerance=1.0, enthalpy_tolerance=1.0,
                         entropy_tolerance=1.0)
    assert not [f for f in loose if f.code.startswith("discontinuity-")]
    assert loose.errors == 1


@pytest.mark.parametrize("keyword, value", [
    ("cp_tolerance", -1.0),
    ("cp_tolerance", float("nan")),
    ("enthalpy_tolerance", float("inf")),
    ("entropy_tolerance", -0.5),
])
def test_tolerances_are_refused_as_the_command_line_refuses_them(
        small_path, keyword, value):
    with pytest.raises(ValueError,
                       match="^a tolerance must be a number of 0 or more$"):
        varnel.check(small_path, **{keyword: value})


def _read_errors(path):
    """The ReadError of varnel.check and of varnel.load on path."""
    errors = []
    for read in (varnel.check, varnel.load):
        with pytest.raises(varnel.ReadError) as raised:
            read(path)
        errors.append(raised.value)
    return errors


def test_unreadable_files_and_forms_are_refused(tmp_path):
    missing = tmp_path / "missing.dat"
    for path, number in ((missing, errno.ENOENT), (tmp_path, errno.EISDIR)):
        checked, loaded = _read_errors(path)
        assert checked.errno == loaded.errno == number
        assert checked.strerror == loaded.strerror
        assert checked.filename == loaded.filename == str(path)
        assert str(path) in str(checked)
    with pytest.raises(ValueError, match="form"):
        varnel.check(missing, form="newer")
    with pytest.raises(TypeError, match="NoneType"):
        varnel.check(None)


def test_a_file_it_may_not_read_gives_permission_denied(reachable_dir):
    locked = reachable_dir / "locked.dat"
    locked.write_text("THERMO\n")
    locked.chmod(0)

    def body():
        checked, loaded = _read_errors(locked)
        assert checked.errno == loaded.errno == errno.EACCES

    run_unprivileged(reachable_dir, body)


def test_nasa_file_lists_every_uncovered_species_and_where_varnel_stops(
        shared_dir):
    report = varnel.check(shared_dir / "data" / "nasa-thermo.inp", form="new")
    uncovered = [f for f in report if f.code == "no-298-range"]
    assert len(uncovered) > 100
    assert all(f.severity == "error" and f.species for f in uncovered)
    stop = [f for f in uncovered if "stops" in f.message]
    assert [f.species for f in stop] == ["AL(L)"]
    assert stop[0].values["rowsBeforeStop"] == 7
    # Read as the old form, the checker says what form it looks like.
    misread = varnel.check(shared_dir / "data" / "nasa-thermo.inp")
    assert "wrong-form" in {f.code for f in misread}


def test_select_and_ignore_choose_findings_by_code(small_path):
    chosen = varnel.check(small_path, select="no-298-range,discontinuity-cp")
    assert {f.code for f in chosen} == {"no-298-range", "discontinuity-cp"}
    ignored = varnel.check(small_path, ignore=["no-298-range"])
    assert (ignored.errors, ignored.warnings) == (0, 3)
    with pytest.raises(ValueError, match="unknown code no-such-code; the "
                                         "codes are: .* negative-cp "):
        varnel.check(small_path, ignore=["no-such-code"])


def test_reports_convert_to_the_checkers_formats(small_path,
                                                 varnel_check_exe):
    report = varnel.check(small_path, ignore="summary")
    sarif = json.loads(report.to_sarif())
    assert sarif["version"] == "2.1.0"
    results = sarif["runs"][0]["results"]
    assert [r["ruleId"] for r in results] == [f.code for f in report]
    assert results[0]["locations"][0]["physicalLocation"][
        "artifactLocation"]["uri"] == small_path.as_uri()
    # The path as a URI reference, its blank, "#" and "ü" percent-encoded.
    odd = small_path.parent / "a b#1" / "th\u00fcrm.dat"
    odd.parent.mkdir()
    odd.write_text(SMALL)
    assert json.loads(varnel.check(odd, format="sarif"))["runs"][0][
        "results"][0]["locations"][0]["physicalLocation"][
        "artifactLocation"]["uri"] == odd.as_uri()
    assert "%20b%231/th%C3%BCrm.dat" in odd.as_uri()
    # The same texts as the program writes.
    for kind in ("text", "json", "sarif"):
        run = subprocess.run(
            [varnel_check_exe, f"--format={kind}", "--ignore=summary",
             str(small_path)], capture_output=True, check=False)
        assert varnel.check(small_path, ignore="summary", format=kind) == \
            run.stdout.decode(), kind
    assert json.loads(report.format("json", notes=False))["findings"] == [
        f for f in json.loads(report.format("json"))["findings"]
        if f["severity"] != "note"]
    with pytest.raises(ValueError, match="format"):
        varnel.check(small_path, format="xml")


def test_the_default_tolerances_are_varnel_checks(varnel_check_exe):
    shown = subprocess.run([varnel_check_exe, "--help"], capture_output=True,
                           text=True, check=True).stdout
    defaults = inspect.signature(varnel.check).parameters
    for option in ("cp", "enthalpy", "entropy"):
        given = re.search(rf"--{option}-tolerance FLOAT=(\S+)", shown)
        assert given, option
        assert defaults[f"{option}_tolerance"].default == float(given[1])
