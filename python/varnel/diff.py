"""Two databases compared species by species, at the report's temperatures.

The quantities are those of the list report: H and S at 298.15 K and Cp at
300, 400, 500, 600, 800, 1000 and 1500 K. Cp and S are compared in
J/(mol K), H in kJ/mol, each against the same tolerance figure. Species are
matched by name, byte for byte, or with ignore_case also where only the
letter case differs (AR and Ar) and no other name of either file claims
the match. A value that one file's fit gives and the other's does not
(no range covers the temperature) is a difference of any tolerance. The
command python3 -m varnel diff compares two files so.
"""

import math
from dataclasses import dataclass, field

import numpy

from varnel import _varnel, command, form_option
from varnel.command import CommandError

REFERENCE_TEMPERATURE = _varnel.reference_temperature
REPORT_TEMPERATURES = _varnel.report_temperatures
ENTROPY_UNIT = "J/(mol K)"
ENERGY_UNIT = "kJ/mol"
# The command, and its options of one letter besides -h.
NAME = "diff"
ONE_LETTER_OPTIONS = ()
# What the command takes as equal where --tolerance is not given.
DEFAULT_TOLERANCE = 0.5
DIFFERENT_EXIT = 1
# Its 1 says the files differ, so trouble is 2.
TROUBLE_EXIT = 2


def quantities(species):
    """The compared quantities of species: a list of (label, unit, value),
    value NaN where no range covers the temperature."""
    reference = numpy.array([REFERENCE_TEMPERATURE])
    result = [
        (f"H({REFERENCE_TEMPERATURE:g} K)", ENERGY_UNIT,
         float(species.h(reference)[0]) / 1000.0),
        (f"S({REFERENCE_TEMPERATURE:g} K)", ENTROPY_UNIT,
         float(species.s(reference)[0])),
    ]
    cp = species.cp(numpy.array(REPORT_TEMPERATURES))
    for kelvin, value in zip(REPORT_TEMPERATURES, cp):
        result.append((f"Cp({kelvin:g} K)", ENTROPY_UNIT, float(value)))
    return result


@dataclass
class Difference:
    """A species whose quantities differ beyond the tolerance: the largest
    difference (label, unit, the two values and amount, inf where one value
    is missing) and how many of how many quantities differ."""

    name: str
    label: str
    unit: str
    value_a: float
    value_b: float
    amount: float
    beyond: int
    compared: int


@dataclass
class Comparison:
    """What compare found: the differing species, and the names in one
    database only, each in report order; how many names are shared, and
    how many of them only when letter case is ignored."""

    differing: list = field(default_factory=list)
    only_a: list = field(default_factory=list)
    only_b: list = field(default_factory=list)
    shared: int = 0
    case_matched: int = 0

    def any(self):
        """Whether anything differs."""
        return bool(self.differing or self.only_a or self.only_b)


def _gap(a, b):
    # Both missing is no difference; one missing is an unbounded one.
    if math.isnan(a) and math.isnan(b):
        return 0.0
    if math.isnan(a) or math.isnan(b):
        return math.inf
    return abs(a - b)


def compare_species(sp_a, sp_b, tolerance):
    """The Difference of two species, or None when every quantity agrees
    within tolerance."""
    largest = None
    beyond = 0
    pairs = list(zip(quantities(sp_a), quantities(sp_b)))
    for (label, unit, a), (_, _, b) in pairs:
        amount = _gap(a, b)
        if amount <= tolerance:
            continue
        beyond += 1
        if largest is None or amount > largest.amount:
            largest = Difference(sp_a.name, label, unit, a, b, amount, 0, 0)
    if largest is None:
        return None
    largest.beyond = beyond
    largest.compared = len(pairs)
    return largest


def _pairs(db_a, db_b, ignore_case):
    """The names of both databases paired: (name in a, name in b), in a's
    report order, then the names of a and of b left unpaired. A name pairs
    with its own spelling; with ignore_case a name left over pairs with the
    one name left over in b that differs from it in letter case only, when
    neither file has another such name."""
    pairs = [(name, name) for name in db_a if name in db_b]
    only_a = [name for name in db_a if name not in db_b]
    only_b = [name for name in db_b if name not in db_a]
    if ignore_case:
        by_case_a, by_case_b = {}, {}
        for names, by_case in ((only_a, by_case_a), (only_b, by_case_b)):
            for name in names:
                by_case.setdefault(name.casefold(), []).append(name)
        matched = {names[0]: by_case_b[key][0]
                   for key, names in by_case_a.items()
                   if len(names) == 1 and len(by_case_b.get(key, ())) == 1}
        pairs += [(name, matched[name]) for name in only_a if name in matched]
        paired_b = set(matched.values())
        only_a = [name for name in only_a if name not in matched]
        only_b = [name for name in only_b if name not in paired_b]
    return pairs, only_a, only_b


def compare(db_a, db_b, tolerance, ignore_case=False):
    """Compares two varnel.Database objects; returns a Comparison. A
    species matched only by ignoring case is named "AR/Ar" (a's spelling,
    then b's) in the differing list."""
    result = Comparison()
    pairs, result.only_a, result.only_b = _pairs(db_a, db_b, ignore_case)
    for name_a, name_b in pairs:
        result.shared += 1
        if name_a != name_b:
            result.case_matched += 1
        difference = compare_species(db_a[name_a], db_b[name_b], tolerance)
        if difference is not None:
            if name_a != name_b:
                difference.name = f"{name_a}/{name_b}"
            result.differing.append(difference)
    return result


def _shown(value):
    return "n.a." if math.isnan(value) else f"{value:.2f}"


def lines(comparison, label_a, label_b, tolerance):
    """The comparison as lines of text, without line ends: a line per
    differing species, a line per species found in one file only, and a
    closing summary."""
    result = []
    for d in comparison.differing:
        if math.isinf(d.amount):
            by = ""
        else:
            by = f" by {d.amount:.2f} {d.unit}"
        result.append(
            f"{d.name}: {d.label} differs{by}: {_shown(d.value_a)} in "
            f"{label_a}, {_shown(d.value_b)} in {label_b} ({d.beyond} of "
            f"{d.compared} values beyond {tolerance:g})")
    result += [f"only in {label_a}: {name}" for name in comparison.only_a]
    result += [f"only in {label_b}: {name}" for name in comparison.only_b]
    result.append(_summary(comparison, label_a, label_b, tolerance))
    return result


def _summary(comparison, label_a, label_b, tolerance):
    """The closing line: the counts, then whether the files differ and for
    which reasons, which is what the exit status says."""
    differing = len(comparison.differing)
    one_file = len(comparison.only_a) + len(comparison.only_b)
    by_case = (f" ({comparison.case_matched} matched only ignoring case)"
               if comparison.case_matched else "")
    reasons = []
    if differing:
        reasons.append(f"{differing} species differ")
    if one_file:
        reasons.append(f"{one_file} in one file only")
    verdict = (f"different: {', '.join(reasons)}" if reasons
               else "the same")
    return (f"{comparison.shared} species in both{by_case}, {differing} "
            f"differ beyond {tolerance:g}; {len(comparison.only_a)} only in "
            f"{label_a}, {len(comparison.only_b)} only in {label_b}: "
            f"{verdict}")


def _listed(temperatures):
    """300, 400 and 500: the temperatures as a sentence lists them."""
    shown = [f"{t:g}" for t in temperatures]
    return ", ".join(shown[:-1]) + " and " + shown[-1]


def add_parser(commands):
    """Adds the diff command to an argparse subparsers object."""
    parser = commands.add_parser(
        NAME, allow_abbrev=False,
        help="species that differ between two thermo files",
        description="Compares the species two files share, by name, at the "
                    f"report's temperatures: H and S at "
                    f"{REFERENCE_TEMPERATURE:g} K, Cp at "
                    f"{_listed(REPORT_TEMPERATURES)} K. Lists each "
                    "species with a difference beyond the tolerance (its "
                    "largest), then the species found in one file only. "
                    "Exits 0 when nothing differs, 1 when something does, "
                    "2 on trouble.")
    parser.add_argument("file_a", metavar="A", help="the first thermo file")
    parser.add_argument("file_b", metavar="B", help="the second thermo file")
    form_option.add(parser, what="A and B", other_form_refused=True)
    for flag, dest, what in (("--new-a", "new_a", "A"),
                             ("--new-b", "new_b", "B")):
        parser.add_argument(
            flag, action="store_true", dest=dest,
            help=f"read {what} in the new (9-coefficient) form; the old "
                 "(7-coefficient) form otherwise")
    parser.add_argument("--ignore-case", action="store_true",
                        help="match names that differ only in letter case "
                             "(AR and Ar) where no name matches exactly")
    parser.add_argument("--tolerance", type=float, default=DEFAULT_TOLERANCE,
                        metavar="X",
                        help="largest difference taken as equal, in "
                             "J/(mol K) for Cp and S and in kJ/mol for H "
                             f"(default {DEFAULT_TOLERANCE:g})")
    command.dispatch(parser, run, trouble_exit=TROUBLE_EXIT)
    return parser


def run(args):
    """Compares the files args names and prints what differs; returns 0
    when nothing does, DIFFERENT_EXIT when something does."""
    tolerance = args.tolerance
    if not (math.isfinite(tolerance) and tolerance >= 0):
        raise CommandError("--tolerance must be a finite number, 0 or more",
                           command.USAGE_EXIT)
    db_a = command.load(args.file_a, "new" if args.new_a else args.form,
                        TROUBLE_EXIT)
    db_b = command.load(args.file_b, "new" if args.new_b else args.form,
                        TROUBLE_EXIT)
    comparison = compare(db_a, db_b, tolerance, args.ignore_case)
    for line in lines(comparison, args.file_a, args.file_b, tolerance):
        print(line)
    return DIFFERENT_EXIT if comparison.any() else 0
