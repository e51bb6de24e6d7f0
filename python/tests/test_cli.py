"""python3 -m varnel table|plot|diff, run as a program in a temporary folder."""

import csv
import io
import pathlib
import subprocess
import sys

import numpy
import pytest
from matplotlib import image

import varnel
from conftest import EXAMPLES_DIR, EXPECTED_DIR, run_cli
from thermo_text import constant_cp, old_form, record
from varnel import plot

OLD_EXAMPLE = EXAMPLES_DIR / "combustion-sample.dat"
NEW_EXAMPLE = EXAMPLES_DIR / "air-sample.inp"
REPORT_TEMPERATURES = ("300", "400", "500", "600", "800", "1000", "1500")

# Cp/R = 1 and S/R = ln T - 5 from 200 K; a species from 350 K only.
SMALL = old_form(
    record("N2", [("N", 2)], 200, 6000, 1000, constant_cp(1, b2=-5),
           constant_cp(1, b2=-5)),
    record("ZZ", [("C", 1)], 350, 6000, 1000, constant_cp(1), constant_cp(1)),
)


@pytest.fixture
def small_file(tmp_path):
    path = tmp_path / "small.dat"
    path.write_text(SMALL)
    return path


def _report_row(report, name):
    """Hf, S and the seven Cp of name's row in a report file."""
    for line in pathlib.Path(report).read_text().splitlines()[3:]:
        if line[1:11].rstrip() == name:
            return line[11:].split()[:9]
    raise AssertionError(f"no row {name} in {report}")


def _table(result):
    assert result.returncode == 0 and result.stderr == ""
    return list(csv.reader(io.StringIO(result.stdout)))


def test_table_values_by_hand_in_si_and_kcal(small_file, tmp_path):
    # N2 at 300 K: Cp = R, H = R T, S = R (ln 300 - 5), G = H - T S; ZZ has
    # no range at 300 K.
    result = run_cli("table", small_file, "N2", "ZZ", "--from", 300, "--to",
                     1000, "--step", 700, cwd=tmp_path)
    assert result.stdout == (
        "T [K],N2 Cp [J/(mol K)],N2 H [kJ/mol],N2 S [J/(mol K)],N2 G [kJ/mol],"
        "ZZ Cp [J/(mol K)],ZZ H [kJ/mol],ZZ S [J/(mol K)],ZZ G [kJ/mol]\n"
        "300,8.3145,2.4943,5.8516,0.7389,,,,\n"
        "1000,8.3145,8.3145,15.8620,-7.5475,8.3145,8.3145,57.4343,-49.1198\n")
    assert result.returncode == 0 and result.stderr == ""

    kcal = run_cli("table", small_file, "N2", "--from", 300, "--to", 300,
                   "--units", "kcal", cwd=tmp_path)
    assert kcal.stdout == (
        "T [K],N2 Cp [cal/(mol K)],N2 H [kcal/mol],N2 S [cal/(mol K)],"
        "N2 G [kcal/mol]\n300,1.9872,0.5962,1.3986,0.1766\n")


def test_table_gives_the_report_values_of_the_examples_either_form(tmp_path):
    for path, name, form in ((OLD_EXAMPLE, "CH4", []),
                             (NEW_EXAMPLE, "NO", ["-new"])):
        # -new may follow FILE, as Varnel's own option does.
        rows = _table(run_cli("table", path, *form, name, "--from", 300, "--to",
                              1500, cwd=tmp_path))
        cp = {row[0]: row[1] for row in rows[1:]}
        expected = _report_row(EXPECTED_DIR / (path.stem + ".lst"), name)
        assert [f"{float(cp[t]):.2f}" for t in REPORT_TEMPERATURES] == expected[2:]
        assert len(rows) == 14 and rows[0][1] == f"{name} Cp [J/(mol K)]"


def test_diff_lists_differences_and_species_in_one_file_by_hand(tmp_path):
    fit = constant_cp(1)
    (tmp_path / "a.dat").write_text(old_form(
        record("LATE", [("C", 1)], 350, 6000, 1000, fit, fit),
        record("N2", [("N", 2)], 200, 6000, 1000, constant_cp(1, b2=-5),
               constant_cp(1, b2=-5)),
        record("ONLYA", [("C", 1)], 200, 6000, 1000, fit, fit),
        record("SAME", [("C", 1)], 200, 6000, 1000, fit, fit),
    ))
    (tmp_path / "b.dat").write_text(old_form(
        record("SAME", [("C", 1)], 200, 6000, 1000, fit, fit),
        record("N2", [("N", 2)], 200, 6000, 1000, constant_cp(1.1, b2=-5),
               constant_cp(1.1, b2=-5)),
        record("ONLYB", [("C", 1)], 200, 6000, 1000, fit, fit),
        record("LATE", [("C", 1)], 200, 6000, 1000, fit, fit),
    ))
    # N2: S/R grows by 0.1 ln T, 4.74 J/(mol K) at 298.15 K, Cp by 0.83
    # J/(mol K), H only by 0.25 kJ/mol. LATE has no value at 298.15 and 300 K
    # in a.dat.
    result = run_cli("diff", "a.dat", "b.dat", cwd=tmp_path)
    assert result.stdout == (
        "LATE: H(298.15 K) differs: n.a. in a.dat, 2.48 in b.dat "
        "(3 of 9 values beyond 0.5)\n"
        "N2: S(298.15 K) differs by 4.74 J/(mol K): 5.80 in a.dat, 10.54 in "
        "b.dat (8 of 9 values beyond 0.5)\n"
        "only in a.dat: ONLYA\n"
        "only in b.dat: ONLYB\n"
        "3 species in both, 2 differ beyond 0.5; 1 only in a.dat, 1 only in "
        "b.dat: different: 2 species differ, 2 in one file only\n")
    assert result.returncode == 1 and result.stderr == ""

    loose = run_cli("diff", "a.dat", "a.dat", "--tolerance", "0", cwd=tmp_path)
    assert loose.stdout == ("4 species in both, 0 differ beyond 0; 0 only in "
                            "a.dat, 0 only in a.dat: the same\n")
    assert loose.returncode == 0


def test_diff_says_why_it_exits_1_and_can_ignore_letter_case(tmp_path):
    fit = constant_cp(1)
    (tmp_path / "a.dat").write_text(old_form(
        record("AR", [("AR", 1)], 200, 6000, 1000, fit, fit),
        record("N2", [("N", 2)], 200, 6000, 1000, fit, fit),
        record("Xy", [("C", 1)], 200, 6000, 1000, fit, fit),
        record("XY", [("C", 1)], 200, 6000, 1000, fit, fit),
    ))
    (tmp_path / "b.dat").write_text(old_form(
        record("Ar", [("AR", 1)], 200, 6000, 1000, constant_cp(2),
               constant_cp(2)),
        record("N2", [("N", 2)], 200, 6000, 1000, fit, fit),
        record("xy", [("C", 1)], 200, 6000, 1000, fit, fit),
    ))
    exact = run_cli("diff", "a.dat", "b.dat", cwd=tmp_path)
    assert exact.stdout.splitlines()[-1] == (
        "1 species in both, 0 differ beyond 0.5; 3 only in a.dat, 2 only in "
        "b.dat: different: 5 in one file only")
    assert exact.returncode == 1

    # Ar pairs with AR; xy stays alone, since Xy and XY both claim it.
    folded = run_cli("diff", "a.dat", "b.dat", "--ignore-case", cwd=tmp_path)
    lines = folded.stdout.splitlines()
    assert lines[0].startswith("AR/Ar: S(298.15 K) differs by ")
    assert lines[1:-1] == ["only in a.dat: XY", "only in a.dat: Xy",
                           "only in b.dat: xy"]
    assert lines[-1] == (
        "2 species in both (1 matched only ignoring case), 1 differ beyond "
        "0.5; 2 only in a.dat, 1 only in b.dat: different: 1 species "
        "differ, 3 in one file only")
    assert folded.returncode == 1


@pytest.mark.parametrize("form_args", [
    ["-new"], ["--new"], ["--form", "new"], ["--form=new"]])
def test_every_command_takes_each_spelling_of_the_form(tmp_path, form_args):
    for command in (["table", NEW_EXAMPLE, *form_args, "CO", "--to", "300"],
                    ["table", NEW_EXAMPLE, "CO", "--to", "300", *form_args],
                    ["plot", NEW_EXAMPLE, "CO", *form_args, "-o", "co.png"],
                    ["diff", NEW_EXAMPLE, NEW_EXAMPLE, *form_args]):
        result = run_cli(*command, cwd=tmp_path)
        assert (result.returncode, result.stderr) == (0, ""), command
    # Each file its own form: the per-file options win over the shared one.
    mixed = run_cli("diff", NEW_EXAMPLE, OLD_EXAMPLE, "--form", "old",
                    "--new-a", cwd=tmp_path)
    assert f"only in {NEW_EXAMPLE}: CO\n" in mixed.stdout


def test_version():
    result = run_cli("--version")
    assert (result.returncode, result.stdout) == (0, f"varnel {varnel.__version__}\n")


@pytest.mark.parametrize("args, code", [
    (["table", "{small}", "N2"], 1),
    (["diff", "{small}", "{small}"], 2),
])
def test_standard_output_that_cannot_be_written_is_one_line(
        small_file, tmp_path, args, code):
    if not pathlib.Path("/dev/full").exists():
        pytest.skip("no /dev/full here")
    filled = [a.format(small=small_file) for a in args]
    with open("/dev/full", "w") as full:
        result = subprocess.run([sys.executable, "-m", "varnel", *filled],
                                stdout=full, stderr=subprocess.PIPE, text=True,
                                check=False)
    assert result.returncode == code
    assert result.stderr == (f"python3 -m varnel {args[0]}: error: cannot "
                             "write standard output: No space left on "
                             "device\n")


def test_plot_of_a_span_no_range_covers(small_file, tmp_path):
    # ZZ starts at 350 K; neither species reaches 7000 K.
    warned = run_cli("plot", small_file, "N2", "ZZ", "--to", "300", "-o",
                     "x.png", cwd=tmp_path)
    assert warned.returncode == 0
    assert warned.stderr == (
        "python3 -m varnel plot: warning: no fit range covers up to 300 K "
        "for ZZ (350-1000, 1000-6000 K): drawn without it\n")
    assert (tmp_path / "x.png").exists()


def test_a_file_of_the_other_form_is_an_error_in_the_checkers_words(
        small_file, tmp_path):
    # Each example, and SMALL, which its reader reads without failing in
    # the new form, as records that no range of covers the grid.
    # The diff's other file reads well in the form asked.
    cases = [(small_file, "-new", "old", "-old", NEW_EXAMPLE),
             (OLD_EXAMPLE, "-new", "old", "-old", NEW_EXAMPLE),
             (NEW_EXAMPLE, "-old", "new", "-new", OLD_EXAMPLE)]
    for path, option, form, suggested, other in cases:
        [finding] = varnel.check(path, form=option[1:], select="wrong-form")
        assert finding.message.startswith(f"the file looks like the {form} ")
        assert finding.message.endswith(f"; check it with {suggested}")
        said = f"{path}:{finding.line}: {finding.message}\n"
        for command, code in ((["table", path, "N2"], 1),
                              (["plot", path, "N2", "-o", tmp_path / "x.png"], 1),
                              (["diff", other, path], 2)):
            result = run_cli(*command, option, cwd=tmp_path)
            assert (result.returncode, result.stdout) == (code, ""), command
            assert result.stderr == (f"python3 -m varnel {command[0]}: "
                                     f"error: {said}"), command
    assert not list(tmp_path.glob("x.*"))


def test_diff_reads_either_file_in_the_new_form(tmp_path):
    result = run_cli("diff", NEW_EXAMPLE, OLD_EXAMPLE, "--new-a", cwd=tmp_path)
    assert result.returncode == 1, result.stderr
    assert "CO: " not in result.stdout  # in the new-form file only
    assert f"only in {NEW_EXAMPLE}: CO\n" in result.stdout
    same = run_cli("diff", OLD_EXAMPLE, NEW_EXAMPLE, "--new-b", cwd=tmp_path)
    assert f"only in {NEW_EXAMPLE}: CO\n" in same.stdout


def _report_values(report):
    """{first ten characters of the name: [Hf, S, Cp ...] as floats or None}
    of a report, for the names no other row shares."""
    rows = {}
    for line in pathlib.Path(report).read_text().splitlines()[3:]:
        name = line[1:11].rstrip()
        values = [None if f == "n.a." else float(f) for f in line[11:].split()[:9]]
        rows[name] = None if name in rows else values
    return {name: values for name, values in rows.items() if values is not None}


def test_table_and_diff_on_gri_mech_and_llnl(shared_dir, tmp_path):
    gri = shared_dir / "data" / "gri30-thermo30.dat"
    llnl = shared_dir / "data" / "llnl-nc7h16-therm.dat"
    gri_report = _report_values(shared_dir / "expected" / "gri30-thermo30.lst")
    llnl_report = _report_values(shared_dir / "expected" / "llnl-nc7h16-therm.lst")

    # Both files' CH4 at the report's temperatures, beside each other.
    for path, report in ((gri, gri_report), (llnl, llnl_report)):
        rows = _table(run_cli("table", path, "CH4", "H2O", "--from", 300,
                              "--to", 1500, cwd=tmp_path))
        by_t = {row[0]: row for row in rows[1:]}
        for name, column in (("CH4", 1), ("H2O", 5)):
            assert [round(float(by_t[t][column]), 2)
                    for t in REPORT_TEMPERATURES] == report[name][2:]

    result = run_cli("diff", gri, llnl, cwd=tmp_path)
    assert result.returncode == 1 and result.stderr == ""
    lines = result.stdout.splitlines()
    listed = {line.split(":")[0] for line in lines[:-1]
              if not line.startswith("only in ")}
    # CH4 differs most in Cp at 1500 K, by some 4 J/(mol K).
    ch4 = next(line for line in lines if line.startswith("CH4: "))
    assert ch4.startswith("CH4: Cp(1500 K) differs by 4.")
    assert (f" J/(mol K): {gri_report['CH4'][8]:.2f} in {gri}, "
            f"{llnl_report['CH4'][8]:.2f} in {llnl} (") in ch4
    assert f"only in {gri}: HCNO" in lines
    assert f"only in {llnl}: NC7H16" in lines

    # Every species both reports show is listed exactly when some report
    # value differs by more than the tolerance (allowing for the rounding
    # to two decimals).
    shared = set(gri_report) & set(llnl_report) & set(varnel.load(llnl))
    assert len(shared) > 20
    for name in shared:
        gaps = [abs(a - b) for a, b in zip(gri_report[name], llnl_report[name])]
        if max(gaps) > 0.5 + 0.01:
            assert name in listed
        elif max(gaps) < 0.5 - 0.01:
            assert name not in listed
    names_gri, names_llnl = set(varnel.load(gri)), set(varnel.load(llnl))
    one_file = len(names_gri ^ names_llnl)
    assert lines[-1] == (
        f"{len(names_gri & names_llnl)} species in both, {len(listed)} differ "
        f"beyond 0.5; {len(names_gri - names_llnl)} only in {gri}, "
        f"{len(names_llnl - names_gri)} only in {llnl}: different: "
        f"{len(listed)} species differ, {one_file} in one file only")


@pytest.mark.parametrize("suffix, magic", [
    ("png", b"\x89PNG"), ("svg", b"<?xml"), ("pdf", b"%PDF")])
def test_plot_writes_each_format(tmp_path, suffix, magic):
    out = tmp_path / f"picture.{suffix.upper()}"
    result = run_cli("plot", NEW_EXAMPLE, "-new", "CO", "NO", "-o", out,
                     cwd=tmp_path)
    assert (result.returncode, result.stderr) == (0, "")
    assert out.read_bytes().startswith(magic)


def test_plot_png_shows_each_species_in_its_colour(tmp_path):
    out = tmp_path / "plot.png"
    result = run_cli("plot", OLD_EXAMPLE, "CH4", "CO2", "-o", out, cwd=tmp_path)
    assert (result.returncode, result.stderr) == (0, "")
    pixels = image.imread(out)
    assert pixels.shape[:2] == (850, 700)  # 7 x 8.5 inches at 100 dpi
    rgb = pixels[..., :3]
    assert rgb.std() > 0.05  # not blank
    # matplotlib's first two cycle colours, C0 blue and C1 orange.
    for colour in ((0x1f, 0x77, 0xb4), (0xff, 0x7f, 0x0e)):
        near = numpy.all(numpy.abs(rgb - numpy.array(colour) / 255) < 0.02,
                         axis=-1)
        assert near.sum() > 500, colour


def test_plot_draws_each_range_apart_so_a_jump_shows(tmp_path):
    path = tmp_path / "jump.dat"
    # Cp/R 2 below 1000 K and 3 above: the curve must not join the two.
    path.write_text(old_form(record("JUMP", [("AR", 1)], 200, 6000, 1000,
                                    constant_cp(3), constant_cp(2))))
    species = varnel.load(path)["JUMP"]
    (low_index, low), (high_index, high) = plot.segments(species)
    assert (low_index, high_index) == (0, 1)
    assert low[0] == 200 and low[-1] == 1000 and 1000 < high[0] < 1000.001
    assert high[-1] == 6000
    assert species.cp(low[-1]) / species.cp(high[0]) == pytest.approx(2 / 3)

    clipped = plot.segments(species, start=1500, stop=2000)
    assert [(index, grid[0], grid[-1]) for index, grid in clipped] == [
        (1, 1500, 2000)]
    lines = plot.figure([species]).axes[0].get_lines()
    assert [(line.get_xdata()[0], line.get_xdata()[-1]) for line in lines][:2] == [
        (200, 1000), (high[0], 6000)]


@pytest.mark.parametrize("args, code, message", [
    (["table", "{small}", "N2", "XX", "YY"], 1, "no species 'XX', 'YY' in "),
    (["table", "{missing}", "N2"], 1, "No such file or directory: '"),
    (["table", "{notes}", "-new", "N2"], 1, "not a thermo file of the new form"),
    (["table", "{notes}", "N2"], 1, "not a thermo file of the old form"),
    (["table", "{small}"], 2, "required: SPECIES"),
    (["table", "{small}", "N2", "--step", "0"], 2, "--step must be positive"),
    (["table", "{small}", "N2", "--step", "1e-9"], 2, "more than 1000000 rows"),
    (["table", "{small}", "N2", "--to", "100"], 2, "--to 100 is below --from 200"),
    (["table", "{small}", "N2", "--from", "nan"], 2, "must be finite"),
    (["table", "{small}", "N2", "--step", "x"], 2, "invalid float value: 'x'"),
    (["table", "{small}", "N2", "--units", "cgs"], 2, "invalid choice: 'cgs'"),
    (["table", "{small}", "N2", "-n"], 2, "unrecognized arguments: -n"),
    (["plot", "{small}", "N2"], 2, "required: -o"),
    (["plot", "{small}", "N2", "-o", "x.gif"], 2, "must end in .png, .svg or .pdf"),
    (["plot", "{small}", "N2", "-o", "x.png", "--from", "900", "--to", "800"], 2,
     "--to 800 must be above --from 900"),
    (["plot", "{small}", "N2", "-o", "{missing}/x.png"], 1, "cannot write "),
    (["plot", "{small}", "QQ", "-o", "x.png"], 1, "no species 'QQ'"),
    (["diff", "{small}", "{missing}"], 2, "No such file or directory"),
    (["diff", "{small}", "{small}", "--tolerance", "-1"], 2, "--tolerance must be"),
    (["diff", "{small}"], 2, "required: B"),
    (["plot", "{small}", "N2", "ZZ", "-o", "x.png", "--from", "7000", "--to",
      "8000"], 1, "no fit range covers 7000 to 8000 K for N2 (200-1000, "
                  "1000-6000 K); ZZ (350-1000, 1000-6000 K)"),
    (["table", "{small}", "N2", "-new", "--form", "old"], 2,
     "not allowed with argument"),
    (["table", "{small}", "N2", "--form", "NEW"], 2, "invalid choice: 'NEW'"),
    ([], 2, "required: table|plot|diff"),
    (["frob"], 2, "invalid choice: 'frob'"),
])
def test_failures_are_one_line_without_traceback(
        small_file, tmp_path, args, code, message):
    notes = tmp_path / "notes.txt"
    notes.write_text("no thermo data here\n")
    filled = [a.format(small=small_file, missing=tmp_path / "none", notes=notes)
              for a in args]
    result = run_cli(*filled, cwd=tmp_path)
    assert result.returncode == code
    assert result.stdout == "" and result.stderr.count("\n") == 1
    assert result.stderr.startswith("python3 -m varnel")
    assert message in result.stderr
    assert not list(tmp_path.glob("x.*"))


# A token that begins -new or -old is that option only when spelt in full;
# otherwise it is a one-letter option with its value attached, or no option.
@pytest.mark.parametrize("args, message", [
    (["table", "{small}", "N2", "-ne"], "unrecognized arguments: -ne (see"),
    (["table", "{small}", "N2", "-o"], "unrecognized arguments: -o (see"),
    (["table", "{small}", "N2", "-ol", "-n", "--", "-n"],
     "unrecognized arguments: -ol -n -- -n (see"),
    (["diff", "{small}", "{small}", "-ol"], "unrecognized arguments: -ol (see"),
    (["plot", "{small}", "N2", "-ol"], "-o l: the picture must end in"),
    (["convert", "{small}", "--to", "old", "-ol", "-n"],
     "unrecognized arguments: -n (see"),
])
def test_options_are_taken_only_as_spelt_in_full(small_file, tmp_path, args,
                                                  message):
    filled = [a.format(small=small_file) for a in args]
    result = run_cli(*filled, cwd=tmp_path)
    assert result.returncode == 2
    assert result.stdout == "" and result.stderr.count("\n") == 1
    assert message in result.stderr
