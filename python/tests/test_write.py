"""Database.write and python3 -m varnel convert."""

import errno
import os
import subprocess

import pytest
import yaml

import varnel
from conftest import EXAMPLES_DIR, run_cli, run_unprivileged

OLD_EXAMPLE = EXAMPLES_DIR / "combustion-sample.dat"
NEW_EXAMPLE = EXAMPLES_DIR / "air-sample.inp"
TEMPERATURES = (300.0, 298.15, 1000.0, 1500.0, 2999.0)


def _same_fits(a, b):
    assert list(a) == list(b)
    for name in a:
        x, y = a[name], b[name]
        assert x.elements == y.elements, name
        for t in TEMPERATURES:
            if x.ranges[0][0] <= t <= x.ranges[-1][1]:
                assert (x.cp(t), x.h(t), x.s(t)) == (y.cp(t), y.h(t), y.s(t))


def test_old_form_written_in_either_form_reads_back_the_same(tmp_path):
    db = varnel.load(OLD_EXAMPLE)
    for form in ("old", "new"):
        path = tmp_path / f"out.{form}"
        assert db.write(path, form=form) == []
        back = varnel.load(path, form=form)
        _same_fits(db, back)
        assert back["O2"].ranges == db["O2"].ranges


def test_write_goes_through_a_link_and_keeps_the_mode(tmp_path):
    db = varnel.load(OLD_EXAMPLE)
    (tmp_path / "sub").mkdir()
    real = tmp_path / "sub" / "real.dat"
    real.write_text("before\n")
    real.chmod(0o600)
    link = tmp_path / "link.dat"
    link.symlink_to("sub/real.dat")
    assert db.write(link) == []
    assert link.is_symlink()
    assert (real.stat().st_mode & 0o7777) == 0o600
    _same_fits(db, varnel.load(real))
    assert sorted(p.name for p in tmp_path.rglob("*")) == [
        "link.dat", "real.dat", "sub"]


def test_yaml_and_species_in_their_order(tmp_path):
    db = varnel.load(OLD_EXAMPLE)
    path = tmp_path / "out.yaml"
    names = list(db)[::-1][:3]
    assert db.write(str(path), form="yaml", species=names) == []
    species = yaml.safe_load(path.read_text())["species"]
    assert [s["name"] for s in species] == names
    for s in species:
        assert s["thermo"]["model"] == "NASA7"
        low, high = db[s["name"]].ranges
        assert s["thermo"]["temperature-ranges"] == [low[0], low[1], high[1]]
        assert s["composition"] == db[s["name"]].elements


def test_what_is_left_out_and_the_errors(tmp_path):
    db = varnel.load(NEW_EXAMPLE, form="new")
    left_out = db.write(tmp_path / "out.dat", form="old")
    assert left_out, "the example's 9-term fits need a refit"
    assert {item.reason for item in left_out} <= {
        "needs-refit", "not-exact", "ranges-not-contiguous", "name-too-long"}
    assert all(item.species in db and item.message for item in left_out)
    written = varnel.load(tmp_path / "out.dat")
    assert len(written) + len(left_out) == len(db)

    target = tmp_path / "kept.dat"
    target.write_text("kept\n")
    with pytest.raises(KeyError, match="XX"):
        db.write(target, species=["XX"])
    with pytest.raises(ValueError, match="form"):
        db.write(target, form="json")
    with pytest.raises(FileNotFoundError) as missing:
        db.write(tmp_path / "no" / "such" / "folder.dat")
    assert missing.value.errno == errno.ENOENT
    assert target.read_text() == "kept\n"


def test_a_folder_it_may_not_write_raises_permission_error(reachable_dir):
    db = varnel.load(OLD_EXAMPLE)
    locked = reachable_dir / "locked"
    locked.mkdir()
    locked.chmod(0o555)
    target = locked / "out.yaml"

    def body():
        with pytest.raises(PermissionError) as opened:
            open(target, "w", encoding="utf-8")
        for form in ("old", "yaml"):
            with pytest.raises(PermissionError) as written:
                db.write(target, form=form)
            assert written.value.errno == opened.value.errno == errno.EACCES
            assert written.value.strerror == os.strerror(errno.EACCES)
            assert written.value.filename == str(target)
        assert os.listdir(locked) == []

    run_unprivileged(reachable_dir, body)


def test_convert_command(tmp_path):
    out = tmp_path / "out.inp"
    run = run_cli("convert", OLD_EXAMPLE, "--to", "new", "-o", out)
    assert run.returncode == 0, run.stderr
    assert run.stderr.endswith(" species written, 0 left out, 0 repairs\n")
    _same_fits(varnel.load(OLD_EXAMPLE), varnel.load(out, form="new"))

    missing = run_cli("convert", OLD_EXAMPLE, "--to", "old", "--species",
                      "O2,XX", "-o", "-")
    assert missing.returncode == 1
    assert missing.stdout.startswith("THERMO ALL\n")
    assert "species XX was asked for and is not in the file" in missing.stderr

    again = run_cli("convert", out, "-new", "--to", "new", "-o", out)
    assert again.returncode == 2
    assert "the output is the input file" in again.stderr


@pytest.mark.parametrize("options", [
    ["--to", "old"],
    ["--to", "yaml", "--species", "O2,XX,N2", "--sort"],
    ["--to", "old", "--refit"],
    ["--to", "old", "--refit", "--tmid", "auto", "--smooth", "curvature",
     "--t-high", "5000", "--max-cp-error", "0.001"],
    ["--to", "old", "--refit", "--tmid", "1200.5", "--smooth", "value"],
])
def test_convert_writes_what_varnel_convert_writes(tmp_path, options,
                                                   varnel_convert_exe):
    ours, theirs = tmp_path / "ours", tmp_path / "theirs"
    run = run_cli("convert", NEW_EXAMPLE, "-new", *options, "-o", ours)
    program = subprocess.run(
        [varnel_convert_exe, NEW_EXAMPLE, "-new", *options, "-o", theirs],
        capture_output=True, text=True, check=False)
    assert run.returncode == program.returncode
    assert ours.read_bytes() == theirs.read_bytes()
    assert run.stderr == program.stderr.replace(str(theirs), str(ours))


@pytest.mark.parametrize("options, message", [
    (["--to", "yaml", "--refit"],
     "--refit writes the old form: give --to old"),
    (["--to", "old", "--tmid", "900"], "--tmid requires --refit"),
    (["--to", "old", "--refit", "--tmid", "1000.0001"],
     "--tmid 1000.0001: a temperature in K below 10000 with at most three "
     "decimals, or auto"),
    (["--to", "old", "--refit", "--tmid", "soon"],
     "--tmid soon: a temperature in K below 10000 with at most three "
     "decimals, or auto"),
    (["--to", "old", "--refit", "--t-high", "12000"],
     "--t-high: a temperature in K below 10000 with at most three decimals"),
    (["--to", "old", "--refit", "--max-cp-error", "nan"],
     "--max-cp-error: a finite number, 0 or more"),
])
def test_convert_refuses_refit_options_in_varnel_converts_words(
        tmp_path, options, message):
    out = tmp_path / "out.dat"
    run = run_cli("convert", NEW_EXAMPLE, "-new", *options, "-o", out)
    assert run.returncode == 2
    assert run.stderr == f"python3 -m varnel convert: error: {message}\n"
    assert not out.exists()


def test_convert_leaves_out_a_guess_but_with_as_varnel_reads(tmp_path):
    # H2's last line cut inside lower a6: Varnel's reading of it is a guess.
    lines = OLD_EXAMPLE.read_text().split("\n")
    cut = next(i for i, line in enumerate(lines) if line.startswith("H2 ")) + 3
    lines[cut] = lines[cut][:38]
    damaged = tmp_path / "cut.dat"
    damaged.write_text("\n".join(lines))
    left_out = run_cli("convert", damaged, "--to", "old", "-o", "-")
    assert left_out.returncode == 1
    assert f"cut.dat:{cut + 1}:39: error: " in left_out.stderr
    assert "so the species is left out (short-line) [H2]" in left_out.stderr
    assert "\nH2 " not in left_out.stdout
    kept = run_cli("convert", damaged, "--to", "old", "--as-varnel-reads",
                   "-o", "-")
    assert kept.returncode == 0, kept.stderr
    assert "kept as Varnel reads it (short-line) [H2]" in kept.stderr
    assert "\nH2 " in kept.stdout
