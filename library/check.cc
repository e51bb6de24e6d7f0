/*
 * Connects the public checking calls to the internal checker. A request is first turned into
 * internal options and refused if they cannot be used, before any input is read. The check then
 * fills a report, which publish narrows to the chosen codes and moves into the caller's result.
 * formatFindings goes the other way: it rebuilds a report from public findings so that the
 * internal formatters can print it. Running out of memory inside the calls comes back as a Status.
 */
#include "varnel/check.h"

#include <new>
#include <string>

#include "check/checker.h"
#include "check/common_temperature.h"
#include "check/finding_selection.h"
#include "check/tolerances.h"
#include "checker/finding_output.h"
#include "checker/sarif_output.h"

namespace varnel {

namespace {

// The internal options of request, or invalidArgument.
Status checkOptionsOf(const CheckRequest& request, CheckOptions& options) {
  options.form = request.form;
  options.cpTolerance = request.cpTolerance;
  options.enthalpyTolerance = request.enthalpyTolerance;
  options.entropyTolerance = request.entropyTolerance;
  options.commonTemperature = request.commonTemperature;
  // Tolerances are judged first, so a request with several faults hears of this one alone.
  if (!tolerancesValid(options)) {
    return {StatusCode::invalidArgument, toleranceRefusal};
  }
  // An empty text means the temperature can be used with this form; any other text becomes the
  // status message as it stands.
  const std::string unusable =
      commonTemperatureProblem(request.commonTemperature, request.form);
  if (!unusable.empty()) return {StatusCode::invalidArgument, unusable};
  // Codes of both lists are looked up together, and a single unknown one refuses the whole
  // request.
  const std::vector<std::string> unknown =
      unknownCodes({request.select, request.ignore});
  if (!unknown.empty()) {
    return {StatusCode::invalidArgument, unknownCodesMessage(unknown)};
  }
  return {};
}

// Leaves finding hollow: its texts and lists are moved out, so severity() and name() are asked for
// before the first move.
CheckFinding publicFinding(Finding&& finding) {
  CheckFinding shown;
  shown.line = finding.line;
  shown.column = finding.column;
  shown.severity = finding.severity();
  shown.code = finding.name();
  shown.species = std::move(finding.species);
  shown.message = std::move(finding.message);
  shown.values = std::move(finding.values);
  shown.texts = std::move(finding.texts);
  shown.ranges = std::move(finding.ranges);
  return shown;
}

// The selection of request applied to report, handed over to result.
void publish(const CheckRequest& request, CheckReport& report,
             CheckResult& result) {
  // The selection has to come first, because the loop below hands over whatever is left in report.
  applySelection({request.select, request.ignore}, report);
  result.speciesCount = report.speciesCount;
  result.findings.reserve(report.findings.size());
  for (Finding& finding : report.findings) {
    result.findings.push_back(publicFinding(std::move(finding)));
  }
}

// The threads of request: the calling thread alone for 0 or 1. The library
// reads the file rather than map it (text/run_options.h).
RunOptions runOf(const CheckRequest& request) {
  RunOptions run;
  run.jobs = request.jobs == 0 ? 1 : request.jobs;
  return run;
}

// Can be built when memory is short: the text is static, and Status swallows a failed allocation
// of its message and keeps the code.
Status outOfMemory() {
  return {StatusCode::outOfMemory, statusText(StatusCode::outOfMemory)};
}

}  // namespace

Status checkFile(const std::string& path, const CheckRequest& request,
                 CheckResult& result) {
  result = {};
  result.form = request.form;
  try {
    CheckOptions options;
    Status status = checkOptionsOf(request, options);
    if (!status.ok()) return status;
    CheckReport report;
    UncheckedFile unchecked;
    // This is the internal overload, not a recursion. Nonzero means the file was not checked, and
    // unchecked then holds the code, message and system error to pass on.
    if (checkFile(path, options, report, unchecked, runOf(request)) != 0) {
      return {unchecked.status, unchecked.message, unchecked.systemError};
    }
    publish(request, report, result);
    return {};
  } catch (const std::bad_alloc&) {
    // publish may have moved only some findings when memory ran out, and a partial list would look
    // like a whole one.
    result.findings.clear();
    return outOfMemory();
  }
}

Status checkStream(std::istream& input, const CheckRequest& request,
                   CheckResult& result) {
  result = {};
  result.form = request.form;
  try {
    CheckOptions options;
    Status status = checkOptionsOf(request, options);
    if (!status.ok()) return status;
    CheckReport report;
    // The stream overload has no UncheckedFile to give a reason in, so a nonzero return is
    // reported as outOfMemory.
    if (checkStream(input, options, report, runOf(request)) != 0) {
      return outOfMemory();
    }
    publish(request, report, result);
    return {};
  } catch (const std::bad_alloc&) {
    result.findings.clear();
    return outOfMemory();
  }
}

Status formatFindings(const CheckResult& result, std::string_view path,
                      FindingFormat format, const FindingOutput& output,
                      std::string& text) {
  text.clear();
  try {
    CheckReport report;
    report.form = result.form == FileForm::newForm ? "new" : "old";
    report.speciesCount = result.speciesCount;
    report.findings.reserve(result.findings.size());
    for (const CheckFinding& shown : result.findings) {
      // Public findings carry their code as text. One unknown name ends the call with text still
      // empty, rather than skipping that finding.
      const FindingKind* kind = findingKindNamed(shown.code);
      if (kind == nullptr) {
        return {StatusCode::invalidArgument,
                unknownCodesMessage({shown.code})};
      }
      // shown.severity is not passed on; the internal finding answers severity() itself. The other
      // fields are copied, as result stays the caller's.
      Finding finding = makeFinding(kind->code, shown.line, shown.message,
                                    shown.species);
      finding.column = shown.column;
      finding.values = shown.values;
      finding.texts = shown.texts;
      finding.ranges = shown.ranges;
      report.findings.push_back(std::move(finding));
    }
    const std::string file(path);
    const OutputOptions options{output.notes, output.maxFindings};
    switch (format) {
      case FindingFormat::text:
        text = formatFindingLines(report, file, options);
        break;
      case FindingFormat::json:
        text = formatFindingJson(report, file, options);
        break;
      case FindingFormat::sarif:
        text = formatFindingSarif(report, file, options);
        break;
    }
    return {};
  } catch (const std::bad_alloc&) {
    text.clear();
    return outOfMemory();
  }
}

Status listFindingCodes(std::string& text) {
  try {
    text = formatFindingCodes();
    return {};
  } catch (const std::bad_alloc&) {
    text.clear();
    return outOfMemory();
  }
}

}  // namespace varnel
