"""Cp, H, S and G of species over a grid of temperatures, as CSV."""

import csv
import math

import numpy

from varnel.units import SI

# The grid where --from, --to or --step is not given, K.
DEFAULT_START = 200.0
DEFAULT_STOP = 3000.0
DEFAULT_STEP = 100.0
# The most rows a table may have; a finer grid is refused, not computed.
MAX_ROWS = 1_000_000
# How far short of the last step the end may fall and still be a row, as a
# share of the step (so that 200 to 3000 by 0.1 ends at 3000).
END_SLACK = 1e-9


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
