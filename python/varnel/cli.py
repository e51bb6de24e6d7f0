"""The command line, python3 -m varnel table|plot|diff|convert.

Every failure is one line on standard error, never a traceback: bad
arguments exit 2; a missing species, a file that cannot be read or
written, or a standard output that cannot be written exits 1 (diff: 2,
since its 1 means the files differ).
"""

import argparse
import math
import os
import sys

import varnel
from varnel import convert, coverage, diff, form_option, janaf, table
from varnel.units import BY_NAME, SI

PROGRAM = "python3 -m varnel"
USAGE_EXIT = 2
FAILURE_EXIT = 1
DIFFERENT_EXIT = 1
DIFF_TROUBLE_EXIT = 2
INTERRUPTED_EXIT = 130


class CommandError(Exception):
    """A failure the command line reports in one line, with an exit code."""

    def __init__(self, message, exit_code=FAILURE_EXIT):
        super().__init__(message)
        self.exit_code = exit_code


class _Parser(argparse.ArgumentParser):
    """An argument parser whose errors are one line on standard error, and
    whose options are taken only as spelt in full."""

    def _get_option_tuples(self, option_string):
        # argparse (up to 3.12 at least) takes "-n" or "-ne" for "-new" even
        # without allow_abbrev; keep only a one-letter option with its value
        # attached ("-oout.png").
        return [found for found in super()._get_option_tuples(option_string)
                if len(found[1]) == 2]

    def error(self, message):
        self.exit(USAGE_EXIT,
                  f"{self.prog}: error: {message} (see {self.prog} --help)\n")


def _form_option(parser, flag, dest, what):
    parser.add_argument(flag, action="store_true", dest=dest,
                        help=f"read {what} in the new (9-coefficient) form; "
                             "the old (7-coefficient) form otherwise")


def _units_option(parser):
    parser.add_argument(
        "--units", choices=sorted(BY_NAME), default=SI.name,
        help="SI: Cp and S in J/(mol K), H and G in kJ/mol (the default); "
             "kcal: Cp and S in cal/(mol K), H and G in kcal/mol "
             "(thermochemical calorie, 4.184 J)")


def _parser():
    parser = _Parser(
        prog=PROGRAM, allow_abbrev=False,
        description="Tables, plots and comparisons of thermo files, read as "
                    "Varnel reads them.")
    parser.add_argument("--version", action="version",
                        version=f"varnel {varnel.__version__}")
    commands = parser.add_subparsers(dest="command", required=True,
                                     metavar="table|plot|diff|convert")

    tab = commands.add_parser(
        "table", allow_abbrev=False,
        help="Cp, H, S and G of species over temperature, as CSV",
        description="Writes CSV to standard output: a column of T in K, then "
                    "Cp, H, S and G of each species in the order given, the "
                    "units in the header row, 4 decimals, an empty cell "
                    "where no fit range covers T. H is on the basis of the "
                    "fit (the report's Hf at 298.15 K); G = H - T S.")
    tab.add_argument("file", metavar="FILE", help="the thermo file")
    form_option.add(tab, other_form_refused=True)
    tab.add_argument("species", metavar="SPECIES", nargs="+",
                     help="species names, as the file spells them")
    tab.add_argument("--from", dest="start", type=float,
                     metavar="K", help="first temperature (default 200)")
    tab.add_argument("--to", dest="stop", type=float,
                     metavar="K", help="last temperature (default 3000)")
    tab.add_argument("--step", type=float, metavar="K",
                     help="temperature step (default 100)")
    _units_option(tab)
    janaf.add_options(tab)

    plot = commands.add_parser(
        "plot", allow_abbrev=False,
        help="Cp, H - H(298.15 K) and S of species against T, as a picture",
        description="Draws three panels against T: Cp, H - H(298.15 K) and "
                    "S, one colour per species. Each fit range is drawn on "
                    "its own, so fits that disagree at a bound show a jump; "
                    "dotted lines mark the bounds between ranges.")
    plot.add_argument("file", metavar="FILE", help="the thermo file")
    form_option.add(plot, other_form_refused=True)
    plot.add_argument("species", metavar="SPECIES", nargs="+",
                      help="species names, as the file spells them")
    plot.add_argument("-o", dest="output", required=True, metavar="OUT",
                      help="the picture to write: .png, .svg or .pdf")
    plot.add_argument("--from", dest="start", type=float, metavar="K",
                      help="lowest temperature (default: the fits' lowest)")
    plot.add_argument("--to", dest="stop", type=float, metavar="K",
                      help="highest temperature (default: the fits' highest)")
    plot.add_argument("--refit", action="store_true",
                      help="also draw each species refitted to the "
                           "7-coefficient form (1000 K, equal slope; see "
                           "Species.refit), dashed, with its max |dCp/R|")
    _units_option(plot)

    dif = commands.add_parser(
        "diff", allow_abbrev=False,
        help="species that differ between two thermo files",
        description="Compares the species two files share, by name, at the "
                    "report's temperatures: H and S at 298.15 K, Cp at 300, "
                    "400, 500, 600, 800, 1000 and 1500 K. Lists each "
                    "species with a difference beyond the tolerance (its "
                    "largest), then the species found in one file only. "
                    "Exits 0 when nothing differs, 1 when something does, "
                    "2 on trouble.")
    dif.add_argument("file_a", metavar="A", help="the first thermo file")
    dif.add_argument("file_b", metavar="B", help="the second thermo file")
    form_option.add(dif, what="A and B", other_form_refused=True)
    _form_option(dif, "--new-a", "new_a", "A")
    _form_option(dif, "--new-b", "new_b", "B")
    dif.add_argument("--ignore-case", action="store_true",
                     help="match names that differ only in letter case "
                          "(AR and Ar) where no name matches exactly")
    dif.add_argument("--tolerance", type=float, default=0.5, metavar="X",
                     help="largest difference taken as equal, in J/(mol K) "
                          "for Cp and S and in kJ/mol for H (default 0.5)")
    convert.add_parser(commands)
    return parser


def _load(path, form, trouble_exit=FAILURE_EXIT):
    """The database of path in form. A file that cannot be opened or read
    is a CommandError, and so is one that looks written in the other form,
    in varnel-check's words, whether it reads as asked or not."""
    chosen = form_option.chosen(form)
    try:
        database, failure = varnel.load(path, form=chosen), None
    except varnel.ReadError as error:
        if error.errno is not None:
            raise CommandError(str(error), trouble_exit) from None
        database, failure = None, error
    other_form = _other_form_finding(path, chosen)
    if other_form is not None:
        raise CommandError(other_form, trouble_exit)
    if failure is not None:
        raise CommandError(str(failure), trouble_exit)
    return database


def _other_form_finding(path, form):
    # varnel-check's wrong-form finding, as it gives it: where and what. A
    # file gone since the load says nothing of its form.
    try:
        report = varnel.check(path, form=form, select="wrong-form")
    except varnel.ReadError:
        return None
    for finding in report:
        return f"{path}:{finding.line}: {finding.message}"
    return None


def _species(database, names, path):
    missing = [name for name in names if name not in database]
    if missing:
        listed = ", ".join(repr(name) for name in missing)
        raise CommandError(f"no species {listed} in {path}")
    return [database[name] for name in names]


def _check_range(start, stop):
    for value, option in ((start, "--from"), (stop, "--to")):
        if value is not None and not math.isfinite(value):
            raise CommandError(f"{option} must be a finite number", USAGE_EXIT)
    if start is not None and stop is not None and stop <= start:
        raise CommandError(f"--to {stop:g} must be above --from {start:g}",
                           USAGE_EXIT)


def _run_table(args):
    try:
        references = janaf.check_options(args)
        grid = None if args.janaf else table.temperatures(
            args.start, args.stop, args.step)
    except ValueError as error:
        raise CommandError(str(error), USAGE_EXIT) from None
    database = _load(args.file, args.form)
    species = _species(database, args.species, args.file)
    if args.janaf:
        return _run_janaf(args, database, species[0], references)
    table.write_csv(sys.stdout, species, grid, BY_NAME[args.units])
    return 0


def _run_janaf(args, database, species, references):
    try:
        grid = janaf.temperatures(species, args.start, args.stop, args.step)
    except ValueError as error:
        raise CommandError(str(error), USAGE_EXIT) from None
    try:
        notes = janaf.write(sys.stdout, database, species, grid, references,
                            BY_NAME[args.units], args.format,
                            title=f"{species.name} from {args.file}")
    except ValueError as error:
        raise CommandError(str(error)) from None
    for note in notes:
        print(f"{PROGRAM} table: warning: {note}", file=sys.stderr)
    return 0


def _run_plot(args):
    extension = os.path.splitext(args.output)[1].lower().lstrip(".")
    # Imported here: matplotlib takes a while to load, and only plot needs it.
    from varnel import plot

    if extension not in plot.FORMATS:
        raise CommandError(
            f"-o {args.output}: the picture must end in .png, .svg or .pdf",
            USAGE_EXIT)
    _check_range(args.start, args.stop)
    database = _load(args.file, args.form)
    species = _species(database, args.species, args.file)
    outside = coverage.outside(species, args.start, args.stop)
    drawn = [sp for sp in species
             if coverage.reaches(sp, args.start, args.stop)]
    if not drawn:
        raise CommandError(outside)
    if outside:
        _warn("plot", f"{outside}: drawn without it")
    try:
        refits = [sp.refit() for sp in drawn] if args.refit else None
    except ValueError as error:
        raise CommandError(str(error)) from None
    try:
        plot.save(drawn, args.output, title=os.path.basename(args.file),
                  start=args.start, stop=args.stop, units=BY_NAME[args.units],
                  refits=refits)
    except OSError as error:
        raise CommandError(f"cannot write {args.output}: "
                           f"{error.strerror or error}") from None
    return 0


def _run_diff(args):
    tolerance = args.tolerance
    if not (math.isfinite(tolerance) and tolerance >= 0):
        raise CommandError("--tolerance must be a finite number, 0 or more",
                           USAGE_EXIT)
    db_a = _load(args.file_a, "new" if args.new_a else args.form,
                 DIFF_TROUBLE_EXIT)
    db_b = _load(args.file_b, "new" if args.new_b else args.form,
                 DIFF_TROUBLE_EXIT)
    comparison = diff.compare(db_a, db_b, tolerance, args.ignore_case)
    for line in diff.lines(comparison, args.file_a, args.file_b, tolerance):
        print(line)
    return DIFFERENT_EXIT if comparison.any() else 0


RUNNERS = {"table": _run_table, "plot": _run_plot, "diff": _run_diff,
           "convert": lambda args: convert.run(args, CommandError)}
# The commands that have nothing to say on standard output.
SILENT = {"plot"}


def _warn(command, message):
    print(f"{PROGRAM} {command}: warning: {message}", file=sys.stderr)


def _trouble_exit(command):
    return DIFF_TROUBLE_EXIT if command == "diff" else FAILURE_EXIT


def _silence_standard_output():
    # What is still buffered can never be written; standard output on
    # os.devnull lets the interpreter's last flush at exit succeed instead
    # of complaining about it.
    try:
        os.dup2(os.open(os.devnull, os.O_WRONLY), sys.stdout.fileno())
    except (OSError, ValueError, AttributeError):
        pass


def main(argv=None):
    """Runs the command line on argv (sys.argv[1:] when None); returns the
    exit code."""
    parser = _parser()
    args = parser.parse_args(argv)
    try:
        if sys.stdout is None and args.command not in SILENT:
            raise CommandError("there is no standard output to write to",
                               _trouble_exit(args.command))
        exit_code = RUNNERS[args.command](args)
        # What is still buffered fails here, not unseen at exit.
        if sys.stdout is not None:
            sys.stdout.flush()
        return exit_code
    except CommandError as error:
        print(f"{PROGRAM} {args.command}: error: {error}", file=sys.stderr)
        return error.exit_code
    except BrokenPipeError:
        # The reader of standard output went away (| head): stop quietly.
        _silence_standard_output()
        return _trouble_exit(args.command)
    except OSError as error:
        # The commands turn every failure of their files into a
        # CommandError; what is left is standard output refusing a write.
        _silence_standard_output()
        print(f"{PROGRAM} {args.command}: error: cannot write standard "
              f"output: {error.strerror or error}", file=sys.stderr)
        return _trouble_exit(args.command)
    except KeyboardInterrupt:
        return INTERRUPTED_EXIT
