"""varnel.load, Database and Species: what a file holds, its values, errors."""

import math
import os
import pathlib
import subprocess
import sys
import textwrap
import threading

import numpy
import pytest

import varnel
from conftest import EXAMPLES, EXAMPLES_DIR, EXPECTED_DIR, SHARED
from thermo_text import constant_cp, old_form, record

GAS_CONSTANT = 8.314462618
REPORT_TEMPERATURES = (300.0, 400.0, 500.0, 600.0, 800.0, 1000.0, 1500.0)
REPORT_HEADER_LINES = 3

# Cp/R = 1 from 200 to 6000 K, S/R = ln T - 5; then a species whose fit
# starts at 350 K, and one whose two ranges disagree at 1000 K.
SMALL = old_form(
    record("N2", [("N", 2)], 200, 6000, 1000, constant_cp(1, b2=-5),
           constant_cp(1, b2=-5)),
    record("ZZ", [("C", 1), ("HE", 2)], 350, 6000, 1000, constant_cp(1),
           constant_cp(1)),
    record("JUMP", [("AR", 1)], 200, 6000, 1000, constant_cp(3),
           constant_cp(2)),
)


@pytest.fixture
def small(tmp_path):
    path = tmp_path / "small.dat"
    path.write_text(SMALL)
    return varnel.load(path)


def test_the_package_is_the_copy_under_test():
    # .ci/python.sh and ctest each say where the package must come from.
    expected = os.environ.get("VARNEL_EXPECT_PACKAGE_UNDER")
    if not expected:
        pytest.skip("VARNEL_EXPECT_PACKAGE_UNDER is not set")
    root = pathlib.Path(expected).resolve()
    for module in (varnel, varnel._varnel):
        assert root in pathlib.Path(module.__file__).resolve().parents


def test_the_version_is_the_projects():
    assert varnel.__version__ == "2.0"


def test_a_database_is_a_mapping_of_names_in_report_order(small):
    assert len(small) == 3
    assert list(small) == ["JUMP", "N2", "ZZ"]
    assert "N2" in small and "n2" not in small and 2 not in small
    with pytest.raises(KeyError, match="n2"):
        small["n2"]
    with pytest.raises(KeyError):
        small[None]
    zz = small["ZZ"]
    assert zz.name == "ZZ"
    assert list(zz.elements.items()) == [("He", 2), ("C", 1)]
    assert zz.ranges == [(350.0, 1000.0), (1000.0, 6000.0)]
    assert repr(small) == "<varnel.Database of 3 species>"
    assert repr(zz) == "<varnel.Species 'ZZ'>"


def test_a_species_outlives_the_name_it_was_found_by(tmp_path):
    path = tmp_path / "small.dat"
    path.write_text(SMALL)
    species = varnel.load(path)["N2"]  # the database has no other reference
    assert species.cp(1000.0) == pytest.approx(GAS_CONSTANT)


def test_values_follow_the_fit_formulas_in_si_units(small):
    n2 = small["N2"]
    for kelvin in (200.0, 298.15, 1000.0, 6000.0):
        s = GAS_CONSTANT * (math.log(kelvin) - 5)
        assert n2.cp(kelvin) == pytest.approx(GAS_CONSTANT, rel=1e-15)
        assert n2.h(kelvin) == pytest.approx(GAS_CONSTANT * kelvin, rel=1e-15)
        assert n2.s(kelvin) == pytest.approx(s, rel=1e-14)
        assert n2.g(kelvin) == pytest.approx(GAS_CONSTANT * kelvin - kelvin * s,
                                             rel=1e-14)
    assert small["ZZ"].covers(350.0) and not small["ZZ"].covers(349.9)


def _report_rows(path, database):
    """The species rows of a report file, each as (species, fields): Hf, S
    and the seven Cp, as the report writes them."""
    lines = pathlib.Path(path).read_text().splitlines()[REPORT_HEADER_LINES:]
    rows = []
    for name, line in zip(database, lines):
        assert line[1:11].rstrip() == name[:10]
        rows.append((database[name], line[11:].split()[:9]))
    return rows


def _shown(value):
    """A value as the report shows it."""
    return "n.a." if math.isnan(value) else f"{value:.2f}"


def _check_columns(input_path, form, report_path):
    database = varnel.load(input_path, form=form)
    rows = _report_rows(report_path, database)
    assert rows
    temperatures = numpy.array(REPORT_TEMPERATURES)
    for species, fields in rows:
        expected = [_shown(species.h(298.15) / 1000), _shown(species.s(298.15))]
        expected += [_shown(v) for v in species.cp(temperatures)]
        assert fields == expected, species.name


@pytest.mark.parametrize("input_name, form, report_name", EXAMPLES)
def test_values_match_the_report_columns_of_the_examples(
        input_name, form, report_name):
    _check_columns(EXAMPLES_DIR / input_name, form, EXPECTED_DIR / report_name)


@pytest.mark.parametrize("input_name, form, report_name", SHARED)
def test_values_match_the_report_columns_of_the_shared_databases(
        shared_dir, input_name, form, report_name):
    _check_columns(shared_dir / "data" / input_name, form,
                   shared_dir / "expected" / report_name)


def test_arrays_give_the_scalar_values_and_nan_where_no_range_covers(small):
    grid = numpy.array([[100.0, 200.0, 298.15, 349.99],
                        [350.0, 1000.0, 1000.0001, 6000.0],
                        [6000.5, math.nan, math.inf, -300.0]])
    for name in small:
        species = small[name]
        for method in (species.cp, species.h, species.s, species.g):
            values = method(grid)
            assert values.shape == grid.shape and values.dtype == numpy.float64
            for kelvin, value in zip(grid.flat, values.flat):
                if species.covers(kelvin):
                    assert value == method(float(kelvin))
                else:
                    assert math.isnan(value)
                    with pytest.raises(ValueError):
                        method(float(kelvin))


@pytest.mark.parametrize("temperature, shape", [
    ([300.0, 400.0], (2,)),              # a list
    ((300, 400, 500), (3,)),             # a tuple of ints
    (numpy.arange(300, 305, dtype=numpy.int32), (5,)),
    (numpy.array(300.0), ()),            # 0-d array
    (numpy.linspace(300, 400, 12)[::3], (4,)),  # not contiguous
    (numpy.zeros((0, 3)), (0, 3)),
])
def test_any_array_like_gives_an_array_of_its_shape(small, temperature, shape):
    values = small["N2"].cp(temperature)
    assert isinstance(values, numpy.ndarray) and values.shape == shape
    assert numpy.all(values == small["N2"].cp(300.0))


@pytest.mark.parametrize("temperature", [numpy.float32(300), numpy.int64(300),
                                         300, 300.0])
def test_a_number_gives_a_float(small, temperature):
    value = small["N2"].cp(temperature)
    assert type(value) is float and value == pytest.approx(GAS_CONSTANT)


def test_errors_name_the_species_the_temperature_or_the_file(small, tmp_path):
    uncovered = r"^no fit range of ZZ covers T = 300\.0 K$"
    with pytest.raises(ValueError, match=uncovered):
        small["ZZ"].h(300)
    with pytest.raises(ValueError, match="ZZ.*nan K"):
        small["ZZ"].s(math.nan)
    for bad in ("300", b"300", None, ["a"]):
        with pytest.raises(TypeError, match="T must be a number"):
            small["N2"].cp(bad)

    missing = tmp_path / "none.dat"
    with pytest.raises(varnel.ReadError) as caught:
        varnel.load(missing)
    assert isinstance(caught.value, OSError)
    assert caught.value.filename == str(missing)
    assert str(missing) in str(caught.value)

    with pytest.raises(varnel.ReadError, match="Is a directory") as caught:
        varnel.load(str(tmp_path))
    assert caught.value.filename == str(tmp_path)

    for bad in (None, 3):
        with pytest.raises(TypeError, match=type(bad).__name__):
            varnel.load(bad)

    form = "form must be 'old' or 'new', not 'NEW'"
    with pytest.raises(ValueError, match=form):
        varnel.load(missing, form="NEW")


@pytest.mark.parametrize("content, form", [
    ("no header here\n", "old"),
    (SMALL[:200], "old"),                # ends inside a record
    ("", "new"),
])
def test_a_file_of_another_kind_raises_read_error_naming_it(
        tmp_path, content, form):
    path = tmp_path / "bad file.dat"
    path.write_text(content)
    with pytest.raises(varnel.ReadError) as caught:
        varnel.load(path, form)
    message = str(caught.value)
    assert repr(str(path)) in message and f"of the {form} form" in message
    assert caught.value.filename == str(path) and caught.value.errno is None


def test_names_that_are_not_utf8_find_their_species(tmp_path):
    path = tmp_path / "bytes.dat"
    fit = constant_cp(1)
    path.write_bytes(old_form(
        record("X\udce9Y", [("C", 1)], 200, 6000, 1000, fit, fit),
        record("CAF\u00c9", [("C", 1)], 200, 6000, 1000, fit, fit),
    ).encode("utf-8", "surrogateescape"))
    database = varnel.load(path)
    assert sorted(database) == ["CAF\u00c9", "X\udce9Y"]
    for name in database:
        assert database[name].name == name
    assert "X\udce8Y" not in database and "\ud800" not in database


@pytest.mark.parametrize("input_name, form, report_name", EXAMPLES)
def test_the_report_of_the_examples_is_the_tools_file(
        input_name, form, report_name):
    database = varnel.load(EXAMPLES_DIR / input_name, form=form)
    assert database.report() == (EXPECTED_DIR / report_name).read_text()


def _expected_report(shared_dir, report_name):
    return (shared_dir / "expected" / report_name).read_bytes().decode()


@pytest.mark.parametrize("input_name, form, report_name", SHARED)
def test_the_report_of_the_shared_databases_is_the_tools_file(
        shared_dir, input_name, form, report_name):
    database = varnel.load(shared_dir / "data" / input_name, form=form)
    expected = _expected_report(shared_dir, report_name)
    try:
        assert database.report() == expected
    except varnel.ReportError as error:
        # The NASA file stops at AL(L), whose only range starts at 933.61 K.
        assert (error.species, input_name) == ("AL(L)", "nasa-thermo.inp")
        assert error.text == expected
        assert "AL(L)" in str(error) and isinstance(error, ValueError)


@pytest.mark.parametrize("where, input_name, form",
                         [("examples", name, form) for name, form, _ in EXAMPLES]
                         + [("shared", name, form) for name, form, _ in SHARED])
def test_the_report_is_byte_for_byte_what_varnel_writes(
        request, tmp_path, varnel_exe, where, input_name, form):
    if where == "examples":
        path = EXAMPLES_DIR / input_name
    else:
        path = request.getfixturevalue("shared_dir") / "data" / input_name
    subprocess.run([varnel_exe, str(path)] + (["-new"] if form == "new" else []),
                   cwd=tmp_path, capture_output=True, check=False)
    written = (tmp_path / (path.stem + ".lst")).read_bytes()
    database = varnel.load(path, form=form)
    try:
        text = database.report()
    except varnel.ReportError as error:
        text = error.text
    assert text.encode() == written


def test_the_report_stops_where_no_range_covers_298_k(small):
    stop = "no fit range of ZZ covers"
    with pytest.raises(varnel.ReportError, match=stop) as caught:
        small.report()
    lines = caught.value.text.splitlines()
    assert caught.value.species == "ZZ"
    assert len(lines) == REPORT_HEADER_LINES + 2  # JUMP and N2, not ZZ
    assert lines[-1].startswith(" N2  ")


def test_threads_share_and_separate_databases(tmp_path):
    files = []
    for index in range(4):
        path = tmp_path / f"set{index}.dat"
        fit = constant_cp(1 + index)
        path.write_text(old_form(*[
            record(f"S{index}X{n}", [("C", 1)], 200, 6000, 1000, fit, fit)
            for n in range(50)]))
        files.append(path)
    grid = numpy.linspace(200, 6000, 5000)
    baseline = {}
    for path in files:
        database = varnel.load(path)
        baseline[path] = (database.report(),
                          [database[n].g(grid).sum() for n in database])

    shared = varnel.load(files[0])["S0X7"]
    shared_cp = shared.cp(grid)
    failures = []

    def work(path):
        try:
            for _ in range(5):
                database = varnel.load(path)
                outcome = (database.report(),
                           [database[n].g(grid).sum() for n in database])
                if outcome != baseline[path]:
                    failures.append(f"{path}: other values in a thread")
                if not numpy.array_equal(shared.cp(grid), shared_cp):
                    failures.append("other values from the shared database")
        except Exception as error:  # reported below, in the main thread
            failures.append(repr(error))

    threads = [threading.Thread(target=work, args=(files[i % 4],))
               for i in range(8)]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    assert failures == []


def test_threads_that_are_first_to_use_arrays_do_not_hang(tmp_path):
    # In a fresh interpreter, before anything has imported numpy: the first
    # arrays made under a released interpreter lock used to deadlock the
    # threads making them.
    path = tmp_path / "small.dat"
    path.write_text(SMALL)
    script = textwrap.dedent("""
        import sys, threading
        import varnel
        species = varnel.load(sys.argv[1])["N2"]
        threads = [threading.Thread(target=species.cp, args=([300.0, 400.0],))
                   for _ in range(4)]
        for thread in threads:
            thread.start()
        for thread in threads:
            thread.join()
        print("done")
    """)
    for _ in range(3):
        result = subprocess.run([sys.executable, "-c", script, str(path)],
                                capture_output=True, text=True, timeout=30,
                                check=False)
        assert (result.returncode, result.stdout) == (0, "done\n"), result.stderr


def test_the_report_temperatures_are_those_of_the_reports_columns():
    input_name, form, _ = EXAMPLES[0]
    report = varnel.load(EXAMPLES_DIR / input_name, form=form).report()
    header = report.splitlines()[REPORT_HEADER_LINES - 1]
    columns = header[header.index("Cp") + 2:header.index("DATE")].split()
    assert varnel.report_temperatures == tuple(float(t) for t in columns)
    assert varnel.report_temperatures == REPORT_TEMPERATURES
