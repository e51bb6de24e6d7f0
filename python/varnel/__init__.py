"""Thermo files of species fits, read exactly as the Varnel tool reads them.

    import varnel
    db = varnel.load("therm.dat")          # old form; form="new" for the other
    sp = db["CH4"]
    sp.cp(1000.0)                          # J/(mol K); a numpy array works too
    db.report()                            # the text of Varnel's .lst file
    varnel.check("therm.dat")              # the checker's findings
    db.write("therm.yaml", form="yaml")    # what was left out, and why

Units are SI: Cp and S in J/(mol K), H and G in J/mol. A Database is only
read once loaded: several threads may use it, or several databases, at once.
"""

from varnel._varnel import Database, LeftOut, Species, load
from varnel.errors import ReadError, ReportError
from varnel.findings import CheckReport, Finding, check

__all__ = ["CheckReport", "Database", "Finding", "LeftOut", "ReadError",
           "ReportError", "Species", "check", "load"]
