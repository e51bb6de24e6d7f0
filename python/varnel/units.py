"""The units the command line writes in."""

from dataclasses import dataclass

# The thermochemical calorie, in J.
JOULES_PER_CALORIE = 4.184


@dataclass(frozen=True)
class Units:
    """Cp and S in entropy_label, H and G in energy_label (a kilo unit).

    per_joule converts joules into the unit's energy unit (J or cal).
    """

    name: str
    per_joule: float
    entropy_label: str
    energy_label: str

    def entropy(self, joules_per_mol_kelvin):
        """Cp or S from J/(mol K) into entropy_label; arrays too."""
        return joules_per_mol_kelvin * self.per_joule

    def energy(self, joules_per_mol):
        """H or G from J/mol into energy_label; arrays too."""
        return joules_per_mol * self.per_joule / 1000.0


SI = Units("SI", 1.0, "J/(mol K)", "kJ/mol")
KCAL = Units("kcal", 1.0 / JOULES_PER_CALORIE, "cal/(mol K)", "kcal/mol")

# The choices of --units.
BY_NAME = {units.name: units for units in (SI, KCAL)}
