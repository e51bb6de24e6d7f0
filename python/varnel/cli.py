"""The command line, python3 -m varnel table|plot|diff|convert.

Every failure is one line on standard error, never a traceback: bad
arguments exit 2; a missing species, a file that cannot be read or
written, or a standard output that cannot be written exits 1 (diff: 2,
since its 1 means the files differ). Each command's module adds its parser
and runs it (varnel.command says how).
"""

import argparse
import os
import sys

import varnel
from varnel import command, convert, diff, form_option, plot, table
from varnel.command import PROGRAM, USAGE_EXIT, CommandError

# The modules of the commands, by name.
COMMANDS = {module.NAME: module for module in (table, plot, diff, convert)}


class _Parser(argparse.ArgumentParser):
    """An argument parser whose errors are one line on standard error."""

    def error(self, message):
        self.exit(USAGE_EXIT,
                  f"{self.prog}: error: {message} (see {self.prog} --help)\n")


def _parser():
    parser = _Parser(
        prog=PROGRAM, allow_abbrev=False,
        description="Tables, plots and comparisons of thermo files, read as "
                    "Varnel reads them.")
    parser.add_argument("--version", action="version",
                        version=f"varnel {varnel.__version__}")
    commands = parser.add_subparsers(dest="command", required=True,
                                     metavar="table|plot|diff|convert")
    for module in COMMANDS.values():
        module.add_parser(commands)
    return parser


def _parse(parser, argv):
    """The arguments of argv, options taken only as spelt in full (see
    form_option.unabbreviated); exits as parse_args does."""
    argv = sys.argv[1:] if argv is None else list(argv)
    # The parser before the command has no option that takes a value, so
    # the command is the first word.
    named = next((i for i, token in enumerate(argv)
                  if not token.startswith("-")), len(argv))
    module = COMMANDS.get(argv[named]) if named < len(argv) else None
    letters = module.ONE_LETTER_OPTIONS if module is not None else ()
    tail, stands_for = form_option.unabbreviated(argv[named + 1:], letters)
    args, extras = parser.parse_known_args(argv[:named + 1] + tail)
    if extras:
        parser.error("unrecognized arguments: " +
                     " ".join(stands_for.get(token, token)
                              for token in extras))
    return args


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
    args = _parse(_parser(), argv)
    try:
        if sys.stdout is None and args.writes_output:
            raise CommandError("there is no standard output to write to",
                               args.trouble_exit)
        exit_code = args.func(args)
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
        return args.trouble_exit
    except OSError as error:
        # The commands turn every failure of their files into a
        # CommandError; what is left is standard output refusing a write.
        _silence_standard_output()
        print(f"{PROGRAM} {args.command}: error: cannot write standard "
              f"output: {error.strerror or error}", file=sys.stderr)
        return args.trouble_exit
    except KeyboardInterrupt:
        return command.INTERRUPTED_EXIT
