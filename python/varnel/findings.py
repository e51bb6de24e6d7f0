"""varnel.check: what the checker varnel-check finds in a thermo file."""

from varnel._varnel import CheckReport, Finding, _check, default_tolerances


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
    report = _check(path, form, cp_tolerance, enthalpy_tolerance,
                    entropy_tolerance, _codes(select), _codes(ignore))
    return report if format is None else report.format(format)
