"""What the commands of python3 -m varnel share: their failure, their exit
statuses, the options more than one of them takes and the loading of the
files they name. Each command's module (table, plot, diff, convert) adds
its parser with add_parser and runs it with run."""

import math
import sys

import varnel
from varnel import form_option
from varnel.units import BY_NAME, SI

PROGRAM = "python3 -m varnel"
USAGE_EXIT = 2
FAILURE_EXIT = 1
INTERRUPTED_EXIT = 130


class CommandError(Exception):
    """A failure the command line reports in one line, with an exit code."""

    def __init__(self, message, exit_code=FAILURE_EXIT):
        super().__init__(message)
        self.exit_code = exit_code


def dispatch(parser, run, trouble_exit=FAILURE_EXIT, writes_output=True):
    """Makes parser's command run with run(args), which returns the exit
    status. trouble_exit is the status of a failure it does not report
    itself (standard output gone, say); writes_output says whether it has
    anything to say on standard output."""
    parser.set_defaults(func=run, trouble_exit=trouble_exit,
                        writes_output=writes_output)


def add_units_option(parser):
    parser.add_argument(
        "--units", choices=sorted(BY_NAME), default=SI.name,
        help="SI: Cp and S in J/(mol K), H and G in kJ/mol (the default); "
             "kcal: Cp and S in cal/(mol K), H and G in kcal/mol "
             "(thermochemical calorie, 4.184 J)")


def load(path, form, trouble_exit=FAILURE_EXIT):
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


def species(database, names, path):
    """The species of database by names, as a list; a CommandError names
    those the file lacks."""
    missing = [name for name in names if name not in database]
    if missing:
        listed = ", ".join(repr(name) for name in missing)
        raise CommandError(f"no species {listed} in {path}")
    return [database[name] for name in names]


def check_range(start, stop):
    """Refuses a --from or --to that is not finite, and --to not above
    --from, as bad arguments."""
    for value, option in ((start, "--from"), (stop, "--to")):
        if value is not None and not math.isfinite(value):
            raise CommandError(f"{option} must be a finite number", USAGE_EXIT)
    if start is not None and stop is not None and stop <= start:
        raise CommandError(f"--to {stop:g} must be above --from {start:g}",
                           USAGE_EXIT)


def warn(command, message):
    print(f"{PROGRAM} {command}: warning: {message}", file=sys.stderr)
