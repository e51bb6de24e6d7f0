"""Species.fit and the record's fields; Database.select and SpeciesSet."""

import math

import numpy
import pytest

import varnel
from conftest import EXAMPLES_DIR
from thermo_text import constant_cp, old_form, record

GAS_CONSTANT = 8.314462618

# JUMP: Cp/R = 3 up to 1000 K and 2 above; LATE starts at 350 K; FLAT has
# b1 = 500 and b2 = -5 in both ranges.
SMALL = old_form(
    record("JUMP", [("AR", 1)], 200, 6000, 1000, constant_cp(2),
           constant_cp(3)),
    record("LATE", [("C", 1)], 350, 6000, 1000, constant_cp(1),
           constant_cp(1)),
    record("FLAT", [("N", 2)], 200, 6000, 1000, constant_cp(1, 500, -5),
           constant_cp(1, 500, -5)),
)


@pytest.fixture
def small(tmp_path):
    path = tmp_path / "small.dat"
    path.write_text(SMALL)
    return varnel.load(path)


def test_fit_and_fields_of_both_forms(small):
    jump = small["JUMP"]
    lower, upper = jump.fit(0), jump.fit(1)
    assert (lower.low, lower.high, upper.low, upper.high) == (
        200.0, 1000.0, 1000.0, 6000.0)
    assert lower.term_count == 5
    assert lower.exponents.tolist() == [0.0, 1.0, 2.0, 3.0, 4.0]
    assert lower.coefficients.tolist() == [3.0, 0.0, 0.0, 0.0, 0.0]
    assert upper.coefficients[0] == 2.0
    assert (jump.phase, jump.remark, jump.reference_code,
            jump.molecular_weight) == (0, "TEST", "", 0.0)
    with pytest.raises(IndexError):
        jump.fit(2)

    co = varnel.load(EXAMPLES_DIR / "air-sample.inp", form="new")["CO"]
    assert (co.remark, co.reference_code, co.molecular_weight) == (
        "Carbon monoxide, sample fit", "VNL26", 28.0101)
    fit = co.fit(0)
    assert fit.exponents.tolist() == [-2.0, -1.0, 0.0, 1.0, 2.0, 3.0, 4.0]
    assert fit.coefficients.dtype == numpy.float64
    assert (fit.b1, fit.b2, fit.h298_minus_h0) == (
        -1.288956775e4, -8.695167737, 8670.0)


def test_a_set_gives_each_species_values_in_the_callers_order(small):
    names = ["FLAT", "JUMP", "LATE", "JUMP"]
    chosen = small.select(names)
    assert chosen.names == tuple(names) and len(chosen) == 4
    grid = numpy.array([200.0, 349.0, 1000.0, 1000.5, 6000.0, 7000.0, math.nan])
    cp, h, s = chosen.evaluate(grid)
    assert cp.shape == h.shape == s.shape == (len(grid), len(names))
    for column, name in enumerate(names):
        species = small[name]
        for row, kelvin in enumerate(grid):
            if not species.covers(kelvin):
                assert math.isnan(cp[row, column])
                assert math.isnan(h[row, column]) and math.isnan(s[row, column])
                continue
            assert cp[row, column] == pytest.approx(species.cp(kelvin), rel=1e-12)
            assert h[row, column] == pytest.approx(species.h(kelvin), rel=1e-12)
            assert s[row, column] == pytest.approx(species.s(kelvin), rel=1e-12)
    assert cp[2, 1] == 3 * GAS_CONSTANT  # the lower range wins at 1000 K

    # Dimensionless forms, a number and a 2-D array of temperatures.
    kelvin = 1500.0
    assert chosen.cp_over_r(kelvin).tolist() == [1.0, 2.0, 1.0, 2.0]
    assert chosen.h_over_rt(kelvin)[0] == pytest.approx(1 + 500 / kelvin)
    assert chosen.s_over_r(kelvin)[0] == pytest.approx(math.log(kelvin) - 5)
    assert chosen.cp_over_r([[300.0, 400.0], [500.0, 600.0]]).shape == (2, 2, 4)


def test_select_takes_every_species_or_fails_on_a_missing_name(small):
    every = small.select()
    assert every.names == tuple(small) and len(every) == 3
    with pytest.raises(KeyError):
        small.select(["JUMP", "jump"])
    with pytest.raises(TypeError):
        small.select("JUMP")
    with pytest.raises(TypeError):
        every.evaluate("300")


def test_a_set_keeps_its_fits_after_its_database_is_gone(tmp_path):
    path = tmp_path / "small.dat"
    path.write_text(SMALL)
    chosen = varnel.load(path).select(["JUMP"])
    assert chosen.cp_over_r(500.0).tolist() == [3.0]


def _new_form_example(tmp_path, general):
    """The new-form example (three ranges of exponents -2 to 4 per
    species); with general, CO's first range has T^0.5 for T^1."""
    text = (EXAMPLES_DIR / "air-sample.inp").read_text()
    if general:
        text = text.replace("7 -2.0 -1.0  0.0  1.0", "7 -2.0 -1.0  0.0  0.5", 1)
    path = tmp_path / "air.inp"
    path.write_text(text)
    return varnel.load(path, form="new")


@pytest.mark.parametrize("general", [False, True])
def test_arrays_of_every_shape_have_the_bits_of_single_values(tmp_path, general):
    database = _new_form_example(tmp_path, general)
    assert (database["CO"].fit(0).exponents[3] == 0.5) == general
    grid = numpy.array([150.0, 200.0, 298.15, 999.9, 1000.0, 1000.1, 5999.0,
                        6000.0, 6000.1, 20000.0, 20000.5, math.nan])
    for name in database:
        species = database[name]
        for method in (species.cp, species.h, species.s, species.g):
            values = method(grid)
            for kelvin, value in zip(grid, values):
                if species.covers(kelvin):
                    assert value == method(float(kelvin)), (name, kelvin)
                else:
                    assert math.isnan(value)
        cp, h, s = database.select([name]).evaluate(grid)
        covered = [species.covers(k) for k in grid]
        expected = [species.cp(k) if c else math.nan for k, c in zip(grid, covered)]
        numpy.testing.assert_allclose(cp[:, 0], expected, rtol=1e-12)
