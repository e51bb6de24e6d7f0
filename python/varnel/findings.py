"""varnel.check: what the checker varnel-check finds in a thermo file."""

from dataclasses import dataclass, field

from varnel._varnel import _check


@dataclass(frozen=True)
class Finding:
    """One thing the checker found.

    line and column count from 1 over the file's physical lines (0 for
    none); severity is "error", "warning" or "note"; code names the kind
    ("no-298-range", "repaired-number", ...); species may be empty. values
    and texts hold the numbers and texts that prove it, ranges the
    temperature ranges (low, high) in K it concerns.
    """

    line: int
    column: int
    severity: str
    code: str
    species: str
    message: str
    values: dict = field(default_factory=dict)
    texts: dict = field(default_factory=dict)
    ranges: list = field(default_factory=list)

    def __str__(self):
        where = f"{self.line}:{self.column}" if self.column else f"{self.line}"
        named = f" [{self.species}]" if self.species else ""
        return f"{where}: {self.severity}: {self.message}{named}"


class CheckReport:
    """The checker's findings on one file, in line order with notes last.

    Iterating, len() and indexing go over the findings. form is "old" or
    "new", species the number of species Varnel loads from the file (0 when
    it cannot read it); errors and warnings count those findings.
    """

    def __init__(self, form, species, findings):
        self.form = form
        self.species = species
        self.findings = findings

    @property
    def errors(self):
        return sum(1 for f in self.findings if f.severity == "error")

    @property
    def warnings(self):
        return sum(1 for f in self.findings if f.severity == "warning")

    def __iter__(self):
        return iter(self.findings)

    def __len__(self):
        return len(self.findings)

    def __getitem__(self, index):
        return self.findings[index]

    def __repr__(self):
        return (f"<varnel.CheckReport: {self.species} species, "
                f"{self.errors} errors, {self.warnings} warnings>")


def check(path, form="old", cp_tolerance=0.01, enthalpy_tolerance=0.001,
          entropy_tolerance=0.001):
    """Checks the thermo file at path as varnel-check does and returns a
    CheckReport of Finding objects.

    form is "old" or "new". The tolerances are those of the checks where
    two ranges meet: relative differences of Cp/R, H/RT and S/R, each a
    finite number of 0 or more (ValueError otherwise, in varnel-check's
    words). Raises ReadError naming the path when the file cannot be opened
    or read, TypeError when path is no str, bytes or os.PathLike.
    """
    report = _check(path, form, cp_tolerance, enthalpy_tolerance,
                    entropy_tolerance)
    return CheckReport(report["form"], report["species"],
                       [Finding(**f) for f in report["findings"]])
