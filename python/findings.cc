/*
 * Makes the checker available to Python. _check builds a CheckRequest from its arguments, runs
 * checkFile with the interpreter lock released, and returns the result together with its path or
 * raises an exception that fits the status. Properties of the two bound classes turn the C++
 * fields into Python values, with texts going through fileText so that bytes that are not UTF-8
 * survive. formatted hands the stored result back to the library to get it as text, JSON or SARIF.
 */
#include "python/findings.h"

#include <pybind11/stl.h>

#include <cstddef>
#include <new>
#include <string>
#include <vector>

#include "python/file_text.h"
#include "python/path_argument.h"
#include "python/read_error.h"
#include "varnel/check.h"

namespace py = pybind11;

namespace varnel::python {
namespace {

// A check's result and the path it was made at, as the caller gave it.
struct PythonCheckReport {
  // Filled once by _check and only read by the bindings below, so references into its findings
  // stay valid as long as the report lives.
  CheckResult result;
  py::object path;  // str (os.fspath of the argument)
};

// Builds a new dict at each reading of the property, so changing it in Python does not change the
// finding.
py::dict valuesOf(const CheckFinding& finding) {
  py::dict values;
  for (const auto& [name, value] : finding.values) {
    values[fileText(name)] = value;
  }
  return values;
}

// Names and values both go through fileText, because a plain conversion would raise on bytes that
// are not UTF-8.
py::dict textsOf(const CheckFinding& finding) {
  py::dict texts;
  for (const auto& [name, value] : finding.texts) {
    texts[fileText(name)] = fileText(value);
  }
  return texts;
}

// Keeps the order of the ranges, each as a tuple (low, high).
py::list rangesOf(const CheckFinding& finding) {
  py::list ranges;
  for (const auto& [low, high] : finding.ranges) {
    ranges.append(py::make_tuple(low, high));
  }
  return ranges;
}

// "line[:column]: severity: message [SPECIES]".
py::str findingText(const CheckFinding& finding) {
  const py::str where =
      finding.column != 0
          ? py::str("{}:{}").format(finding.line, finding.column)
          : py::str("{}").format(finding.line);
  // The space before the bracket belongs to this part, so a finding without a species ends right
  // after its message. With species O2 the line ends in " [O2]".
  const py::str named =
      finding.species.empty()
          ? py::str("")
          : py::str(" [{}]").format(fileText(finding.species));
  return py::str("{}: {}: {}{}").format(where, severityName(finding.severity),
                                        fileText(finding.message), named);
}

// Compares every field that Python can see. Numbers must be equal exactly, with no tolerance.
bool sameFinding(const CheckFinding& a, const CheckFinding& b) {
  return a.line == b.line && a.column == b.column &&
         a.severity == b.severity && a.code == b.code &&
         a.species == b.species && a.message == b.message &&
         a.values == b.values && a.texts == b.texts && a.ranges == b.ranges;
}

// Matches the lower-case names exactly. The error text is made by Python's own format, so the
// caller must hold the interpreter lock.
FindingFormat formatNamed(const std::string& kind) {
  if (kind == "text") return FindingFormat::text;
  if (kind == "json") return FindingFormat::json;
  if (kind == "sarif") return FindingFormat::sarif;
  throw py::value_error(std::string(
      py::str("format must be 'text', 'json' or 'sarif', not {!r}")
          .format(kind)));
}

// The report in one of varnel-check's output formats.
std::string formatted(const PythonCheckReport& report, const std::string& kind,
                      bool notes) {
  // The format name and the path are dealt with while the lock is held, since both steps may use
  // Python objects.
  const FindingFormat format = formatNamed(kind);
  const std::string path = report.path.cast<std::string>();
  std::string text;
  Status status;
  {
    // Only C++ objects may be touched in this block; report.path, a Python object, was copied to a
    // std::string above. The lock is taken again at the closing brace, before an exception is
    // raised.
    py::gil_scoped_release unlocked;
    status = formatFindings(report.result, path, format, {notes, 0}, text);
  }
  if (status.code() == StatusCode::invalidArgument) {
    throw py::value_error(status.message());
  }
  // formatFindings has one other failure, lack of memory, and pybind11 turns bad_alloc into
  // MemoryError.
  if (!status.ok()) throw std::bad_alloc();
  return text;
}

// Returns a reference into the report, not a copy. The binding's reference_internal policy keeps
// the report alive while Python holds the finding.
const CheckFinding& findingAt(const PythonCheckReport& report,
                              std::ptrdiff_t index) {
  // The size is made signed so that it can be added to and compared with a negative index.
  const auto size = static_cast<std::ptrdiff_t>(report.result.findings.size());
  // Negative indexes count from the end, as in a Python list. With 5 findings, -1 becomes 4, while
  // -6 becomes -1 and raises IndexError.
  if (index < 0) index += size;
  if (index < 0 || index >= size) throw py::index_error("finding index out of range");
  return report.result.findings[static_cast<std::size_t>(index)];
}

// Findings compare by value, and __hash__ is set to None, so they cannot be dict keys or members
// of a set. That assignment ends the chain of definitions, so new ones go before it.
void bindFinding(py::module_& module) {
  py::class_<CheckFinding>(
      module, "Finding",
      "One thing the checker found.\n\n"
      "line and column count from 1 over the file's physical lines (0 for\n"
      "none); severity is \"error\", \"warning\" or \"note\"; code names the\n"
      "kind (\"no-298-range\", \"repaired-number\", ...); species may be\n"
      "empty. values and texts hold the numbers and texts that prove it,\n"
      "ranges the temperature ranges (low, high) in K it concerns.")
      .def_property_readonly(
          "line", [](const CheckFinding& f) { return f.line; })
      .def_property_readonly(
          "column", [](const CheckFinding& f) { return f.column; })
      .def_property_readonly(
          "severity",
          [](const CheckFinding& f) { return severityName(f.severity); })
      .def_property_readonly(
          "code", [](const CheckFinding& f) { return fileText(f.code); })
      .def_property_readonly(
          "species", [](const CheckFinding& f) { return fileText(f.species); })
      .def_property_readonly(
          "message", [](const CheckFinding& f) { return fileText(f.message); })
      .def_property_readonly("values", &valuesOf)
      .def_property_readonly("texts", &textsOf)
      .def_property_readonly("ranges", &rangesOf)
      .def("__str__", &findingText)
      .def("__repr__",
           [](const CheckFinding& f) {
             return py::str("<varnel.Finding {}>").format(findingText(f));
           })
      .def("__eq__",
           [](const CheckFinding& a, const py::object& b) -> py::object {
             // NotImplemented lets Python try the other operand and then fall back to identity, so
             // comparing a finding with a number gives False instead of an error.
             if (!py::isinstance<CheckFinding>(b)) return py::reinterpret_borrow<py::object>(Py_NotImplemented);
             return py::bool_(sameFinding(a, b.cast<const CheckFinding&>()));
           })
      .attr("__hash__") = py::none();
}

void bindReport(py::module_& module) {
  py::class_<PythonCheckReport>(
      module, "CheckReport",
      "The checker's findings on one file, in line order with notes last.\n\n"
      "Iterating, len() and indexing go over the findings. form is \"old\"\n"
      "or \"new\", species the number of species Varnel loads from the file\n"
      "(0 when it cannot read it); errors and warnings count those\n"
      "findings. path is the file's path as given, which the formatted\n"
      "texts name.")
      .def_property_readonly("form",
                             [](const PythonCheckReport& r) {
                               // Gives back the same words that _check takes as its form argument.
                               return r.result.form == FileForm::newForm
                                          ? "new"
                                          : "old";
                             })
      .def_property_readonly(
          "species",
          [](const PythonCheckReport& r) { return r.result.speciesCount; })
      .def_property_readonly(
          "errors", [](const PythonCheckReport& r) { return r.result.errors(); })
      .def_property_readonly(
          "warnings",
          [](const PythonCheckReport& r) { return r.result.warnings(); })
      .def_property_readonly(
          "path", [](const PythonCheckReport& r) { return r.path; })
      .def_property_readonly(
          "findings",
          [](const PythonCheckReport& r) {
            // Casting the vector copies it: each reading makes a new list of separate Finding
            // objects, which do not depend on the report. Indexing and iteration refer to the
            // report's own findings instead.
            return py::cast(r.result.findings);
          },
          "The findings as a list.")
      .def("format", &formatted, py::arg("kind") = "text",
           py::arg("notes") = true,
           "The findings as varnel-check writes them with --format=kind:\n"
           "\"text\" (finding lines and the summary), \"json\" or \"sarif\"\n"
           "(a SARIF 2.1.0 log). notes=False leaves the notes out.")
      .def(
          "to_sarif",
          [](const PythonCheckReport& r) { return formatted(r, "sarif", true); },
          "The findings as a SARIF 2.1.0 log, the text varnel-check writes\n"
          "with --format=sarif.")
      .def(
          "__iter__",
          [](const PythonCheckReport& r) {
            // The iterator points into the report's vector, so keep_alive ties the report's life
            // to it. Without that, looping over a temporary report would read freed memory.
            return py::make_iterator(r.result.findings.begin(),
                                     r.result.findings.end());
          },
          py::keep_alive<0, 1>())
      .def("__len__",
           [](const PythonCheckReport& r) { return r.result.findings.size(); })
      .def("__getitem__", &findingAt, py::return_value_policy::reference_internal)
      .def("__repr__", [](const PythonCheckReport& r) {
        return py::str("<varnel.CheckReport: {} species, {} errors, {} "
                       "warnings>")
            .format(r.result.speciesCount, r.result.errors(),
                    r.result.warnings());
      });
}

}  // namespace

void bindCheck(py::module_& module) {
  // Finding is registered first so that the signatures pybind11 generates for CheckReport can show
  // its Python name.
  bindFinding(module);
  bindReport(module);
  // The default tolerances are read from a fresh CheckRequest when the module is set up, so a
  // changed default in the struct reaches Python as well.
  module.def(
      "_check",
      [](const py::object& path, const std::string& form, double cpTolerance,
         double enthalpyTolerance, double entropyTolerance,
         const std::vector<std::string>& select,
         const std::vector<std::string>& ignore) {
        CheckRequest request;
        // "old" sets nothing and relies on the form a new CheckRequest starts with.
        if (form == "new") {
          request.form = FileForm::newForm;
        } else if (form != "old") {
          throw py::value_error(std::string(
              py::str("form must be 'old' or 'new', not {!r}").format(form)));
        }
        // Tolerances and codes are not checked here; checkFile refuses bad ones with
        // invalidArgument, which becomes the ValueError below.
        request.cpTolerance = cpTolerance;
        request.enthalpyTolerance = enthalpyTolerance;
        request.entropyTolerance = entropyTolerance;
        request.select = select;
        request.ignore = ignore;
        // Two forms of the path are kept: the bytes that open the file, and the object from
        // os.fspath that the report and a read error show. Both calls need the interpreter, so
        // they come before the lock is released.
        const std::string pathBytes = pathArgument(path).string();
        const py::object shownPath =
            py::module_::import("os").attr("fspath")(path);

        PythonCheckReport report;
        report.path = shownPath;
        Status status;
        {
          // Other Python threads may run during the check. report is still local, so none of them
          // can reach it, and checkFile is given only its C++ part.
          py::gil_scoped_release unlocked;
          status = checkFile(pathBytes, request, report.result);
        }
        if (status.code() == StatusCode::invalidArgument) {
          throw py::value_error(status.message());
        }
        // raiseReadError must not return, or the report of a failed check would be handed back as
        // a result.
        if (!status.ok()) {
          // The same error varnel.load raises for the file.
          raiseReadError(status.code(), status.systemError(), request.form,
                         shownPath);
        }
        return report;
      },
      py::arg("path"), py::arg("form") = "old",
      py::arg("cp_tolerance") = CheckRequest{}.cpTolerance,
      py::arg("enthalpy_tolerance") = CheckRequest{}.enthalpyTolerance,
      py::arg("entropy_tolerance") = CheckRequest{}.entropyTolerance,
      py::arg("select") = std::vector<std::string>{},
      py::arg("ignore") = std::vector<std::string>{});
}

}  // namespace varnel::python
