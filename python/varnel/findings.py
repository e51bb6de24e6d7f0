"""varnel.check: what the checker varnel-check finds in a thermo file."""

from dataclasses import dataclass, field

import os

from varnel._varnel import _check, _format_report, default_tolerances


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
    it cannot read it); errors and warnings count those findings. path is
    the file's path as given, which the formatted texts name.
    """

    def __init__(self, form, species, findings, path=""):
        self.form = form
        self.species = species
        self.findings = findings
        self.path = path

    def format(self, kind="text", notes=True):
        """The findings as varnel-check writes them with --format=kind:
        "text" (finding lines and the summary), "json" or "sarif" (a SARIF
        2.1.0 log). notes=False leaves the notes out."""
        return _format_report(self.path, self.form, self.species,
                              self.findings, kind, notes)

    def to_sarif(self):
        """The findings as a SARIF 2.1.0 log, the text varnel-check writes
        with --format=sarif."""
        return self.format("sarif")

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


def _codes(codes):
    if codes is None:
        return []
    if isinstance(codes, str):
        return [code.strip() for code in codes.split(",") if code.strip()]
    return list(codes)


def check(path, form="old",
          cp_tolerance=default_tolerances["cp_tolerance"],
          enthalpy_tolerance=default_tolerances["enthalpy_tolerance"],
          entropy_tolerance=default_tolerances["entropy_tolerance"],
          select=None, ignore=None, format=None):
    """Checks the thermo file at path as varnel-check does and returns a
    CheckReport of Finding objects.

    form is "old" or "new". The tolerances are those of the checks where
    two ranges meet: relative differences of Cp/R, H/RT and S/R, each a
    finite number of 0 or more (ValueError otherwise, in varnel-check's
    words). select and ignore choose findings by code as --select and
    --ignore do (a list of codes, or one text of codes separated by commas):
    only those of the codes in select, none of those in ignore. With format
    "text", "json" or "sarif" the result is the text varnel-check writes in
    that format instead of a CheckReport. Raises ReadError naming the path
    when the file cannot be opened or read, TypeError when path is no str,
    bytes or os.PathLike, ValueError for an unknown form, format or code.
    """
    if format not in (None, "text", "json", "sarif"):
        raise ValueError(
            f"format must be 'text', 'json' or 'sarif', not {format!r}")
    found = _check(path, form, cp_tolerance, enthalpy_tolerance,
                   entropy_tolerance, _codes(select), _codes(ignore))
    report = CheckReport(found["form"], found["species"],
                         [Finding(**f) for f in found["findings"]],
                         os.fspath(path))
    return report if format is None else report.format(format)
