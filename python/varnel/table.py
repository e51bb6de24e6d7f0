"""Cp, H, S and G of species over a grid of temperatures, as CSV, and
the command that writes it, python3 -m varnel table."""

import csv
import math
import sys

import numpy

from varnel import command, form_option, janaf
from varnel.command import CommandError
from varnel.units import BY_NAME, SI

# The grid where --from, --to or --step is not given, K.
DEFAULT_START = 200.0
DEFAULT_STOP = 3000.0
DEFAULT_STEP = 100.0
# The most rows a table may have; a finer grid is refused, not computed.
MAX_ROWS = 1_000_000
# How far short of the last step the end may fall and still be a row, as a
# share of the step (so that 200 to 3000 by 0.1 ends at 3000).
END_SLACK = 1e-9

# The command, and its options of one letter besides -h.
NAME = "table"
ONE_LETTER_OPTIONS = ()


def temperatures(start=None, stop=None, step=None):
    """The grid start, start + step, ... up to stop inclusive, in K; None
    takes the default.

    Raises ValueError for a bound or step that is not finite, a step that
    is not positive, stop below start, or more than MAX_ROWS rows.
    """
    start = DEFAULT_START if start is None else start
    stop = DEFAULT_STOP if stop is None else stop
    step = DEFAULT_STEP if step is None else step
    if not all(math.isfinite(x) for x in (start, stop, step)):
        raise ValueError("--from, --to and --step must be finite numbers")
    if step <= 0:
        raise ValueError(f"--step must be positive, not {step:g}")
    if stop < start:
        raise ValueError(f"--to {stop:g} is below --from {start:g}")
    steps = math.floor((stop - start) / step + END_SLACK)
    if steps + 1 > MAX_ROWS:
        raise ValueError(f"the table would have more than {MAX_ROWS} rows")
    return start + step * numpy.arange(steps + 1, dtype=float)


def header(names, units=SI):
    """The header row: T, then Cp, H, S and G of each species with units."""
    row = ["T [K]"]
    for name in names:
        row += [
            f"{name} Cp [{units.entropy_label}]",
            f"{name} H [{units.energy_label}]",
            f"{name} S [{units.entropy_label}]",
            f"{name} G [{units.energy_label}]",
        ]
    return row


def columns(species, grid, units=SI):
    """Cp, H, S and G of each species at grid, in units: a list of arrays,
    four per species, NaN where no range covers the temperature."""
    result = []
    for sp in species:
        result += [
            units.entropy(sp.cp(grid)),
            units.energy(sp.h(grid)),
            units.entropy(sp.s(grid)),
            units.energy(sp.g(grid)),
        ]
    return result


def _cell(value):
    # An empty cell where no range covers the temperature.
    return "" if math.isnan(value) else f"{value:.4f}"


def write_csv(out, species, grid, units=SI):
    """Writes the table of species (varnel.Species) at grid to the text
    stream out: the header, then a row per temperature, 4 decimals, an
    empty cell where no range covers, '\\n' line ends."""
    writer = csv.writer(out, lineterminator="\n")
    writer.writerow(header([sp.name for sp in species], units))
    values = columns(species, grid, units)
    for i, kelvin in enumerate(grid):
        writer.writerow([f"{kelvin:.10g}"] + [_cell(c[i]) for c in values])


def add_parser(commands):
    """Adds the table command to an argparse subparsers object."""
    parser = commands.add_parser(
        NAME, allow_abbrev=False,
        help="Cp, H, S and G of species over temperature, as CSV",
        description="Writes CSV to standard output: a column of T in K, then "
                    "Cp, H, S and G of each species in the order given, the "
                    "units in the header row, 4 decimals, an empty cell "
                    "where no fit range covers T. H is on the basis of the "
                    "fit (the report's Hf at 298.15 K); G = H - T S.")
    parser.add_argument("file", metavar="FILE", help="the thermo file")
    form_option.add(parser, other_form_refused=True)
    parser.add_argument("species", metavar="SPECIES", nargs="+",
                        help="species names, as the file spells them")
    parser.add_argument("--from", dest="start", type=float,
                        metavar="K", help="first temperature (default 200)")
    parser.add_argument("--to", dest="stop", type=float,
                        metavar="K", help="last temperature (default 3000)")
    parser.add_argument("--step", type=float, metavar="K",
                        help="temperature step (default 100)")
    command.add_units_option(parser)
    janaf.add_options(parser)
    command.dispatch(parser, run)
    return parser


def run(args):
    """Writes the table args asks for to standard output; returns the exit
    status."""
    try:
        references = janaf.check_options(args)
        grid = None if args.janaf else temperatures(
            args.start, args.stop, args.step)
    except ValueError as error:
        raise CommandError(str(error), command.USAGE_EXIT) from None
    database = command.load(args.file, args.form)
    species = command.species(database, args.species, args.file)
    if args.janaf:
        return _run_janaf(args, database, species[0], references)
    write_csv(sys.stdout, species, grid, BY_NAME[args.units])
    return 0


def _run_janaf(args, database, species, references):
    try:
        grid = janaf.temperatures(species, args.start, args.stop, args.step)
    except ValueError as error:
        raise CommandError(str(error), command.USAGE_EXIT) from None
    try:
        notes = janaf.write(sys.stdout, database, species, grid, references,
                            BY_NAME[args.units], args.format,
                            title=f"{species.name} from {args.file}")
    except ValueError as error:
        raise CommandError(str(error)) from None
    for note in notes:
        command.warn(NAME, note)
    return 0
