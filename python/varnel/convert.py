"""python3 -m varnel convert: varnel-convert's conversion from Python.

    python3 -m varnel convert thermo.inp -new --to old -o therm.dat
    python3 -m varnel convert therm.dat --to yaml --species-from chem.inp -o mech.yaml

The same run as the varnel-convert program: messages on standard error,
then 'N species written, M left out, R repairs'; exit 0 when everything
asked for was written, 1 when species were left out or not found, 2 for
bad arguments or an input that cannot be read (nothing is written then).
"""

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
    parser.add_argument("--as-varnel-reads", action="store_true",
                        help="write a species whose reading is a guess (its "
                             "text cut, shifted or split) as Varnel reads "
                             "it, listing each such field, instead of "
                             "leaving it out")
    command.dispatch(parser, run)
    return parser


def run(args):
    """Runs the conversion args asks for; returns the exit status."""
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
        args.as_varnel_reads)
    sys.stderr.write(messages.decode("utf-8", "surrogateescape"))
    return status
