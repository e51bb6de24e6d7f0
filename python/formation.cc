/*
 * Adds formation properties to the bound Database class as two Python methods that share one
 * preparation step. That step looks the species up through the Database object itself, turns the
 * caller's references into a ReferenceChoice and lets the library pick the reference species of
 * each element. The property method then evaluates the species against that choice, at one
 * temperature or over an array with the interpreter lock released, while the other method only
 * lists the choice. Nothing is kept between calls, so the references are chosen afresh each time.
 */
#include "python/formation.h"

#include <pybind11/numpy.h>

#include <cstddef>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "python/file_text.h"
#include "python/raise_error.h"
#include "python/temperature_argument.h"
#include "varnel/formation.h"

namespace py = pybind11;

namespace varnel::python {
namespace {

constexpr const char* referencesExpected =
    "references must map element symbols to a species name or a list of "
    "names";

// An empty result of fileBytes becomes the same TypeError that choiceOf raises, so a bad key, a
// bad name and a bad container all read alike to the caller.
std::string textBytes(py::handle text) {
  const std::optional<std::string> bytes = fileBytes(text);
  if (!bytes) throw py::type_error(referencesExpected);
  return *bytes;
}

// references as the caller gives it: None, or {symbol: name or [names]}.
ReferenceChoice choiceOf(py::handle references) {
  ReferenceChoice choice;
  if (references.is_none()) return choice;
  // Any object with an items attribute will do, not only a dict; a plain list of names ends here.
  if (!py::hasattr(references, "items")) {
    throw py::type_error(referencesExpected);
  }
  for (const py::handle item : references.attr("items")()) {
    const py::tuple pair = py::reinterpret_borrow<py::tuple>(item);
    // The entry is made before the value is looked at, so {'C': []} still records C, with no
    // names, which differs from leaving C out.
    std::vector<std::string>& names = choice.names[textBytes(pair[0])];
    const py::handle value = pair[1];
    // A str is itself iterable, so it must be tested first: 'O2' would otherwise be read as the
    // two names 'O' and '2'. bytes is iterable too, but yields integers, so it is turned away
    // below.
    if (PyUnicode_Check(value.ptr())) {
      names.push_back(textBytes(value));
    } else if (py::isinstance<py::iterable>(value) &&
               !PyBytes_Check(value.ptr())) {
      for (const py::handle name : value) names.push_back(textBytes(name));
    } else {
      throw py::type_error(referencesExpected);
    }
  }
  return choice;
}

// The reference species of each element of the species called name, or a
// KeyError for a missing species and a ValueError for a choice that cannot
// be used.
std::vector<ElementReference> referencesOf(const py::object& self,
                                           py::handle name,
                                           py::handle references,
                                           std::optional<Species>& species) {
  // Going through the Python method gives a missing name the KeyError of database[name], and
  // stores the species for the caller to use after this function returns.
  species = self.attr("__getitem__")(name).cast<Species>();
  const ReferenceChoice choice = choiceOf(references);
  std::vector<ElementReference> chosen;
  const Status status =
      chooseReferences(self.cast<const Database&>(), *species, choice, chosen);
  if (status.code() == StatusCode::outOfMemory) throw std::bad_alloc();
  if (!status.ok()) {
    PyErr_SetObject(PyExc_ValueError, fileText(status.message()).ptr());
    throw py::error_already_set();
  }
  return chosen;
}

// The three properties at count temperatures, NaN where they are absent.
// Touches no Python object.
void formationEach(const Species& species,
                   const std::vector<ElementReference>& references,
                   const double* temperatures, double* dfH, double* dfG,
                   double* logKf, std::size_t count) {
  constexpr double absent = std::numeric_limits<double>::quiet_NaN();
  for (std::size_t i = 0; i < count; ++i) {
    // A fresh result for each temperature keeps values from leaking into the next one. Any failure
    // gives NaN in all three outputs at that index, and the loop goes on.
    FormationProperties out;
    const bool found =
        formationProperties(species, references, temperatures[i], out).ok();
    dfH[i] = found ? out.dfH : absent;
    dfG[i] = found ? out.dfG : absent;
    logKf[i] = found ? out.logKf : absent;
  }
}

py::dict formation(const py::object& self, py::handle name,
                   py::handle temperature, py::handle references) {
  std::optional<Species> species;
  // Runs before the temperature is converted, so a missing species or unusable references are
  // reported ahead of a bad T.
  const std::vector<ElementReference> chosen =
      referencesOf(self, name, references, species);
  const TemperatureArgument t = temperatureArgument(temperature);
  py::dict result;
  if (t.array) {
    py::array_t<double> dfH = arrayShapedLike(*t.array);
    py::array_t<double> dfG = arrayShapedLike(*t.array);
    py::array_t<double> logKf = arrayShapedLike(*t.array);
    const double* in = t.array->data();
    double* h = dfH.mutable_data();
    double* g = dfG.mutable_data();
    double* k = logKf.mutable_data();
    const auto count = static_cast<std::size_t>(t.array->size());
    {
      // The raw pointers and the count were taken while the lock was held, so only plain memory is
      // used in this block. It ends before the dict is filled, which needs the lock again.
      py::gil_scoped_release unlocked;
      formationEach(*species, chosen, in, h, g, k, count);
    }
    result["dfH"] = dfH;
    result["dfG"] = dfG;
    result["logKf"] = logKf;
    return result;
  }

  const double kelvin = *t.kelvin;
  FormationProperties out;
  if (!formationProperties(*species, chosen, kelvin, out).ok()) {
    const py::str shownName = fileText(species->name());
    // Tested before the missing element, so a T outside the species' own ranges is reported as
    // that even when a reference species fails there too.
    if (!species->covers(kelvin)) raiseNotCovered(*species, kelvin);
    if (out.missingElement.empty()) {
      throw py::value_error(std::string(
          py::str("{} has no element of the element table: it has no "
                  "formation properties")
              .format(shownName)));
    }
    const py::str element(out.missingElement);
    raise("MissingReferenceError",
          py::str("no reference species of {} covers T = {} K, so {} has "
                  "no formation properties there")
              .format(element, py::float_(kelvin), shownName),
          element, shownName, kelvin);
  }
  result["dfH"] = py::float_(out.dfH);
  result["dfG"] = py::float_(out.dfG);
  result["logKf"] = py::float_(out.logKf);
  return result;
}

py::dict formationReferences(const py::object& self, py::handle name,
                             py::handle references) {
  std::optional<Species> species;
  py::dict result;
  // The loop keeps the returned vector alive until it ends. An element without reference species
  // still gets its key, with an empty list.
  for (const ElementReference& reference :
       referencesOf(self, name, references, species)) {
    py::list names;
    for (const Species& s : reference.species) names.append(fileText(s.name()));
    result[py::str(reference.symbol)] = names;
  }
  return result;
}

}  // namespace

// Database must already be an attribute of module. The functions are set on the finished class,
// and is_method makes them bind self; they take self as a Python object because referencesOf calls
// its __getitem__.
void bindFormation(py::module_& module) {
  const py::object database = module.attr("Database");
  database.attr("formation") = py::cpp_function(
      formation, py::name("formation"), py::is_method(database),
      py::arg("name"), py::arg("T"), py::arg("references") = py::none(),
      "Formation properties of the species called name at T (K) from the\n"
      "elements in their reference states: a dict of 'dfH' and 'dfG' in\n"
      "J/mol and 'logKf', the decimal logarithm of the equilibrium\n"
      "constant of formation. T a number gives floats; T an array gives\n"
      "arrays of its shape, NaN where the species or a reference species\n"
      "has no range at that T.\n"
      "\n"
      "references maps an element symbol to the name of its reference\n"
      "species or a list of names, one per phase; other elements take\n"
      "their built-in reference species or those the file marks\n"
      "'Ref-Elm'. Raises KeyError for a missing species, ValueError\n"
      "for references that cannot be used; for a number T, ValueError\n"
      "where the species has no range, and MissingReferenceError,\n"
      "naming the element, where no reference species of an element\n"
      "covers T.");
  database.attr("formation_references") = py::cpp_function(
      formationReferences, py::name("formation_references"),
      py::is_method(database), py::arg("name"),
      py::arg("references") = py::none(),
      "The reference species formation() uses for the species called\n"
      "name: {symbol: [names]} for each of its elements in ascending\n"
      "atomic number, the names in the order they are tried (ascending\n"
      "lowest bound), an empty list where there is none. references and\n"
      "the errors as for formation().");
}

}  // namespace varnel::python
