"""Prints what Python's YAML reader makes of a file varnel-convert wrote.

One line per species, fields separated by tabs: the name, the composition
as SYMBOL:COUNT pairs, the model, the temperature ranges and the data rows
(each number as repr gives it: the shortest text of the same double). A
value of a wrong type is printed as an error line instead.
"""
import sys

import yaml


def numbers(values):
    for value in values:
        if not isinstance(value, float):
            raise TypeError("not a float: %r" % (value,))
    return " ".join(repr(value) for value in values)


with open(sys.argv[1], encoding="utf-8") as file:
    document = yaml.safe_load(file)
for species in document["species"]:
    try:
        name = species["name"]
        if not isinstance(name, str):
            raise TypeError("name not a string: %r" % (name,))
        composition = " ".join(
            "%s:%d" % (symbol, count)
            for symbol, count in species["composition"].items())
        thermo = species["thermo"]
        rows = [numbers(row) for row in thermo["data"]]
        print("\t".join([name, composition, thermo["model"],
                         numbers(thermo["temperature-ranges"])] + rows))
    except (TypeError, KeyError) as error:
        print("error\t%s" % error)
