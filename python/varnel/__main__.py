"""python3 -m varnel: tables, plots and comparisons of thermo files."""

import sys

from varnel.cli import main

if __name__ == "__main__":
    sys.exit(main())
