/*
 * Gives Python the fit ranges and further fields of a species, and compiled sets of species that
 * evaluate Cp, H and S at one temperature or an array of them. Database.select resolves the names,
 * compiles the set and stores the names shown beside it. The evaluation methods of a set share
 * evaluateSet, which reads T, makes three arrays and fills them row by row without the interpreter
 * lock.
 */
#include "python/species_set.h"

#include <pybind11/numpy.h>

#include <cstddef>
#include <new>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "python/file_text.h"
#include "python/temperature_argument.h"
#include "varnel/varnel.h"

namespace py = pybind11;

namespace varnel::python {
namespace {

// A SpeciesSet with the names it was selected by, as Python shows them.
struct NamedSpeciesSet {
  SpeciesSet set;
  // A tuple, so Python code cannot reorder or resize the names that label the values.
  py::tuple names;
};

// The values of one coefficient array of a fit: its first termCount.
py::array_t<double> termArray(const std::array<double, FitRange::maxTerms>& values,
                              std::int32_t termCount) {
  // The array owns a copy, so writing to it from Python leaves the fit unchanged. A fit with
  // termCount 3 gives length 3, whatever the slots after it hold. termCount must lie between 0 and
  // FitRange::maxTerms, since copy_n checks no bounds.
  py::array_t<double> array(termCount);
  std::copy_n(values.begin(), termCount, array.mutable_data());
  return array;
}

// Binds no constructor, so Python code gets a FitRange from Species.fit instead of building one.
void bindFitRange(py::module_& module) {
  py::class_<FitRange>(
      module, "FitRange",
      "One temperature range of a fit, as the file gives it. Within\n"
      "low <= T <= high, with terms a_i T^e_i:\n"
      "  Cp/R = sum a_i T^e_i\n"
      "  H/RT = sum a_i T^e_i / (e_i + 1) + b1 / T   (a_i ln T / T for e_i = -1)\n"
      "  S/R  = sum a_i T^e_i / e_i + b2              (a_i ln T for e_i = 0)")
      .def_readonly("low", &FitRange::low, "Lower bound, K, inclusive.")
      .def_readonly("high", &FitRange::high, "Upper bound, K, inclusive.")
      .def_readonly("term_count", &FitRange::termCount,
                    "The number of terms, 0 to 8.")
      .def_property_readonly(
          "exponents",
          [](const FitRange& fit) {
            return termArray(fit.exponents, fit.termCount);
          },
          "The exponents e_i, a numpy array of term_count values.")
      .def_property_readonly(
          "coefficients",
          [](const FitRange& fit) {
            return termArray(fit.coefficients, fit.termCount);
          },
          "The coefficients a_i, a numpy array of term_count values.")
      .def_readonly("b1", &FitRange::b1,
                    "The enthalpy constant: adds b1 / T to H/RT.")
      .def_readonly("b2", &FitRange::b2,
                    "The entropy constant: adds b2 to S/R.")
      .def_readonly("h298_minus_h0", &FitRange::h298MinusH0,
                    "H(298.15 K) - H(0) in J/mol, as the reader gives it;\n"
                    "not used by the evaluation.")
      .def("__repr__", [](const FitRange& fit) {
        return py::str("<varnel.FitRange {} K to {} K, {} terms>")
            .format(fit.low, fit.high, fit.termCount);
      });
}

void bindSpeciesFields(py::module_& module) {
  // Wraps the class object the module already has, so the definitions below extend that Species
  // instead of registering a second type.
  py::class_<Species>(module.attr("Species"))
      .def(
          "fit",
          [](const Species& species, std::size_t index) {
            // index is unsigned, so pybind11 refuses a negative one with TypeError before this
            // runs, and -1 does not mean the last range. With two ranges, 0 and 1 pass and 2
            // raises.
            if (index >= species.rangeCount()) {
              throw py::index_error("no fit range " + std::to_string(index));
            }
            return species.fit(index);
          },
          py::arg("index"),
          "The FitRange of range index, in the order of ranges; IndexError\n"
          "past the last.")
      .def_property_readonly("phase", &Species::phase,
                             "The phase code: old form 1 for a liquid, 2 for "
                             "a solid, 0 otherwise; new form the file's "
                             "phase field.")
      .def_property_readonly(
          "remark",
          [](const Species& species) { return fileText(species.remark()); },
          "The old form's date field, the new form's comment.")
      .def_property_readonly(
          "reference_code",
          [](const Species& species) {
            return fileText(species.referenceCode());
          },
          "The new form's reference code; '' for the old form.")
      .def_property_readonly("molecular_weight", &Species::molecularWeight,
                             "The new form's molecular weight in g/mol; 0.0 "
                             "for the old form.");
}

// The outputs of an evaluation: three arrays of T's shape followed by the
// number of species.
struct Outputs {
  py::array_t<double> cp, h, s;
};

// Evaluates set at every temperature into rows of outputs, in SI units or
// dimensionless, with the interpreter lock released.
Outputs evaluateSet(const NamedSpeciesSet& named, py::handle temperature,
                    bool si) {
  // Lives until the function returns, which keeps the memory behind kelvin valid during the loop.
  const TemperatureArgument argument = temperatureArgument(temperature);
  std::vector<py::ssize_t> shape;
  // A single number is handled as a run of one temperature: kelvin points into argument, count
  // stays 1 and shape starts empty, so five species give arrays of shape (5).
  const double* kelvin = argument.kelvin ? &*argument.kelvin : nullptr;
  std::size_t count = 1;
  if (argument.array) {
    const TemperatureArray& array = *argument.array;
    // For T of shape (2, 3) and four species, shape ends as (2, 3, 4) and count is 6. The C order
    // of TemperatureArray lets kelvin[j] step through all axes as one flat run.
    shape.assign(array.shape(), array.shape() + array.ndim());
    kelvin = array.data();
    count = static_cast<std::size_t>(array.size());
  }
  const std::size_t n = named.set.size();
  shape.push_back(static_cast<py::ssize_t>(n));
  Outputs out{py::array_t<double>(shape), py::array_t<double>(shape),
              py::array_t<double>(shape)};
  // The pointers are taken while the lock is still held, because the loop below may not touch the
  // array objects themselves.
  double* cp = out.cp.mutable_data();
  double* h = out.h.mutable_data();
  double* s = out.s.mutable_data();
  {
    // Until this block ends no Python object may be used or created; the loop works on raw
    // pointers, spans and the C++ set.
    py::gil_scoped_release unlocked;
    for (std::size_t j = 0; j < count; ++j) {
      const double t = kelvin[j];
      // Row j holds elements j * n to j * n + n - 1, the last axis of the C-ordered outputs: with
      // four species, row 2 starts at element 8.
      const std::span<double> cpRow(cp + j * n, n);
      const std::span<double> hRow(h + j * n, n);
      const std::span<double> sRow(s + j * n, n);
      named.set.evaluate(t, cpRow, hRow, sRow);
      // evaluate leaves Cp/R, H/RT and S/R in the rows, which is what the dimensionless methods
      // return.
      if (!si) continue;
      for (std::size_t k = 0; k < n; ++k) {
        cpRow[k] = cpRow[k] * gasConstant;
        // H/RT needs the temperature as a factor too: a value of 2 at 300 K becomes 600 times
        // gasConstant. A NaN stays NaN through the scaling.
        hRow[k] = hRow[k] * gasConstant * t;
        sRow[k] = sRow[k] * gasConstant;
      }
    }
  }
  return out;
}

void bindSet(py::module_& module) {
  py::class_<NamedSpeciesSet>(
      module, "SpeciesSet",
      "A fixed list of species of one database compiled for evaluation,\n"
      "made by Database.select. It holds its own copy of the fits.\n"
      "Evaluation gives arrays of T's shape followed by the number of\n"
      "species, NaN where no range of a species covers T (a float T gives\n"
      "arrays of one value per species).")
      .def("__len__",
           [](const NamedSpeciesSet& named) { return named.set.size(); })
      .def_readonly("names", &NamedSpeciesSet::names,
                    "The names of the species, in the order of the values.")
      .def(
          "evaluate",
          [](const NamedSpeciesSet& named, py::handle t) {
            Outputs out = evaluateSet(named, t, true);
            return py::make_tuple(out.cp, out.h, out.s);
          },
          py::arg("T"),
          "(cp, h, s) at T (K): Cp and S in J/(mol K), H in J/mol on the\n"
          "basis of the fit's enthalpy constant.")
      .def(
          "cp_over_r",
          [](const NamedSpeciesSet& named, py::handle t) {
            // All three properties are computed and two of the arrays dropped, so a caller that
            // needs more than one does less work with evaluate.
            return evaluateSet(named, t, false).cp;
          },
          py::arg("T"), "Cp/R at T (K).")
      .def(
          "h_over_rt",
          [](const NamedSpeciesSet& named, py::handle t) {
            return evaluateSet(named, t, false).h;
          },
          py::arg("T"), "H/RT at T (K).")
      .def(
          "s_over_r",
          [](const NamedSpeciesSet& named, py::handle t) {
            return evaluateSet(named, t, false).s;
          },
          py::arg("T"), "S/R at T (K).")
      .def("__repr__", [](const NamedSpeciesSet& named) {
        return py::str("<varnel.SpeciesSet of {} species>")
            .format(named.set.size());
      });

  py::class_<Database>(module.attr("Database"))
      .def(
          "select",
          [](const py::object& self, const py::object& names) {
            // self arrives as a Python object because the lookup below goes through its
            // __getitem__; the reference is good for as long as the caller holds self.
            const Database& database = self.cast<const Database&>();
            NamedSpeciesSet named;
            Status status;
            if (names.is_none()) {
              py::list all;
              // The names are gathered in the database's iteration order, which has to be the
              // order selectAll compiles in, or the names would label the wrong values.
              for (const Species species : database) {
                all.append(fileText(species.name()));
              }
              named.names = py::tuple(all);
              status = selectAll(database, named.set);
            } else {
              // A str is itself iterable, so 'CO' would otherwise be looked up as 'C' and then
              // 'O'; bytes would yield integers.
              if (PyUnicode_Check(names.ptr()) || PyBytes_Check(names.ptr())) {
                throw py::type_error("names must be a sequence of names");
              }
              // Looked up as db[name] looks them up: KeyError for a missing
              // one.
              std::vector<std::string> bytes;
              py::list shown;
              for (const py::handle name : names) {
                const Species species =
                    self.attr("__getitem__")(name).cast<Species>();
                // bytes keeps the name as the database holds it, for selectSpecies, while shown
                // gets its decoded form. A name given twice is entered twice in both.
                bytes.emplace_back(species.name());
                shown.append(fileText(species.name()));
              }
              // Made once bytes has stopped growing: a reallocation would move the strings and
              // leave earlier views dangling.
              const std::vector<std::string_view> views(bytes.begin(),
                                                        bytes.end());
              named.names = py::tuple(shown);
              status = selectSpecies(database, views, named.set);
            }
            // Missing names have already raised in the lookup, so a failure left at this point is
            // reported as memory running out; pybind11 turns bad_alloc into MemoryError.
            if (!status.ok()) throw std::bad_alloc();
            return named;
          },
          py::arg("names") = py::none(),
          "A SpeciesSet of the species of these names, in this order, or of\n"
          "every species in report order when names is None. KeyError for\n"
          "a missing name.");
}

}  // namespace

void bindSpeciesSet(py::module_& module) {
  // Comes before Species.fit is defined, so that the signature pybind11 writes into that method's
  // docstring shows the Python type and not the C++ name.
  bindFitRange(module);
  bindSpeciesFields(module);
  bindSet(module);
}

}  // namespace varnel::python
