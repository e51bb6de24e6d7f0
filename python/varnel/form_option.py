"""The input-form options of every command: -new as Varnel writes it,
--new, and --form old|new (-old and --old for the old form, the default).
Only one of them may be given."""

FORMS = ("old", "new")
# The options of more than one letter that are spelt with one dash, as
# Varnel spells them.
ONE_DASH_WORDS = ("-new", "-old")


def add(parser, dest="form", what="FILE", other_form_refused=False):
    """Adds the form options to parser; the form lands in dest, None when
    no option was given (see chosen). other_form_refused says in the help
    that a file which looks written in the other form is an error."""
    group = parser.add_mutually_exclusive_group()
    group.add_argument("-new", "--new", action="store_const", const="new",
                       dest=dest, help=f"read {what} in the new "
                                       "(9-coefficient) form")
    group.add_argument("-old", "--old", action="store_const", const="old",
                       dest=dest, help=f"read {what} in the old "
                                       "(7-coefficient) form, the default")
    refused = ("; a file that varnel-check finds written in the other form "
               "is an error" if other_form_refused else "")
    group.add_argument("--form", choices=FORMS, dest=dest,
                       help="the form to read, as one word" + refused)
    parser.set_defaults(**{dest: None})


def chosen(form):
    """The form the options chose: form, or "old" when none was given."""
    return form or "old"


def unabbreviated(tokens, letters):
    """tokens, as the command whose options of one letter are letters (such
    as "-o") should read them, and what each changed token stands for.

    argparse (up to 3.12 at least) takes a token that begins one of
    ONE_DASH_WORDS (-n, -ne, -ol) for that option even without allow_abbrev.
    Such a token is instead an option of letters with its value attached
    (-ol: -o l), or else one that no option takes, which argparse leaves
    unrecognised: it ends in a NUL, which no argument of a command line
    holds. Tokens after "--" are left alone."""
    result, stands_for = [], {}
    for index, token in enumerate(tokens):
        if token == "--":
            return result + list(tokens[index:]), stands_for
        begins_word = any(word.startswith(token) and word != token
                          for word in ONE_DASH_WORDS)
        if len(token) < 2 or not begins_word or token in letters:
            result.append(token)
        elif token[:2] in letters:
            result.append(f"{token[:2]}={token[2:]}")
        else:
            stands_for[token + "\0"] = token
            result.append(token + "\0")
    return result, stands_for
