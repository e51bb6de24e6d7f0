"""The exceptions of the varnel package."""


class ReadError(OSError):
    """A thermo file could not be read.

    Either it could not be opened (errno, strerror and filename as for any
    OSError), or its content is not a file of the form asked for (errno
    None, strerror saying why, filename the path).
    """

    def __str__(self):
        if self.errno is None and self.filename is not None:
            return f"{self.strerror}: {self.filename!r}"
        return super().__str__()


class ReportError(ValueError):
    """The list report stopped at a species that no fit range covers at
    298.15 K, where Varnel stops with 'calculation error.'.

    species names that species; text holds the report up to it, which is
    what Varnel's .lst file then holds.
    """

    def __init__(self, message, species, text):
        super().__init__(message)
        self.species = species
        self.text = text


class MissingReferenceError(ValueError):
    """No reference species of an element covers the temperature, so a
    species has no formation properties there.

    element is the element's symbol, species the species' name, T the
    temperature in K.
    """

    def __init__(self, message, element, species, T):
        super().__init__(message)
        self.element = element
        self.species = species
        self.T = T
