// The extension module varnel._varnel: the public library's Database and
// Species as Python objects. Python's side of the package (python/varnel)
// re-exports these names and adds the command line.
//
// A loaded Database is only ever read, so the interpreter lock is released
// while a file loads and while an array of temperatures is evaluated: other
// threads run meanwhile, on this database or on others. The module keeps no
// state of its own; its exceptions are varnel.errors'.

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl/filesystem.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "python/file_text.h"
#include "python/findings.h"
#include "python/formation.h"
#include "python/numpy_api.h"
#include "python/path_argument.h"
#include "python/raise_error.h"
#include "python/read_error.h"
#include "python/refit.h"
#include "python/report_text.h"
#include "python/species_set.h"
#include "python/temperature_argument.h"
#include "python/writer.h"
#include "varnel/varnel.h"

namespace py = pybind11;

namespace varnel::python {
namespace {

// The species of that name, or nothing.
std::optional<Species> findSpecies(const Database& database, py::handle key) {
  // A key that fileBytes cannot turn into bytes counts as a name that is not there. So the in
  // operator answers False for it and indexing raises KeyError, rather than either raising
  // TypeError.
  const std::optional<std::string> name = fileBytes(key);
  if (!name) return std::nullopt;
  return database.find(*name);
}

// property of species at temperature: a float for a number, raising
// ValueError when no range covers it; an array of the same shape for an
// array or a sequence of numbers, NaN where no range covers.
py::object evaluate(const Species& species, Property property,
                    py::handle temperature) {
  // The form of the argument decides the form of the result: temperatureArgument fills either
  // array or kelvin, and the array branch returns before kelvin is read.
  const TemperatureArgument t = temperatureArgument(temperature);
  if (t.array) {
    py::array_t<double> out = arrayShapedLike(*t.array);
    const double* in = t.array->data();
    double* values = out.mutable_data();
    const auto count = static_cast<std::size_t>(t.array->size());
    Status status;
    {
      // While the lock is released only the species and the raw buffers are used; the array
      // objects stay owned by this function. The status is declared outside the block so that it
      // can be turned into an exception once the lock is held again.
      py::gil_scoped_release unlocked;
      status = evaluateEach(species, property, {in, count}, {values, count});
    }
    if (!status.ok()) throw std::bad_alloc();
    return out;
  }
  Properties properties;
  if (!species.evaluate(*t.kelvin, properties).ok()) {
    // This call has to leave by an exception: if it returned, properties that evaluate did not
    // fill would be handed out as a float.
    raiseNotCovered(species, *t.kelvin);
  }
  return py::float_(propertyValue(properties, property));
}

// No constructor is registered, so Python code gets a Species only from this module's own
// functions. The properties build a new dict or list at each access, so a caller who changes one
// does not change the species.
void bindSpecies(py::module_& module) {
  py::class_<Species>(module, "Species",
                      "One species of a Database. It keeps its database "
                      "alive.")
      .def_property_readonly(
          "name",
          [](const Species& species) { return fileText(species.name()); },
          "The name as the file gives it, the key of the database.")
      .def_property_readonly(
          "elements",
          [](const Species& species) {
            // A Python dict keeps the order of insertion, so the order in which species.element
            // numbers the elements is the order the caller sees.
            py::dict elements;
            for (std::size_t i = 0; i < species.elementCount(); ++i) {
              const ElementCount element = species.element(i);
              elements[py::str(element.symbol)] = element.count;
            }
            return elements;
          },
          "The composition as {symbol: atoms}, in ascending atomic number;\n"
          "only elements the element table knows, with a whole count of at\n"
          "least one.")
      .def_property_readonly(
          "ranges",
          [](const Species& species) {
            py::list ranges;
            for (std::size_t i = 0; i < species.rangeCount(); ++i) {
              // The index order is kept in the list, and it matters: where two ranges share a
              // bound, such as (200, 1000) and (1000, 6000), the value at 1000 comes from the one
              // listed first.
              const TemperatureBounds bounds = species.range(i);
              ranges.append(py::make_tuple(bounds.low, bounds.high));
            }
            return ranges;
          },
          "The fit's temperature ranges as [(low, high), ...] in K, in the\n"
          "file's order. Both bounds are inclusive; a temperature is\n"
          "evaluated in the first range that covers it.")
      .def(
          "covers",
          [](const Species& species, double temperature) {
            return species.covers(temperature);
          },
          py::arg("T"), "Whether some range covers temperature T (K).")
      .def(
          "cp",
          [](const Species& species, py::handle t) {
            // The temperature stays an untyped handle up to evaluate, which tells numbers from
            // arrays; a double parameter here would make pybind11 refuse arrays. The methods for
            // h, s and g do the same and differ only in the property they pass.
            return evaluate(species, Property::cp, t);
          },
          py::arg("T"),
          "Heat capacity in J/(mol K) at T (K). T a number gives a float and\n"
          "raises ValueError where no range covers it; T an array gives an\n"
          "array of its shape, NaN where no range covers.")
      .def(
          "h",
          [](const Species& species, py::handle t) {
            return evaluate(species, Property::h, t);
          },
          py::arg("T"),
          "Enthalpy in J/mol at T (K), on the basis of the fit's enthalpy\n"
          "constant (for most files the heat of formation at 298.15 K plus\n"
          "the sensible enthalpy). T as for cp.")
      .def(
          "s",
          [](const Species& species, py::handle t) {
            return evaluate(species, Property::s, t);
          },
          py::arg("T"), "Entropy in J/(mol K) at T (K). T as for cp.")
      .def(
          "g",
          [](const Species& species, py::handle t) {
            return evaluate(species, Property::g, t);
          },
          py::arg("T"), "G = H - T S in J/mol at T (K). T as for cp.")
      .def("__repr__", [](const Species& species) {
        // The name goes through !r, so it appears quoted and with control characters escaped.
        return py::str("<varnel.Species {!r}>")
            .format(fileText(species.name()));
      });
}

// Lookups share findSpecies, so membership and indexing agree on which keys exist. Like Species,
// the class has no constructor for Python; load makes the objects.
void bindDatabase(py::module_& module) {
  py::class_<Database>(module, "Database",
                       "The species of one thermo file, keyed by name (case-"
                       "sensitive; the first record of a name wins). Made by "
                       "varnel.load; iterates over the names in report order, "
                       "ascending byte order.")
      .def("__len__", &Database::size)
      .def("__contains__",
           [](const Database& database, py::handle key) {
             return findSpecies(database, key).has_value();
           })
      .def(
          "__getitem__",
          [](const Database& database, py::handle key) {
            const std::optional<Species> species = findSpecies(database, key);
            if (!species) {
              // The caller's own key object becomes the argument of the KeyError, as with a dict,
              // whatever its type; throwing py::key_error would carry only a text.
              PyErr_SetObject(PyExc_KeyError, key.ptr());
              throw py::error_already_set();
            }
            // Returns the Species by value, and keep_alive<0, 1> below ties the Database to the
            // returned object. So load(path)['O2'] remains usable although nothing else refers to
            // the database any more.
            return *species;
          },
          py::keep_alive<0, 1>())
      .def("__iter__",
           [](const Database& database) {
             // The names are collected first and the iterator runs over that list. It therefore
             // holds no C++ iterator into the database, and the list lives as long as the iterator
             // does.
             py::list names;
             for (const Species species : database) {
               names.append(fileText(species.name()));
             }
             return py::iter(names);
           })
      .def(
          "report",
          [](const Database& database) {
            std::string text;
            std::string stoppedAt;
            // A result of 0 means the whole report was written. Otherwise stoppedAt tells the two
            // failures apart: empty stands for memory running out, and a name for the species at
            // which the rows end.
            if (reportText(database, text, stoppedAt) == 0)
              return py::str(text);
            if (stoppedAt.empty()) throw std::bad_alloc();
            const py::str name = fileText(stoppedAt);
            // The text written so far goes into the exception as its last argument, so the caller
            // can still use the rows before the species that stopped the report.
            raise("ReportError",
                  py::str("no fit range of {} covers 298.15 K: the report "
                          "stops before it")
                      .format(name),
                  name, py::str(text));
          },
          "The list report, the text of Varnel's .lst file on Linux ('\\n'\n"
          "line ends): three header lines and a row per species. Raises\n"
          "ReportError, holding the rows before it, at the first species\n"
          "that no range covers at 298.15 K.")
      .def("__repr__", [](const Database& database) {
        return py::str("<varnel.Database of {} species>")
            .format(database.size());
      });
}

void bindLoad(py::module_& module) {
  module.def(
      "load",
      [](const py::object& path, const std::string& form) {
        // The form is settled before the path is looked at, so a wrong form is a ValueError even
        // when the path is bad as well. Only the exact texts 'old' and 'new' are accepted.
        FileForm fileForm = FileForm::oldForm;
        if (form == "new") {
          fileForm = FileForm::newForm;
        } else if (form != "old") {
          throw py::value_error(std::string(
              py::str("form must be 'old' or 'new', not {!r}").format(form)));
        }
        const std::filesystem::path fsPath = pathArgument(path);
        // Kept for the error message: the str or bytes that os.fspath gives, not the converted C++
        // path. Both this and fsPath need Python, so they are made before the lock is released.
        const py::object shownPath =
            py::module_::import("os").attr("fspath")(path);

        // Both are declared outside the block below, as they must outlive it: the status is read
        // and the database returned with the lock held again.
        Database database;
        Status status;
        {
          py::gil_scoped_release unlocked;
          status = loadDatabase(fsPath.string(), fileForm, database);
        }
        // Returns only when the load succeeded, so no partly loaded database reaches the caller.
        // It makes Python exceptions, hence its place after the block without the lock.
        raiseReadError(status.code(), status.systemError(), fileForm,
                       shownPath);
        return database;
      },
      py::arg("path"), py::arg("form") = "old",
      "Reads the thermo file at path (str or os.PathLike) into a new\n"
      "Database, by the rules Varnel reads it with. form is 'old' for the\n"
      "7-coefficient form, 'new' for the 9-coefficient form. Raises\n"
      "ReadError naming the path when the file cannot be opened or is not\n"
      "a file of that form, ValueError for another form.");
}

}  // namespace
}  // namespace varnel::python

// Runs once, when the module is first imported. An exception thrown from here, by a binding
// function or by a failed import of numpy, makes that import fail.
PYBIND11_MODULE(_varnel, module) {
  using namespace varnel::python;
  module.doc() = "Thermo files read as the Varnel tool reads them.";
  module.attr("__version__") = VARNEL_VERSION;
  // Facts of the tool's own, for the Python side: the temperatures of the
  // report's values (varnel.diff compares at them) and the checker's
  // default tolerances (varnel.check's defaults).
  module.attr("reference_temperature") = varnel::referenceTemperature;
  // The tuple is created at its full size and its slots are then assigned by index, which has to
  // be finished before the tuple is handed to the module.
  py::tuple reportTemperatures(varnel::listReportTemperatures.size());
  for (std::size_t i = 0; i < varnel::listReportTemperatures.size(); ++i) {
    reportTemperatures[i] = varnel::listReportTemperatures[i];
  }
  module.attr("report_temperatures") = reportTemperatures;
  // A default-constructed request supplies the tolerances, so the Python defaults follow the C++
  // ones without a second copy of the numbers.
  const varnel::CheckRequest checkDefaults;
  module.attr("default_tolerances") =
      py::dict(py::arg("cp_tolerance") = checkDefaults.cpTolerance,
               py::arg("enthalpy_tolerance") = checkDefaults.enthalpyTolerance,
               py::arg("entropy_tolerance") = checkDefaults.entropyTolerance);
  takeNumpyApi();

  // The order matters. bindRefit fetches Species from the module and bindFormation fetches
  // Database, so each class must be bound before them. pybind11 also writes signatures as
  // functions are defined, so Species comes before the Database methods that return it, and
  // Database before load.
  bindSpecies(module);
  bindRefit(module);
  bindDatabase(module);
  bindFormation(module);
  bindLoad(module);

  bindCheck(module);
  bindWriter(module);
  bindSpeciesSet(module);
}
