"""python3 -m varnel convert: varnel-convert's conversion from Python.

    python3 -m varnel convert thermo.inp -new --to old -o therm.dat
    python3 -m varnel convert therm.dat --to yaml --species-from chem.inp -o mech.yaml
    python3 -m varnel convert thermo.inp -new --to old --refit --tmid auto -o therm.dat

The same run as the varnel-convert program: messages on standard error,
then 'N species written, M left out, R repairs'; exit 0 when everything
asked for was written, 1 when species were left out or not found, 2 for
bad arguments or an input that cannot be read (nothing is written then).
"""

import math
import sys

from varnel import _varnel, command, form_option
from varnel.command import CommandError

# The command, and its options of one letter besides -h.
NAME = "convert"
OUTPUT_OPTION = "-o"
ONE_LETTER_OPTIONS = (OUTPUT_OPTION,)
HELP = "a thermo file in the old or new form, or as YAML"
DESCRIPTION = (
    "Writes the species of FILE, read as Varnel reads it, in the old "
    "(7-coefficient) form, the new (9-coefficient) form or YAML. What it "
    "writes reads back exactly; a species that cannot be written so is left "
    "out with its reason, and so is one whose reading is a guess. FILE's own "
    "form again is the canonical rewrite, which lists every repair the "
    "readers made. Exit 0 when everything asked "
    "for was written, 1 when species were left out or not found, 2 on "
    "trouble.")


def add_parser(commands):
    """Adds the convert command to an argparse subparsers object."""
    parser = commands.add_parser(NAME, allow_abbrev=False, help=HELP,
                                 description=DESCRIPTION)
    parser.add_argument("file", metavar="FILE", help="the thermo file")
    form_option.add(parser)
    parser.add_argument("--to", required=True, dest="target",
                        choices=("old", "new", "yaml"),
                        help="the form to write")
    parser.add_argument(OUTPUT_OPTION, "--output", required=True,
                        metavar="OUT",
                        help="the file to write, - for standard output")
    parser.add_argument("--species", action="append", default=[],
                        metavar="A,B,...",
                        help="only these species, in this order")
    parser.add_argument("--species-from", metavar="LIST",
                        help="only the species of LIST: one name per line, "
                             "or a mechanism's SPECIES ... END")
    parser.add_argument("--sort", action="store_true",
                        help="write in name order")
    parser.add_argument("--refit", action="store_true",
                        help="with --to old: refit each species whose fit "
                             "the old form cannot hold as it is to two "
                             "ranges of T^0 to T^4 by constrained least "
                             "squares, with its error in a comment line "
                             "before its record")
    parser.add_argument("--tmid", metavar="K|auto",
                        help="the refit's common temperature in K, or auto "
                             "for the multiple of 10 K from 800 to 2000 K "
                             "with the least sum of squares (default 1000 K; "
                             "one range when it is not inside)")
    parser.add_argument("--t-high", type=float, metavar="K",
                        help="the highest temperature refitted, K "
                             "(default 6000)")
    parser.add_argument("--smooth", choices=("value", "slope", "curvature"),
                        help="where the refit's ranges meet, equal value, "
                             "slope (the default) or curvature")
    parser.add_argument("--max-cp-error", type=float, metavar="X",
                        help="leave out a refit whose max |dCp/R| is above "
                             "X; without it, one above 0.25 is written with "
                             "a warning")
    parser.add_argument("--as-varnel-reads", action="store_true",
                        help="write a species whose reading is a guess (its "
                             "text cut, shifted or split) as Varnel reads "
                             "it, listing each such field, instead of "
                             "leaving it out")
    command.dispatch(parser, run)
    return parser


def _refit_options(args):
    """The keywords of the refit args asks for, in varnel-convert's words
    where they are refused."""
    given = [flag for flag, value in (
        ("--tmid", args.tmid), ("--t-high", args.t_high),
        ("--smooth", args.smooth), ("--max-cp-error", args.max_cp_error))
        if value is not None]
    if not args.refit:
        if given:
            raise CommandError(f"{given[0]} requires --refit", 2)
        return {}
    if args.target != "old":
        raise CommandError("--refit writes the old form: give --to old", 2)
    tmid = None
    if args.tmid == "auto":
        tmid = "auto"
    elif args.tmid is not None:
        try:
            tmid = float(args.tmid)
        except ValueError:
            tmid = math.nan
        if not _varnel._writable_temperature(tmid):
            raise CommandError(
                f"--tmid {args.tmid}: a temperature in K below 10000 with "
                "at most three decimals, or auto", 2)
    t_high = 6000.0 if args.t_high is None else args.t_high
    if not _varnel._writable_temperature(t_high):
        raise CommandError("--t-high: a temperature in K below 10000 with "
                           "at most three decimals", 2)
    if args.max_cp_error is not None and not (
            args.max_cp_error >= 0 and math.isfinite(args.max_cp_error)):
        raise CommandError("--max-cp-error: a finite number, 0 or more", 2)
    return {"refit": True, "tmid": tmid, "t_high": t_high,
            "smooth": args.smooth or "slope",
            "max_cp_error": args.max_cp_error}


def run(args):
    """Runs the conversion args asks for; returns the exit status."""
    refit = _refit_options(args)
    text = b""
    if args.species_from is not None:
        try:
            with open(args.species_from, "rb") as file:
                text = file.read()
        except OSError as failure:
            raise CommandError(
                f"cannot read the species list {args.species_from}: "
                f"{failure.strerror or failure}", 2) from None
    if args.output == "-":
        sys.stdout.flush()
    status, messages = _varnel._convert(
        args.file, args.output, form_option.chosen(args.form), args.target,
        args.species, text.decode("utf-8", "surrogateescape"), args.sort,
        as_varnel_reads=args.as_varnel_reads, **refit)
    sys.stderr.write(messages.decode("utf-8", "surrogateescape"))
    return status
