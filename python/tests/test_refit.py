"""Species.refit and python3 -m varnel plot --refit."""

import numpy
import pytest

import varnel
from conftest import EXAMPLES_DIR, run_cli
from thermo_text import constant_cp, old_form, record
from varnel import plot

NEW_EXAMPLE = EXAMPLES_DIR / "air-sample.inp"
R = plot.GAS_CONSTANT


@pytest.fixture
def co():
    # Three ranges with T^-2 and T^-1 terms, 200 to 20000 K.
    return varnel.load(NEW_EXAMPLE, form="new")["CO"]


def test_the_error_is_that_of_the_coefficients_returned(co):
    fit = co.refit()
    assert fit["ranges"] == ((200.0, 1000.0), (1000.0, 6000.0))
    assert fit["common"] == 1000.0 and not fit["one_range"]
    assert fit["samples"] == 5801
    assert all(len(a) == 7 for a in fit["coefficients"])

    grid = numpy.arange(200.0, 6001.0)
    cp, h, s = plot.refit_values(fit, grid)
    cp_error = numpy.abs(cp - co.cp(grid)) / R
    assert cp_error.max() == pytest.approx(fit["error"]["cp"], rel=1e-9)
    assert grid[cp_error.argmax()] == fit["error"]["cp_at"]
    assert (numpy.abs(h - co.h(grid)) / (R * grid)).max() == pytest.approx(
        fit["error"]["h"], rel=1e-6)
    assert (numpy.abs(s - co.s(grid)) / R).max() == pytest.approx(
        fit["error"]["s"], rel=1e-6)
    # Matched at 298.15 K, continuous at 1000 K.
    assert plot.refit_values(fit, numpy.array([298.15]))[1][0] == pytest.approx(
        co.h(298.15), abs=1e-6)
    below, above = (plot.refit_values({**fit, "common": c}, numpy.array([1000.0]))
                    for c in (1000.0, 0.0))
    for b, a in zip(below, above):
        assert b[0] == pytest.approx(a[0], rel=1e-12)


def test_options_choose_the_common_temperature_range_and_digits(co):
    scanned = co.refit(tmid="auto", smooth="curvature")
    assert scanned["common"] in range(800, 2001, 10)
    assert scanned["sum_of_squares"] <= co.refit(smooth="curvature")[
        "sum_of_squares"]
    assert co.refit(tmid=1500)["ranges"][1] == (1500.0, 6000.0)

    low = co.refit(t_high=900)
    assert low["one_range"] and low["ranges"] == ((200.0, 900.0), (900.0, 900.0))
    assert low["coefficients"][0] == low["coefficients"][1]

    for a in co.refit(digits=9)["coefficients"][0]:
        assert a == float(f"{a:.8E}")


@pytest.mark.parametrize("options, message", [
    ({"smooth": "flat"}, "smooth must be 'value', 'slope' or 'curvature'"),
    ({"tmid": "best"}, "tmid must be a temperature, 'auto' or None"),
    ({"tmid": -5.0}, "cannot refit CO: the refit's options are not valid"),
    ({"t_high": 100}, "cannot refit CO: no temperatures to fit: its fit "
                      "starts at 200 K and is refitted up to 100 K"),
])
def test_bad_options_and_failures_raise_value_error(co, options, message):
    with pytest.raises(ValueError, match=message):
        co.refit(**options)


def test_plot_draws_the_refit_dashed_beside_the_species(co, tmp_path):
    fit = co.refit()
    lines = plot.figure([co], refits=[fit]).axes[0].get_lines()
    dashed = [line for line in lines if line.get_linestyle() == "--"]
    assert [(d.get_xdata()[0], d.get_xdata()[-1]) for d in dashed] == [
        (200.0, 1000.0), (1000.0, 6000.0)]
    assert dashed[0].get_label() == f"CO refit (max |dCp/R| {fit['error']['cp']:.3g})"

    out = tmp_path / "refit.png"
    result = run_cli("plot", NEW_EXAMPLE, "-new", "CO", "NO", "--refit",
                     "-o", out, cwd=tmp_path)
    assert (result.returncode, result.stderr) == (0, "")
    assert out.read_bytes().startswith(b"\x89PNG")


def test_plot_refit_of_a_species_that_cannot_be_refitted_fails(tmp_path):
    path = tmp_path / "huge.dat"
    # a5 = 1E+300: Cp/R overflows at every temperature of the fit.
    huge = [2.5, 0.0, 0.0, 0.0, 1e300, 0.0, 0.0]
    path.write_text(old_form(record("HUGE", [("AR", 1)], 200, 6000, 1000,
                                    huge, huge)))
    result = run_cli("plot", path, "HUGE", "--refit", "-o", tmp_path / "x.png")
    assert result.returncode == 1
    assert result.stderr == (
        "python3 -m varnel plot: error: cannot refit HUGE: its Cp/R, H/RT or "
        "S/R is not finite at 200 K\n")
    assert not (tmp_path / "x.png").exists()
