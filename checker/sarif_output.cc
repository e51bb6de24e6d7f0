/*
 * Turns a check report into the text of one SARIF log. The JSON tree is built from the inside out:
 * first the driver with its rules, then one result for each finding that shownFindings lets
 * through, and last the run and the log that wrap them. Finished parts are moved into their
 * parents. ordered_json keeps keys as they were first assigned, so the order of the statements is
 * the order of the keys in the output.
 */
#include "checker/sarif_output.h"

#include "check/finding_codes.h"
#include "checker/finding_properties.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <map>
#include <string>
#include <utility>


namespace varnel {

namespace {

using nlohmann::ordered_json;

constexpr int jsonIndent = 2;
constexpr std::string_view sarifVersion = "2.1.0";
constexpr std::string_view toolName = "varnel-check";
// The key of the fingerprint, versioned so that a change of its parts can
// be told from a change of the file.
constexpr std::string_view fingerprintKey = "varnelFinding/v1";

ordered_json textOf(std::string_view text) {
  ordered_json message;
  message["text"] = text;
  return message;
}

ordered_json ruleOf(const FindingKind& rule) {
  const std::string level = severityName(rule.severity);
  ordered_json item;
  item["id"] = rule.name;
  item["shortDescription"] = textOf(rule.description);
  item["fullDescription"] = textOf(std::string(rule.description) + ". " +
                                   "Its severity is " + level + ": " +
                                   severityMeaning(rule.severity) + ".");
  item["help"] = textOf("See " + std::string(rule.name) +
                        " in varnel-check(1), or run varnel-check "
                        "--list-codes.");
  // severityName gives both this default and the level of each result, so its words have to be
  // ones SARIF knows as levels.
  item["defaultConfiguration"]["level"] = level;
  return item;
}

ordered_json locationOf(const Finding& finding, const std::string& path) {
  ordered_json physical;
  physical["artifactLocation"]["uri"] = path;
  if (finding.line > 0) {
    physical["region"]["startLine"] = finding.line;
    if (finding.column > 0) physical["region"]["startColumn"] = finding.column;
  }
  ordered_json location;
  location["physicalLocation"] = std::move(physical);
  return location;
}

}  // namespace

std::string formatFindingSarif(const CheckReport& report,
                               const std::string& path,
                               const OutputOptions& output) {
  ordered_json driver;
  driver["name"] = toolName;
  driver["version"] = VARNEL_VERSION;
  driver["rules"] = ordered_json::array();
  // Rules that no finding uses are listed too: ruleIndex is a position in this array, and skipping
  // one would shift those after it.
  for (const FindingKind& rule : findingKinds()) {
    driver["rules"].push_back(ruleOf(rule));
  }

  // Made an array at once, so that a report with nothing to show gives an empty list and not null.
  ordered_json results = ordered_json::array();
  std::map<std::pair<std::string, std::string>, std::size_t> ordinals;
  for (const Finding* shown : shownFindings(report, output).findings) {
    const Finding& finding = *shown;
    ordered_json result;
    const std::string name(finding.name());
    result["ruleId"] = name;
    // The catalogue lists the codes in the order of their enumeration.
    result["ruleIndex"] = static_cast<std::size_t>(finding.code);
    result["level"] = severityName(finding.severity());
    result["message"] = textOf(finding.message);
    result["locations"] = ordered_json::array({locationOf(finding, path)});
    // A new pair starts at 0 and is raised before use, so two findings of one code for species X
    // end in /1 and /2. Only the findings shown are counted.
    const std::size_t ordinal = ++ordinals[{finding.species, name}];
    result["partialFingerprints"][fingerprintKey] =
        finding.species + "/" + name + "/" + std::to_string(ordinal);
    ordered_json properties = findingProperties(finding);
    if (!finding.species.empty()) properties["species"] = finding.species;
    if (!properties.empty()) result["properties"] = std::move(properties);
    results.push_back(std::move(result));
  }

  ordered_json run;
  run["tool"]["driver"] = std::move(driver);
  run["results"] = std::move(results);
  ordered_json log;
  log["$schema"] = sarifSchemaUri;
  log["version"] = sarifVersion;
  log["runs"] = ordered_json::array({std::move(run)});
  // The default handler of dump throws on bytes that are not UTF-8; replace lets a log be written
  // for such input.
  return log.dump(jsonIndent, ' ', false,
                  ordered_json::error_handler_t::replace) +
         "\n";
}

}  // namespace varnel
