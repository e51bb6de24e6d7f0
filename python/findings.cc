#include "python/findings.h"

#include <pybind11/stl/filesystem.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "check/checker.h"
#include "check/tolerances.h"
#include "python/file_text.h"
#include "python/path_argument.h"
#include "python/read_error.h"

namespace py = pybind11;

namespace varnel::python {
namespace {

py::dict findingDict(const Finding& finding) {
  py::dict values;
  for (const auto& [name, value] : finding.values) {
    values[fileText(name)] = value;
  }
  py::dict texts;
  for (const auto& [name, value] : finding.texts) {
    texts[fileText(name)] = fileText(value);
  }
  py::list ranges;
  for (const auto& [low, high] : finding.ranges) {
    ranges.append(py::make_tuple(low, high));
  }
  py::dict result;
  result["line"] = finding.line;
  result["column"] = finding.column;
  result["severity"] = severityName(finding.severity());
  result["code"] = fileText(finding.name());
  result["species"] = fileText(finding.species);
  result["message"] = fileText(finding.message);
  result["values"] = values;
  result["texts"] = texts;
  result["ranges"] = ranges;
  return result;
}

}  // namespace

void bindCheck(py::module_& module) {
  module.def(
      "_check",
      [](const py::object& path, const std::string& form, double cpTolerance,
         double enthalpyTolerance, double entropyTolerance) {
        CheckOptions options;
        if (form == "new") {
          options.form = FileForm::newForm;
        } else if (form != "old") {
          throw py::value_error(std::string(
              py::str("form must be 'old' or 'new', not {!r}").format(form)));
        }
        options.cpTolerance = cpTolerance;
        options.enthalpyTolerance = enthalpyTolerance;
        options.entropyTolerance = entropyTolerance;
        if (!tolerancesValid(options)) {
          throw py::value_error(std::string(toleranceRefusal));
        }
        const std::string pathBytes = pathArgument(path).string();

        CheckReport report;
        UncheckedFile unchecked;
        int status = -1;
        {
          py::gil_scoped_release unlocked;
          status = checkFile(pathBytes, options, report, unchecked);
        }
        if (status != 0) {
          // The same error varnel.load raises for the file.
          raiseReadError(unchecked.status, unchecked.systemError, options.form,
                         py::module_::import("os").attr("fspath")(path));
          throw std::bad_alloc();  // a status ok with -1 cannot happen
        }
        py::list findings;
        for (const Finding& finding : report.findings) {
          findings.append(findingDict(finding));
        }
        py::dict result;
        result["form"] = report.form;
        result["species"] = report.speciesCount;
        result["findings"] = findings;
        return result;
      },
      py::arg("path"), py::arg("form") = "old",
      py::arg("cp_tolerance") = CheckOptions{}.cpTolerance,
      py::arg("enthalpy_tolerance") = CheckOptions{}.enthalpyTolerance,
      py::arg("entropy_tolerance") = CheckOptions{}.entropyTolerance);
}

}  // namespace varnel::python
