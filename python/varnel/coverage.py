"""Which species a temperature span leaves without any fit range."""


def reaches(species, start=None, stop=None):
    """Whether some range of species meets [start, stop] (K; None for no
    bound on that side)."""
    return any((stop is None or low <= stop) and (start is None or high >= start)
               for low, high in species.ranges)


def span_text(start=None, stop=None):
    """The span in words: "300 to 900 K", "from 300 K", "up to 900 K"."""
    if start is not None and stop is not None:
        return f"{start:g} to {stop:g} K"
    if start is not None:
        return f"from {start:g} K"
    return f"up to {stop:g} K"


def ranges_text(species):
    """The ranges of species in words: "CH4 (200-1000, 1000-3500 K)"."""
    ranges = ", ".join(f"{low:g}-{high:g}" for low, high in species.ranges)
    return f"{species.name} ({ranges} K)"


def outside(species, start=None, stop=None):
    """A sentence on the species no range of which meets the span, or ""
    when every one has some range in it."""
    missed = [sp for sp in species if not reaches(sp, start, stop)]
    if not missed:
        return ""
    listed = "; ".join(ranges_text(sp) for sp in missed)
    return f"no fit range covers {span_text(start, stop)} for {listed}"
