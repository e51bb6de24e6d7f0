"""Database.formation and python3 -m varnel table --janaf, on a small file
whose H and G follow by hand: Cp/R = c, H/RT = c + b1/T, S/R = c ln T + b2."""

import csv
import io
import math

import numpy
import pytest

import varnel
from conftest import run_cli
from thermo_text import constant_cp, old_form, record

R = 8.314462618
T298 = 298.15


def _fit(name, elements, c, h298_over_r, b2, low=200, high=6000, middle=1000):
    # H = c R (T - 298.15) + H(298.15): b1 = H(298.15)/R - c 298.15.
    coefficients = constant_cp(c, b1=h298_over_r - c * T298, b2=b2)
    return record(name, elements, low, high, middle, coefficients, coefficients)


# H2 and O2 are the built-in references of H and O; O3 is one whose
# H(298.15 K) is not 0; H2 ends at 3000 K; nothing is N's reference.
SMALL = old_form(
    _fit("H2", [("H", 2)], 3.5, 0, 15, high=3000),
    _fit("O2", [("O", 2)], 3.5, 0, 20),
    _fit("O3", [("O", 3)], 5, 17000, 25),
    _fit("H2O", [("H", 2), ("O", 1)], 4, -29000, 10),
    _fit("NH", [("N", 1), ("H", 1)], 4, 0, 0),
)


def _water_by_hand(t):
    """dfH and dfG (J/mol) of H2O - H2 - O2/2 at t, and log Kf."""
    dfh = R * (-1.25 * (t - T298) - 29000)
    dfg = dfh - t * R * (-1.25 * math.log(t) - 15)
    return dfh, dfg, -dfg / (R * t * math.log(10))


@pytest.fixture
def small(tmp_path):
    path = tmp_path / "small.dat"
    path.write_text(SMALL)
    return path


def test_formation_of_water_by_hand_for_a_number_and_an_array(small):
    db = varnel.load(small)
    grid = numpy.array([[300.0, 1000.0], [3000.0, 4000.0]])
    arrays = db.formation("H2O", grid)
    for i, t in numpy.ndenumerate(grid):
        scalar = db.formation("H2O", t) if t <= 3000 else None
        expected = _water_by_hand(t) if t <= 3000 else (math.nan,) * 3
        for key, value in zip(("dfH", "dfG", "logKf"), expected):
            assert arrays[key].shape == grid.shape
            assert arrays[key][i] == pytest.approx(value, rel=1e-12,
                                                   nan_ok=True)
            if scalar is not None:
                assert isinstance(scalar[key], float)
                assert scalar[key] == arrays[key][i]
    # O3 named for O: a third of it per O atom, as a name or a list.
    dfh = R * ((0.5 - 5 / 3) * (1000 - T298) - 29000 - 17000 / 3)
    for references in ({"O": "O3"}, {"o": ["O3"]}):
        assert db.formation("H2O", 1000, references)["dfH"] == pytest.approx(dfh)
    assert db.formation_references("H2O", {"O": "O3"}) == {"H": ["H2"],
                                                           "O": ["O3"]}
    assert db.formation_references("NH") == {"H": ["H2"], "N": []}


def test_formation_errors_name_the_element_species_or_reference(small):
    db = varnel.load(small)
    with pytest.raises(varnel.MissingReferenceError,
                       match="no reference species of H covers T = 4000.0 K"
                       ) as error:
        db.formation("H2O", 4000)
    assert (error.value.element, error.value.species, error.value.T) == (
        "H", "H2O", 4000.0)
    assert isinstance(error.value, ValueError)
    with pytest.raises(varnel.MissingReferenceError) as error:
        db.formation("NH", 500)
    assert error.value.element == "N"
    with pytest.raises(ValueError, match="no fit range of H2O covers T = 7000"):
        db.formation("H2O", 7000)
    with pytest.raises(KeyError):
        db.formation("CO2", 500)
    with pytest.raises(ValueError, match="'H2O' cannot be the reference of O"):
        db.formation("H2O", 500, {"O": "H2O"})
    with pytest.raises(ValueError, match="no species 'O4'"):
        db.formation("H2O", [500], {"O": ["O4"]})
    for references in ({"O": 3}, ["O"], {"O": b"O3"}):
        with pytest.raises(TypeError, match="references must map"):
            db.formation("H2O", 500, references)
    with pytest.raises(TypeError, match="T must be a number"):
        db.formation("H2O", "500")


def _csv(result):
    assert result.returncode == 0, result.stderr
    return list(csv.reader(io.StringIO(result.stdout)))


def test_janaf_csv_by_hand_on_the_janaf_grid(small, tmp_path):
    rows = _csv(run_cli("table", small, "H2O", "--janaf", cwd=tmp_path))
    assert rows[0] == ["T [K]", "Cp [J/(mol K)]", "S [J/(mol K)]",
                       "-(G-H298)/T [J/(mol K)]", "H-H298 [kJ/mol]",
                       "dfH [kJ/mol]", "dfG [kJ/mol]", "log Kf"]
    kelvins = [row[0] for row in rows[1:]]
    assert kelvins[:9] == ["200", "250", "298.15", "300", "350", "400", "500",
                           "600", "700"]
    assert kelvins[-1] == "6000" and len(kelvins) == 6 + 56
    by_kelvin = {float(row[0]): row[1:] for row in rows[1:]}
    for t in (T298, 1000.0, 3000.0):
        s = R * (4 * math.log(t) + 10)
        h = 4 * R * (t - T298)
        dfh, dfg, log_kf = _water_by_hand(t)
        expected = [4 * R, s, s - h / t, h / 1000, dfh / 1000, dfg / 1000,
                    log_kf]
        assert [float(x) for x in by_kelvin[t]] == pytest.approx(
            expected, abs=5e-5)
    # H2 ends at 3000 K: no formation properties above.
    assert by_kelvin[3100.0][4:] == ["", "", ""]

    # --from and --to bound JANAF's rows; --step makes others.
    for bounds, expected in (
            (["--from", 250, "--to", 600], ["250", "298.15", "300", "350",
                                            "400", "500", "600"]),
            (["--from", 300, "--to", 1000, "--step", 350],
             ["300", "650", "1000"])):
        rows = _csv(run_cli("table", small, "H2O", "--janaf", *bounds,
                            cwd=tmp_path))
        assert [row[0] for row in rows[1:]] == expected


def test_janaf_text_table_and_its_warnings(small, tmp_path):
    result = run_cli("table", small, "H2O", "--janaf", "--format", "text",
                     "--reference", "O=O3", "--from", 298.15, "--to", 298.15,
                     cwd=tmp_path)
    assert result.returncode == 0
    # H2O - H2 - O3/3 at 298.15 K.
    s = R * (4 * math.log(T298) + 10)
    dfh = R * (-29000 - 17000 / 3)
    dfg = dfh - T298 * R * ((4 - 3.5 - 5 / 3) * math.log(T298) - 5 - 25 / 3)
    log_kf = -dfg / (R * T298 * math.log(10))
    assert result.stdout.splitlines()[1:] == [
        "Reference elements: H = H2, O = O3",
        "",
        "       T          Cp           S -(G-H298)/T      H-H298         dfH"
        "         dfG      log Kf",
        "       K   J/(mol K)   J/(mol K)   J/(mol K)      kJ/mol      kJ/mol"
        "      kJ/mol",
        f"  298.15{4 * R:12.3f}{s:12.3f}{s:12.3f}{0:12.3f}{dfh / 1000:12.3f}"
        f"{dfg / 1000:12.3f}{log_kf:12.3f}",
    ]
    assert result.stdout.startswith(f"H2O from {small}\n")
    # O3 is 17000 R = 141346 J/mol above 0 at 298.15 K.
    assert result.stderr == (
        "python3 -m varnel table: warning: the reference species O3 of O has "
        "H(298.15 K) = 141346 J/mol, not 0: dfH, dfG and log Kf of H2O are "
        "shifted by it\n")

    result = run_cli("table", small, "NH", "--janaf", "--format", "text",
                     "--to", 300, cwd=tmp_path)
    assert result.returncode == 0
    assert result.stdout.splitlines()[1] == "Reference elements: H = H2, N = none"
    assert result.stdout.splitlines()[-1].rstrip() == (
        f"  300.00{4 * R:12.3f}{R * 4 * math.log(300):12.3f}"
        f"{R * 4 * math.log(300) - 4 * R * 1.85 / 300:12.3f}"
        f"{4 * R * 1.85 / 1000:12.3f}")
    assert result.stderr == ("python3 -m varnel table: warning: no reference "
                             "species of N: dfH, dfG and log Kf are left "
                             "empty\n")


@pytest.mark.parametrize("args, code, message", [
    (["H2O", "O2", "--janaf"], 2, "--janaf makes the table of one species"),
    (["H2O", "--reference", "O=O3"], 2, "--reference and --format go with"),
    (["H2O", "--format", "text"], 2, "--reference and --format go with"),
    (["H2O", "--janaf", "--reference", "O3"], 2, "--reference O3: write E=NAME"),
    (["H2O", "--janaf", "--reference", "O=O3+"], 2, "write E=NAME"),
    (["H2O", "--janaf", "--step", "0"], 2, "--step must be positive"),
    (["H2O", "--janaf", "--reference", "O=O4"], 1, "no species 'O4'"),
    (["H2O", "--janaf", "--reference", "Q=O3"], 1, "'Q' is not an element"),
])
def test_janaf_failures_are_one_line(small, tmp_path, args, code, message):
    result = run_cli("table", small, *args, cwd=tmp_path)
    assert result.returncode == code
    assert result.stdout == "" and result.stderr.count("\n") == 1
    assert message in result.stderr


def test_janaf_values_of_nasa_data(shared_dir, tmp_path):
    # NIST-JANAF's CO2 at 1000 K: dfH -394.62, dfG -395.89 kJ/mol,
    # log Kf 20.68.
    rows = _csv(run_cli("table", shared_dir / "data" / "nasa-thermo.inp",
                        "-new", "CO2", "--janaf", cwd=tmp_path))
    row = next(r for r in rows[1:] if r[0] == "1000")
    assert [float(x) for x in row[5:]] == pytest.approx(
        [-394.62, -395.89, 20.68], abs=0.1)
