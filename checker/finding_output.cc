/*
 * Formats a report as text lines or as one JSON document, and lists the catalogue of codes. Both
 * report formats first let shownFindings pick what to show, then build one piece per finding, and
 * finish with counts taken from the whole report. The pieces are separate functions so that other
 * writers can use them too: the SARIF output shares shownFindings, findingProperties and
 * dumpedJson. Everything is returned or appended as a value; nothing here writes to a stream.
 */
#include "checker/finding_output.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "check/finding_codes.h"
#include "checker/finding_properties.h"

namespace varnel {

using nlohmann::ordered_json;

namespace {

constexpr int jsonIndent = 2;

// Doubles hold every whole number up to 2^53 exactly.
constexpr double largestExactWhole = 9007199254740992.0;

// Gives 1000.0 as 1000 and leaves 0.5 as it is. The size limit keeps the cast within the range of
// int64_t, and NaN and the infinities fail the first test, stay doubles and are written as null.
ordered_json numberOf(double value) {
  if (std::isfinite(value) && value == std::trunc(value) &&
      std::fabs(value) <= largestExactWhole) {
    return static_cast<std::int64_t>(value);
  }
  return value;
}

}  // namespace

// The texts have no full stop at the end, because the callers put them into sentences and add it
// themselves.
const char* severityMeaning(Severity severity) {
  switch (severity) {
    case Severity::error:
      return "Varnel fails, stops its report early, or writes rows that do "
             "not come from the fits as the file means them (a wrong form, "
             "a misframed record, a continuation line), or the data cannot "
             "be right (a range whose low bound is not below its high "
             "bound)";
    case Severity::warning:
      return "Varnel reads something other than what is written, or a fit "
             "does not meet its neighbour";
    case Severity::note:
      return "a fact about the file that needs no change";
  }
  // Reached only by a value that is none of the enumerators.
  return "";
}

// The result points into report.findings, so the report must outlive it and its findings must not
// be moved or replaced meanwhile.
ShownFindings shownFindings(const CheckReport& report,
                            const OutputOptions& output) {
  ShownFindings shown;
  for (const Finding& finding : report.findings) {
    // Notes are dropped before the limit is looked at, so they neither use up places nor count as
    // not shown.
    if (!output.notes && finding.severity() == Severity::note) continue;
    // The loop runs on past the limit to count the rest. With a limit of 2 and notes off, an
    // error, a note, a warning and an error give two shown and notShown 1.
    if (output.maxFindings > 0 &&
        shown.findings.size() == output.maxFindings) {
      ++shown.notShown;
    } else {
      shown.findings.push_back(&finding);
    }
  }
  return shown;
}

// The first entry of a name wins, and values go in before texts, so a text never replaces a value.
// The keys keep this order in the output.
ordered_json findingProperties(const Finding& finding) {
  ordered_json properties = ordered_json::object();
  for (const auto& [name, value] : finding.values) {
    if (!properties.contains(name)) properties[name] = numberOf(value);
  }
  for (const auto& [name, text] : finding.texts) {
    if (!properties.contains(name)) properties[name] = text;
  }
  if (!finding.ranges.empty()) {
    ordered_json ranges = ordered_json::array();
    for (const auto& [low, high] : finding.ranges) {
      // As ranges is an array, the braces append one [low, high] element, such as [200, 1000].
      ranges.push_back({numberOf(low), numberOf(high)});
    }
    properties["ranges"] = std::move(ranges);
  }
  return properties;
}

void appendFindingLine(std::string& out, const Finding& finding,
                       const std::string& path) {
  out += path;
  // A line or column of 0 means that there is none. The column is looked at only inside the test
  // for the line, since it would be read as a line number if it stood alone.
  if (finding.line > 0) {
    out += ':';
    out += std::to_string(finding.line);
    if (finding.column > 0) {
      out += ':';
      out += std::to_string(finding.column);
    }
  }
  out += ": ";
  out += severityName(finding.severity());
  out += ": ";
  out += finding.message;
  if (!finding.species.empty()) {
    out += " [";
    out += finding.species;
    out += ']';
  }
  out += '\n';
}

// The two counts have different sources: with 5 errors and a limit of 2, the note speaks of 3 more
// findings while the summary still says 5 errors.
std::string findingLinesEnd(const CheckReport& report,
                            const std::string& path,
                            const ShownFindings& shown) {
  std::string out;
  if (shown.notShown > 0) {
    out += path + ": note: " + std::to_string(shown.notShown) +
           " more findings not shown\n";
  }
  out += std::to_string(report.speciesCount) + " species, " +
         std::to_string(report.errors()) + " errors, " +
         std::to_string(report.warnings()) + " warnings\n";
  return out;
}

std::string formatFindingLines(const CheckReport& report,
                               const std::string& path,
                               const OutputOptions& output) {
  const ShownFindings shown = shownFindings(report, output);
  std::string out;
  for (const Finding* finding : shown.findings) {
    appendFindingLine(out, *finding, path);
  }
  return out + findingLinesEnd(report, path, shown);
}

ordered_json findingItem(const Finding& finding) {
  ordered_json item;
  if (finding.line > 0) item["line"] = finding.line;
  if (finding.column > 0) item["column"] = finding.column;
  item["severity"] = severityName(finding.severity());
  item["code"] = finding.name();
  item["species"] = finding.species;
  item["message"] = finding.message;
  // A value or text never replaces one of the fields above.
  ordered_json properties = findingProperties(finding);
  // The fixed fields are already in item, so contains protects them. The names line and column are
  // tested separately because item lacks them when they are 0, and a value so named would then
  // pass for the position.
  for (auto& [name, value] : properties.items()) {
    if (name != "line" && name != "column" && !item.contains(name)) {
      item[name] = std::move(value);
    }
  }
  return item;
}

// Takes findings by value and moves it into the document, so a caller can hand over a large array
// without a copy.
ordered_json findingDocument(const CheckReport& report,
                             const std::string& path,
                             const ShownFindings& shown,
                             ordered_json findings) {
  ordered_json document;
  document["file"] = path;
  document["form"] = report.form;
  document["species"] = report.speciesCount;
  document["errors"] = report.errors();
  document["warnings"] = report.warnings();
  document["findings"] = std::move(findings);
  if (shown.notShown > 0) document["notShown"] = shown.notShown;
  return document;
}

std::string formatFindingJson(const CheckReport& report,
                              const std::string& path,
                              const OutputOptions& output) {
  const ShownFindings shown = shownFindings(report, output);
  ordered_json findings = ordered_json::array();
  for (const Finding* finding : shown.findings) {
    findings.push_back(findingItem(*finding));
  }
  return dumpedJson(findingDocument(report, path, shown, std::move(findings)));
}

// Without the replace handler, dump throws on bytes that are not UTF-8, which a message or species
// may hold. The false leaves characters beyond ASCII as they are instead of escaping them.
std::string dumpedJson(const ordered_json& json) {
  return json.dump(jsonIndent, ' ', false,
                   ordered_json::error_handler_t::replace) +
         "\n";
}

// Goes through the catalogue twice, first for the widest name and severity, then to write the
// rows. As both passes see the same entries, the padding subtraction cannot fall below zero; a
// name of 12 characters in a column of 20 is followed by 10 spaces.
std::string formatFindingCodes() {
  std::size_t nameWidth = 0;
  std::size_t severityWidth = 0;
  for (const FindingKind& kind : findingKinds()) {
    nameWidth = std::max(nameWidth, kind.name.size());
    severityWidth =
        std::max(severityWidth, std::string_view(severityName(kind.severity))
                                    .size());
  }
  std::string out;
  for (const FindingKind& kind : findingKinds()) {
    const std::string_view severity = severityName(kind.severity);
    out += kind.name;
    out.append(nameWidth - kind.name.size() + 2, ' ');
    out += severity;
    out.append(severityWidth - severity.size() + 2, ' ');
    out += kind.description;
    out += '\n';
  }
  return out;
}

}  // namespace varnel
