"""Cp, H - H(298.15 K) and S of species against T, in three panels.

Each range of a fit is drawn on its own, so where two ranges disagree at
their common bound the curve jumps there instead of being joined across
it. The bounds between ranges are marked by grey dotted lines, and by a
dot in the species' colour at each end of a range that meets another.
A species' refit to the 7-coefficient form (Species.refit) can be drawn
beside it, dashed in the same colour, so that its error shows.
Drawn with matplotlib's Agg canvas: no display is needed. The command
python3 -m varnel plot draws them to a file.
"""

import os

import numpy

from varnel import command, coverage, form_option
from varnel.command import CommandError
from varnel.units import BY_NAME, SI

REFERENCE_TEMPERATURE = 298.15
# R in J/(mol K), as the library uses it.
GAS_CONSTANT = 8.314462618
# Points per range; enough for a smooth curve of a polynomial fit.
POINTS_PER_RANGE = 200
FIGURE_INCHES = (7.0, 8.5)
DOTS_PER_INCH = 100

# The command, and its options of one letter besides -h.
NAME = "plot"
OUTPUT_OPTION = "-o"
ONE_LETTER_OPTIONS = (OUTPUT_OPTION,)


def _first_range(ranges, grid):
    """For each temperature of grid, the index of the first range that
    covers it (the one the fit is evaluated in), -1 where none does."""
    first = numpy.full(grid.shape, -1)
    for index, (low, high) in reversed(list(enumerate(ranges))):
        first[(grid >= low) & (grid <= high)] = index
    return first


def segments(species, start=None, stop=None):
    """The temperatures to draw each range of species at, clipped to
    [start, stop]: a list of (index, grid), a grid per range that is the
    first to cover some part of it. A bound shared with an earlier range
    is nudged inside the range, so that the segment shows its own fit's
    value there."""
    ranges = species.ranges
    result = []
    for index, (low, high) in enumerate(ranges):
        low = low if start is None else max(low, start)
        high = high if stop is None else min(high, stop)
        if not low <= high:
            continue
        grid = numpy.linspace(low, high, POINTS_PER_RANGE)
        inside = _first_range(ranges, grid) == index
        if not inside[0] and len(grid) > 1:
            grid[0] = numpy.nextafter(grid[0], grid[1])
            inside[0] = _first_range(ranges, grid[:1])[0] == index
        grid = grid[inside]
        if grid.size:
            result.append((index, grid))
    return result


def _reference(species):
    """The temperature H is measured from: 298.15 K, or the lowest bound of
    the fit when no range covers 298.15 K."""
    if species.covers(REFERENCE_TEMPERATURE):
        return REFERENCE_TEMPERATURE
    return min(low for low, _ in species.ranges)


def _inner_bounds(species, start, stop):
    """The bounds between ranges of species within [start, stop]: every
    bound but the lowest and the highest, once each."""
    ranges = species.ranges
    lowest = min(low for low, _ in ranges)
    highest = max(high for _, high in ranges)
    return [bound for bound in sorted({b for r in ranges for b in r})
            if lowest < bound < highest
            and (start is None or bound >= start)
            and (stop is None or bound <= stop)]


def refit_values(fit, grid):
    """Cp and S in J/(mol K) and H in J/mol of fit, a dict of
    Species.refit, at the temperatures of grid (an array), each in the
    range that holds it: the lower one up to the common temperature."""
    t = numpy.asarray(grid, dtype=float)
    lower, upper = (numpy.asarray(a) for a in fit["coefficients"])
    a = numpy.where((t <= fit["common"])[..., None], lower, upper)
    a = numpy.moveaxis(a, -1, 0)
    cp = a[0] + t * (a[1] + t * (a[2] + t * (a[3] + t * a[4])))
    h_rt = (a[0] + t * (a[1] / 2 + t * (a[2] / 3 + t * (a[3] / 4
            + t * a[4] / 5))) + a[5] / t)
    s_r = (a[0] * numpy.log(t) + t * (a[1] + t * (a[2] / 2 + t * (a[3] / 3
           + t * a[4] / 4))) + a[6])
    return (GAS_CONSTANT * cp, GAS_CONSTANT * t * h_rt, GAS_CONSTANT * s_r)


def _refit_segments(fit, start, stop):
    """The temperatures to draw each range of a refit at, clipped to
    [start, stop]."""
    result = []
    for low, high in fit["ranges"]:
        low = low if start is None else max(low, start)
        high = high if stop is None else min(high, stop)
        if low < high:
            result.append(numpy.linspace(low, high, POINTS_PER_RANGE))
    return result


def figure(species, title="", start=None, stop=None, units=SI, refits=None):
    """A matplotlib Figure of species (varnel.Species objects) from start to
    stop (K; None for the span of the fits), in units. refits, when given,
    holds a Species.refit dict (or None) for each species, drawn dashed."""
    # Imported here: matplotlib takes a while to load, and only drawing
    # needs it.
    from matplotlib.backends.backend_agg import FigureCanvasAgg
    from matplotlib.figure import Figure

    fig = Figure(figsize=FIGURE_INCHES, dpi=DOTS_PER_INCH, layout="constrained")
    FigureCanvasAgg(fig)
    cp_axes, h_axes, s_axes = fig.subplots(3, 1, sharex=True)
    panels = (cp_axes, h_axes, s_axes)
    labelled = False
    bounds = set()
    for number, sp in enumerate(species):
        drawn = segments(sp, start, stop)
        if not drawn:
            continue
        colour = f"C{number % 10}"
        reference = _reference(sp)
        h_reference = units.energy(sp.h(reference))
        label = sp.name
        if reference != REFERENCE_TEMPERATURE:
            label += f" (H from {reference:g} K)"
        inner = _inner_bounds(sp, start, stop)
        bounds.update(inner)
        for position, (_, grid) in enumerate(drawn):
            # A dot where the segment meets another range, so that a jump
            # shows as two dots one above the other.
            ends = [i for i in (0, len(grid) - 1)
                    if any(numpy.isclose(grid[i], inner, rtol=1e-12, atol=0))]
            style = {"color": colour, "marker": "o", "markersize": 3,
                     "markevery": ends}
            cp_axes.plot(grid, units.entropy(sp.cp(grid)),
                         label=label if position == 0 else None, **style)
            h_axes.plot(grid, units.energy(sp.h(grid)) - h_reference, **style)
            s_axes.plot(grid, units.entropy(sp.s(grid)), **style)
        fit = refits[number] if refits else None
        if fit is not None:
            for position, grid in enumerate(_refit_segments(fit, start, stop)):
                cp, h, s = refit_values(fit, grid)
                style = {"color": colour, "linestyle": "--"}
                cp_axes.plot(grid, units.entropy(cp), **style,
                             label=f"{sp.name} refit (max |dCp/R| "
                                   f"{fit['error']['cp']:.3g})"
                             if position == 0 else None)
                h_axes.plot(grid, units.energy(h) - h_reference, **style)
                s_axes.plot(grid, units.entropy(s), **style)
        labelled = True
    for bound in sorted(bounds):
        for axes in panels:
            axes.axvline(bound, color="grey", linestyle=":", linewidth=1)
    cp_axes.set_ylabel(f"Cp [{units.entropy_label}]")
    h_axes.set_ylabel(
        f"H − H({REFERENCE_TEMPERATURE:g} K) [{units.energy_label}]")
    s_axes.set_ylabel(f"S [{units.entropy_label}]")
    s_axes.set_xlabel("T [K]")
    for axes in panels:
        axes.grid(True, alpha=0.3)
    if labelled:
        cp_axes.legend(loc="best", fontsize="small")
    if title:
        fig.suptitle(title)
    return fig


# The formats the command line writes, by file extension.
FORMATS = ("png", "svg", "pdf")


def save(species, path, title="", start=None, stop=None, units=SI,
         refits=None):
    """Draws species (and their refits, as figure does) and writes the
    picture to path, in the format its extension names (one of FORMATS)."""
    figure(species, title, start, stop, units, refits).savefig(path)


def add_parser(commands):
    """Adds the plot command to an argparse subparsers object."""
    parser = commands.add_parser(
        NAME, allow_abbrev=False,
        help="Cp, H - H(298.15 K) and S of species against T, as a picture",
        description="Draws three panels against T: Cp, H - H(298.15 K) and "
                    "S, one colour per species. Each fit range is drawn on "
                    "its own, so fits that disagree at a bound show a jump; "
                    "dotted lines mark the bounds between ranges.")
    parser.add_argument("file", metavar="FILE", help="the thermo file")
    form_option.add(parser, other_form_refused=True)
    parser.add_argument("species", metavar="SPECIES", nargs="+",
                        help="species names, as the file spells them")
    parser.add_argument(OUTPUT_OPTION, dest="output", required=True,
                        metavar="OUT",
                        help="the picture to write: .png, .svg or .pdf")
    parser.add_argument("--from", dest="start", type=float, metavar="K",
                        help="lowest temperature (default: the fits' lowest)")
    parser.add_argument("--to", dest="stop", type=float, metavar="K",
                        help="highest temperature (default: the fits' "
                             "highest)")
    parser.add_argument("--refit", action="store_true",
                        help="also draw each species refitted to the "
                             "7-coefficient form (1000 K, equal slope; see "
                             "Species.refit), dashed, with its max |dCp/R|")
    command.add_units_option(parser)
    command.dispatch(parser, run, writes_output=False)
    return parser


def run(args):
    """Draws the picture args asks for; returns the exit status."""
    extension = os.path.splitext(args.output)[1].lower().lstrip(".")
    if extension not in FORMATS:
        raise CommandError(
            f"{OUTPUT_OPTION} {args.output}: the picture must end in .png, "
            ".svg or .pdf",
            command.USAGE_EXIT)
    command.check_range(args.start, args.stop)
    database = command.load(args.file, args.form)
    species = command.species(database, args.species, args.file)
    outside = coverage.outside(species, args.start, args.stop)
    drawn = [sp for sp in species
             if coverage.reaches(sp, args.start, args.stop)]
    if not drawn:
        raise CommandError(outside)
    if outside:
        command.warn(NAME, f"{outside}: drawn without it")
    try:
        refits = [sp.refit() for sp in drawn] if args.refit else None
    except ValueError as error:
        raise CommandError(str(error)) from None
    try:
        save(drawn, args.output, title=os.path.basename(args.file),
             start=args.start, stop=args.stop, units=BY_NAME[args.units],
             refits=refits)
    except OSError as error:
        raise CommandError(f"cannot write {args.output}: "
                           f"{error.strerror or error}") from None
    return 0
