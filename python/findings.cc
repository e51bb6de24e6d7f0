/*
 * Gives Python two functions that pass findings across the language border in opposite directions.
 * One validates its arguments, checks a thermo file with the interpreter lock released and returns
 * the report as plain dicts and lists. The other rebuilds a report from finding objects and
 * renders it as text, JSON or SARIF, reading no thermo file. Bad arguments surface as ValueError,
 * and a file that cannot be read raises the error loading it would.
 */
#include "python/findings.h"

#include <pybind11/stl.h>
#include <pybind11/stl/filesystem.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "check/checker.h"
#include "check/finding_selection.h"
#include "checker/finding_output.h"
#include "checker/sarif_output.h"
#include "check/tolerances.h"
#include "python/file_text.h"
#include "python/path_argument.h"
#include "python/read_error.h"

namespace py = pybind11;

namespace varnel::python {
namespace {

// Strings that may hold bytes of the file go through fileText, so a species name that is not valid
// UTF-8 still becomes a str instead of raising. Building the dict creates Python objects, so the
// caller must hold the interpreter lock.
py::dict findingDict(const Finding& finding) {
  py::dict values;
  for (const auto& [name, value] : finding.values) {
    // The pairs become dict entries in their order; if a name came twice, the later value would
    // replace the earlier.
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

// The finding a varnel.Finding holds, back in C++ (texts as UTF-8).
Finding findingOf(const py::handle& object) {
  // Reads the attributes that match the keys findingDict writes, except severity. A missing
  // attribute or one of the wrong type, such as a negative line, throws out of the cast or lookup,
  // so no half-filled finding is returned.
  Finding finding;
  finding.line = object.attr("line").cast<std::size_t>();
  finding.column = object.attr("column").cast<std::size_t>();
  // The severity comes with the code, from the catalogue.
  const std::string code = object.attr("code").cast<std::string>();
  const FindingKind* kind = findingKindNamed(code);
  // An unknown code has no catalogue entry to take kind->code from, so it is refused with the same
  // message a bad selection gets.
  if (kind == nullptr) {
    throw py::value_error(unknownCodesMessage({code}));
  }
  finding.code = kind->code;
  finding.species = object.attr("species").cast<std::string>();
  finding.message = object.attr("message").cast<std::string>();
  // A dict iterates in insertion order, so the values keep the order they were given in.
  for (const auto& [name, value] : object.attr("values").cast<py::dict>()) {
    finding.values.emplace_back(name.cast<std::string>(),
                                value.cast<double>());
  }
  for (const auto& [name, text] : object.attr("texts").cast<py::dict>()) {
    finding.texts.emplace_back(name.cast<std::string>(),
                               text.cast<std::string>());
  }
  for (const py::handle range : object.attr("ranges")) {
    finding.ranges.push_back(range.cast<std::pair<double, double>>());
  }
  return finding;
}

// ValueError for codes the checker does not know, listing those it does.
void refuseUnknownCodes(const FindingSelection& selection) {
  // Looks at both the select and the ignore codes, so a misspelt code in either is reported
  // instead of silently matching nothing.
  const std::vector<std::string> unknown = unknownCodes(selection);
  if (!unknown.empty()) throw py::value_error(unknownCodesMessage(unknown));
}

// The report in one of varnel-check's output formats.
std::string formatted(const CheckReport& report, const std::string& path,
                      const std::string& format, bool notes) {
  const OutputOptions output{notes, 0};
  // Format names match exactly: "json" is accepted, "JSON" falls through to the ValueError.
  if (format == "text") return formatFindingLines(report, path, output);
  if (format == "json") return formatFindingJson(report, path, output);
  if (format == "sarif") {
    return formatFindingSarif(report, path, output);
  }
  throw py::value_error(std::string(
      py::str("format must be 'text', 'json' or 'sarif', not {!r}")
          .format(format)));
}

}  // namespace

void bindCheck(py::module_& module) {
  module.def(
      "_check",
      [](const py::object& path, const std::string& form, double cpTolerance,
         double enthalpyTolerance, double entropyTolerance,
         const std::vector<std::string>& select,
         const std::vector<std::string>& ignore) {
        CheckOptions options;
        // "old" passes both tests and leaves options.form at its default; any other word but "new"
        // is refused.
        if (form == "new") {
          options.form = FileForm::newForm;
        } else if (form != "old") {
          throw py::value_error(std::string(
              py::str("form must be 'old' or 'new', not {!r}").format(form)));
        }
        options.cpTolerance = cpTolerance;
        options.enthalpyTolerance = enthalpyTolerance;
        options.entropyTolerance = entropyTolerance;
        // Tolerances and codes are checked before the file is touched, so a bad argument raises
        // ValueError even when the path does not exist.
        if (!tolerancesValid(options)) {
          throw py::value_error(std::string(toleranceRefusal));
        }
        const FindingSelection selection{select, ignore};
        refuseUnknownCodes(selection);
        // Converted while the lock is still held, because the block below may not touch the Python
        // object path.
        const std::string pathBytes = pathArgument(path).string();

        CheckReport report;
        UncheckedFile unchecked;
        int status = -1;
        {
          // Other Python threads can run during the check. The block works on C++ values alone,
          // and its closing brace takes the lock back, also when an exception leaves it.
          py::gil_scoped_release unlocked;
          status = checkFile(pathBytes, options, report, unchecked);
          // Filtering applies to a completed report; after a failure, unchecked holds the reason
          // instead.
          if (status == 0) applySelection(selection, report);
        }
        if (status != 0) {
          // The same error varnel.load raises for the file.
          raiseReadError(unchecked.status, unchecked.systemError, options.form,
                         py::module_::import("os").attr("fspath")(path));
          throw std::bad_alloc();  // a status ok with -1 cannot happen
        }
        // The lock is held again here, as creating the dicts requires.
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
      py::arg("entropy_tolerance") = CheckOptions{}.entropyTolerance,
      py::arg("select") = std::vector<std::string>{},
      py::arg("ignore") = std::vector<std::string>{});

  module.def(
      "_format_report",
      [](const std::string& path, const std::string& form,
         std::size_t species, const py::iterable& findings,
         const std::string& format, bool notes) {
        CheckReport report;
        report.form = form;
        report.speciesCount = species;
        // Accepts any iterable, a generator included, and walks it once. One finding that cannot
        // be converted abandons the whole report.
        for (const py::handle finding : findings) {
          report.findings.push_back(findingOf(finding));
        }
        return formatted(report, path, format, notes);
      },
      py::arg("path"), py::arg("form"), py::arg("species"),
      py::arg("findings"), py::arg("format"), py::arg("notes") = true);
}

}  // namespace varnel::python
