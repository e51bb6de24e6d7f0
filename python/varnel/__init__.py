"""Thermo files of species fits, read exactly as the Varnel tool reads them.

    import varnel
    db = varnel.load("therm.dat")          # old form; form="new" for the other
    sp = db["CH4"]
    sp.cp(1000.0)                          # J/(mol K); a numpy array works too
    db.report()                            # the text of Varnel's .lst file
    varnel.check("therm.dat")              # the checker's findings
    db.write("therm.yaml", form="yaml")    # what was left out, and why
    fit = sp.fit(0)                        # fit.exponents, fit.coefficients
    cp, h, s = db.select(["CH4", "O2"]).evaluate(T)  # shape (len(T), 2)

Units are SI: Cp and S in J/(mol K), H and G in J/mol. A Database is only
read once loaded: several threads may use it, or several databases, at once.
"""

from varnel._varnel import (Database, FitRange, LeftOut, Species, SpeciesSet,
                            __version__, load, report_temperatures)
from varnel.errors import MissingReferenceError, ReadError, ReportError
from varnel.findings import CheckReport, Finding, check

__all__ = ["CheckReport", "Database", "Finding", "FitRange", "LeftOut",
           "MissingReferenceError", "ReadError", "ReportError", "Species",
           "SpeciesSet", "__version__", "check", "load", "report_temperatures"]
