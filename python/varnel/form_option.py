"""The input-form options of every command: -new as Varnel writes it,
--new, and --form old|new (-old and --old for the old form, the default).
Only one of them may be given."""

FORMS = ("old", "new")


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
