"""The JANAF-style table of one species: python3 -m varnel table FILE
SPECIES --janaf.

Per temperature Cp, S, -(G-H298)/T and H-H298, as thermochemical tables
print them, and the formation properties dfH, dfG and log Kf from the
elements in their reference states (Database.formation).
"""

import csv
import math

import numpy

from varnel import table
from varnel.units import SI

REFERENCE_TEMPERATURE = 298.15
# JANAF's rows, from where fits start: these, then every ROW_STEP from
# FIRST_STEPPED_ROW up to the species' top bound.
FIRST_ROWS = (200.0, 250.0, 298.15, 300.0, 350.0, 400.0)
FIRST_STEPPED_ROW = 500.0
ROW_STEP = 100.0
# A reference species whose H(298.15 K) is farther than this from 0 (J/mol)
# shifts the formation properties by it, and is named in a warning.
ZERO_ENTHALPY_TOLERANCE = 1.0

FORMATS = ("csv", "text")
# The columns after T: title, and whether its unit is that of entropy (Cp,
# S), of energy (H, G) or none.
ENTROPY, ENERGY, NUMBER = "entropy", "energy", "number"
COLUMNS = (
    ("Cp", ENTROPY),
    ("S", ENTROPY),
    ("-(G-H298)/T", ENTROPY),
    ("H-H298", ENERGY),
    ("dfH", ENERGY),
    ("dfG", ENERGY),
    ("log Kf", NUMBER),
)
# The text table: widths and decimals of the T column and of the others.
TEXT_T_WIDTH, TEXT_T_DECIMALS = 8, 2
TEXT_WIDTH, TEXT_DECIMALS = 12, 3
CSV_DECIMALS = 4


def add_options(parser):
    """Adds --janaf, --reference and --format to the table command."""
    parser.add_argument(
        "--janaf", action="store_true",
        help="one species as thermochemical tables list it: Cp, S, "
             "-(G-H298)/T, H-H298, and dfH, dfG and log Kf from the "
             "elements in their reference states; rows at "
             f"{', '.join(f'{t:g}' for t in FIRST_ROWS)}, "
             f"{FIRST_STEPPED_ROW:g} K and every {ROW_STEP:g} K on "
             "(JANAF's), or by --step, from --from (default "
             f"{FIRST_ROWS[0]:g}) to --to (default the species' top bound), "
             "where the fit covers them")
    parser.add_argument(
        "--reference", action="append", default=[], metavar="E=NAME[+NAME]",
        help="with --janaf: the reference species of element E, one name "
             "per phase (AL=AL(cr)+AL(L)); may be repeated")
    parser.add_argument(
        "--format", choices=FORMATS,
        help="with --janaf: csv (the default) or text, a fixed-width table")


def check_options(args):
    """The --reference option as {symbol: [names]}. Raises ValueError for
    --reference or --format without --janaf, --janaf with more than one
    species, or a --reference that is not E=NAME[+NAME...]."""
    if not args.janaf:
        if args.reference or args.format:
            raise ValueError("--reference and --format go with --janaf")
        return {}
    if len(args.species) != 1:
        raise ValueError("--janaf makes the table of one species, not "
                         f"{len(args.species)}")
    references = {}
    for text in args.reference:
        symbol, equals, names = text.partition("=")
        listed = names.split("+")
        if not equals or not symbol or not all(listed):
            raise ValueError(f"--reference {text}: write E=NAME or "
                             "E=NAME+NAME...")
        references.setdefault(symbol, []).extend(listed)
    return references


def temperatures(species, start=None, stop=None, step=None):
    """The rows of the table of species (varnel.Species) from start (200 K
    when None) to stop (the species' top bound when None), both inclusive:
    JANAF's rows, or with a step start, start + step, ...; of these only
    the temperatures some range covers.

    Raises ValueError as table.temperatures does.
    """
    start = FIRST_ROWS[0] if start is None else start
    if stop is None:
        stop = max((high for _, high in species.ranges), default=start)
    grid = table.temperatures(start, stop, ROW_STEP if step is None else step)
    if step is None:
        stepped = math.floor((stop - FIRST_STEPPED_ROW) / ROW_STEP
                             + table.END_SLACK) + 1
        rows = numpy.concatenate([
            FIRST_ROWS,
            FIRST_STEPPED_ROW + ROW_STEP * numpy.arange(max(stepped, 0)),
        ])
        grid = rows[(rows >= start) & (rows <= stop)]
    return numpy.array([t for t in grid if species.covers(t)], dtype=float)


def columns(database, species, grid, references=None, units=SI):
    """The columns of COLUMNS at grid in units: a list of arrays, NaN where
    a value is absent. H-H298 and -(G-H298)/T are absent throughout when
    no range of species covers 298.15 K."""
    h298 = (species.h(REFERENCE_TEMPERATURE)
            if species.covers(REFERENCE_TEMPERATURE) else math.nan)
    formation = database.formation(species.name, grid, references)
    return [
        units.entropy(species.cp(grid)),
        units.entropy(species.s(grid)),
        units.entropy(-(species.g(grid) - h298) / grid),
        units.energy(species.h(grid) - h298),
        units.energy(formation["dfH"]),
        units.energy(formation["dfG"]),
        formation["logKf"],
    ]


def warnings(database, species, references=None):
    """What the reader of the table of species should know, one line each:
    an element without a reference species, a reference species whose
    H(298.15 K) is not 0 within ZERO_ENTHALPY_TOLERANCE, a species without
    a range at 298.15 K."""
    lines = []
    if not species.covers(REFERENCE_TEMPERATURE):
        lines.append(f"{species.name} has no range at 298.15 K: H-H298 and "
                     "-(G-H298)/T are left empty")
    chosen = database.formation_references(species.name, references)
    for symbol, names in chosen.items():
        if not names:
            lines.append(f"no reference species of {symbol}: dfH, dfG and "
                         "log Kf are left empty")
        for name in names:
            reference = database[name]
            if not reference.covers(REFERENCE_TEMPERATURE):
                continue
            h = reference.h(REFERENCE_TEMPERATURE)
            if abs(h) > ZERO_ENTHALPY_TOLERANCE:
                lines.append(
                    f"the reference species {name} of {symbol} has "
                    f"H(298.15 K) = {h:.6g} J/mol, not 0: dfH, dfG and "
                    f"log Kf of {species.name} are shifted by it")
    return lines


def _units_of(kind, units):
    return {ENTROPY: units.entropy_label, ENERGY: units.energy_label}.get(kind)


def _csv_cell(value):
    return "" if math.isnan(value) else f"{value:.{CSV_DECIMALS}f}"


def write_csv(out, grid, values, units=SI):
    """Writes the table as CSV: a header row with the units, then a row per
    temperature, an empty cell where a value is absent."""
    writer = csv.writer(out, lineterminator="\n")
    header = ["T [K]"]
    for title, kind in COLUMNS:
        unit = _units_of(kind, units)
        header.append(f"{title} [{unit}]" if unit else title)
    writer.writerow(header)
    for i, kelvin in enumerate(grid):
        writer.writerow([f"{kelvin:.10g}"] + [_csv_cell(c[i]) for c in values])


def _text_cell(value):
    return (" " * TEXT_WIDTH if math.isnan(value)
            else f"{value:{TEXT_WIDTH}.{TEXT_DECIMALS}f}")


def write_text(out, title, chosen, grid, values, units=SI):
    """Writes the table as fixed-width text: title and the reference
    species of each element ({symbol: [names]}) above the column heads and
    their units, then a row per temperature, blank where a value is
    absent."""
    listed = ", ".join(f"{symbol} = {'+'.join(names) or 'none'}"
                       for symbol, names in chosen.items())
    out.write(f"{title}\nReference elements: {listed}\n\n")
    heads = f"{'T':>{TEXT_T_WIDTH}}"
    unit_row = f"{'K':>{TEXT_T_WIDTH}}"
    for head, kind in COLUMNS:
        heads += f"{head:>{TEXT_WIDTH}}"
        unit_row += f"{_units_of(kind, units) or '':>{TEXT_WIDTH}}"
    out.write(heads + "\n" + unit_row.rstrip() + "\n")
    for i, kelvin in enumerate(grid):
        row = f"{kelvin:{TEXT_T_WIDTH}.{TEXT_T_DECIMALS}f}"
        row += "".join(_text_cell(c[i]) for c in values)
        out.write(row.rstrip() + "\n")


def write(out, database, species, grid, references=None, units=SI,
          form="csv", title=None):
    """Writes the table of species at grid to the text stream out in form
    (csv or text; title heads the text, the species name by default).
    Returns the lines of warnings(). Raises ValueError for references
    that cannot be used."""
    notes = warnings(database, species, references)
    values = columns(database, species, grid, references, units)
    if form == "text":
        chosen = database.formation_references(species.name, references)
        write_text(out, title or species.name, chosen, grid, values, units)
    else:
        write_csv(out, grid, values, units)
    return notes
