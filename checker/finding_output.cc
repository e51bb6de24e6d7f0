#include "checker/finding_output.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "check/finding_codes.h"

namespace varnel {

namespace {

constexpr int jsonIndent = 2;

}  // namespace

std::string formatFindingLines(const CheckReport& report,
                               const std::string& path, bool notes) {
  std::string out;
  for (const Finding& finding : report.findings) {
    if (!notes && finding.severity() == Severity::note) continue;
    out += path;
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
  out += std::to_string(report.speciesCount) + " species, " +
         std::to_string(report.errors()) + " errors, " +
         std::to_string(report.warnings()) + " warnings\n";
  return out;
}

std::string formatFindingJson(const CheckReport& report,
                              const std::string& path, bool notes) {
  using nlohmann::ordered_json;
  ordered_json findings = ordered_json::array();
  for (const Finding& finding : report.findings) {
    if (!notes && finding.severity() == Severity::note) continue;
    ordered_json item;
    item["line"] = finding.line;
    item["column"] = finding.column;
    item["severity"] = severityName(finding.severity());
    item["code"] = finding.name();
    item["species"] = finding.species;
    item["message"] = finding.message;
    // A value or text never replaces one of the fields above.
    for (const auto& [name, value] : finding.values) {
      if (!item.contains(name)) item[name] = value;
    }
    for (const auto& [name, text] : finding.texts) {
      if (!item.contains(name)) item[name] = text;
    }
    if (!finding.ranges.empty()) {
      ordered_json ranges = ordered_json::array();
      for (const auto& [low, high] : finding.ranges) {
        ranges.push_back({low, high});
      }
      item["ranges"] = std::move(ranges);
    }
    findings.push_back(std::move(item));
  }
  ordered_json document;
  document["file"] = path;
  document["form"] = report.form;
  document["species"] = report.speciesCount;
  document["errors"] = report.errors();
  document["warnings"] = report.warnings();
  document["findings"] = std::move(findings);
  return document.dump(jsonIndent, ' ', false,
                       ordered_json::error_handler_t::replace) +
         "\n";
}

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
