"""Small old-form thermo files written out for tests."""

# Columns of the old form: an 80-column first line, then three lines of
# five 15-column coefficients, each line numbered in column 80.


def record(name, elements, low, high, middle, upper, lower):
    """The four lines of one old-form record: elements as [(symbol,
    count)], upper and lower the seven coefficients of the ranges above and
    below middle."""
    composition = "".join(f"{symbol:<2}{count:>3}" for symbol, count in elements)
    # Columns count bytes: a name that is not ASCII takes more than its
    # characters.
    padding = " " * (18 - len(name.encode("utf-8", "surrogateescape")))
    first = (f"{name}{padding}{'TEST':<6}{composition:<20}G"
             f"{low:10.3f}{high:10.3f}{middle:8.2f}      1")
    values = [f"{c:15.8E}" for c in list(upper) + list(lower)]
    return "\n".join([
        first,
        "".join(values[0:5]) + "    2",
        "".join(values[5:10]) + "    3",
        "".join(values[10:14]) + " " * 15 + "    4",
    ]) + "\n"


def constant_cp(cp_over_r, b1=0.0, b2=0.0):
    """Seven coefficients of a fit with Cp/R = cp_over_r, H/RT = cp_over_r
    + b1/T, S/R = cp_over_r ln T + b2."""
    return [cp_over_r, 0.0, 0.0, 0.0, 0.0, b1, b2]


def old_form(*records):
    """A whole old-form file of the given records."""
    return "THERMO\n   300.000  1000.000  5000.000\n" + "".join(records) + "END\n"
