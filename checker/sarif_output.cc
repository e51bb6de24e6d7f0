/*
 * Builds the SARIF log of a report as one JSON tree and returns its text. formatFindingSarif picks
 * the findings to show, numbers them with sarifOrdinals, turns each into a result and lets
 * sarifLog wrap the results with the tool and its rules. A result refers to its rule by position,
 * so the rules must stay in the order of the FindingCode enumeration.
 */
#include "checker/sarif_output.h"

#include "check/finding_codes.h"
#include "checker/artifact_uri.h"
#include "checker/finding_properties.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <unordered_map>
#include <vector>
#include <string>
#include <utility>


namespace varnel {

using nlohmann::ordered_json;

namespace {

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

// The severity names double as SARIF levels, which the standard limits to none, note, warning and
// error, so renaming a severity would make the log invalid.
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
  item["defaultConfiguration"]["level"] = level;
  return item;
}

ordered_json locationOf(const Finding& finding, const std::string& uri) {
  ordered_json physical;
  physical["artifactLocation"]["uri"] = uri;
  // A finding about the whole file (no THERMO line, a file that cannot be
  // opened) stands at line 1: code scanning takes no result without a line.
  physical["region"]["startLine"] = finding.line > 0 ? finding.line : 1;
  if (finding.line > 0 && finding.column > 0) {
    physical["region"]["startColumn"] = finding.column;
  }
  ordered_json location;
  location["physicalLocation"] = std::move(physical);
  return location;
}

}  // namespace

ordered_json sarifResult(const Finding& finding, const std::string& uri,
                         std::size_t ordinal) {
  ordered_json result;
  const std::string name(finding.name());
  result["ruleId"] = name;
  // The catalogue lists the codes in the order of their enumeration.
  result["ruleIndex"] = static_cast<std::size_t>(finding.code);
  result["level"] = severityName(finding.severity());
  result["message"] = textOf(finding.message);
  // The explicit array call makes a list even of a single location, as SARIF requires.
  result["locations"] = ordered_json::array({locationOf(finding, uri)});
  // The second finding of one code for species N2 gets "N2/", the code's name and "/2". The
  // ordinal keeps repeated findings apart without using their line numbers.
  result["partialFingerprints"][fingerprintKey] =
      finding.species + "/" + name + "/" + std::to_string(ordinal);
  ordered_json properties = findingProperties(finding);
  // Set after the finding's own properties, so the species replaces any value or text of that
  // name.
  if (!finding.species.empty()) properties["species"] = finding.species;
  if (!properties.empty()) result["properties"] = std::move(properties);
  return result;
}

ordered_json sarifLog(ordered_json results) {
  ordered_json driver;
  driver["name"] = toolName;
  driver["version"] = VARNEL_VERSION;
  driver["rules"] = ordered_json::array();
  // Every rule of the catalogue is listed, whether or not a result uses it, because ruleIndex
  // counts from the start of the whole catalogue.
  for (const FindingKind& rule : findingKinds()) {
    driver["rules"].push_back(ruleOf(rule));
  }
  ordered_json run;
  run["tool"]["driver"] = std::move(driver);
  run["results"] = std::move(results);
  ordered_json log;
  log["$schema"] = sarifSchemaUri;
  log["version"] = sarifVersion;
  log["runs"] = ordered_json::array({std::move(run)});
  return log;
}

// The result runs parallel to shown.findings. Only shown findings are counted, so leaving out
// notes or setting a limit affects which ones get a number.
std::vector<std::size_t> sarifOrdinals(const ShownFindings& shown) {
  // By species and code, joined at a byte no code holds.
  std::unordered_map<std::string, std::size_t> counts;
  std::vector<std::size_t> ordinals;
  ordinals.reserve(shown.findings.size());
  std::string key;
  for (const Finding* finding : shown.findings) {
    key.assign(finding->species);
    key += '\0';
    key += finding->name();
    // A new key starts at 0 and is raised before it is read, so the first gets 1. For one code,
    // the species N2, O2, N2 give 1, 1, 2.
    ordinals.push_back(++counts[key]);
  }
  return ordinals;
}

std::string formatFindingSarif(const CheckReport& report,
                               const std::string& path,
                               const OutputOptions& output) {
  const ShownFindings shown = shownFindings(report, output);
  const std::vector<std::size_t> ordinals = sarifOrdinals(shown);
  const std::string uri = artifactUri(path);
  ordered_json results = ordered_json::array();
  // Goes by index because each finding and its ordinal are matched by position.
  for (std::size_t i = 0; i < shown.findings.size(); ++i) {
    results.push_back(sarifResult(*shown.findings[i], uri, ordinals[i]));
  }
  return dumpedJson(sarifLog(std::move(results)));
}

}  // namespace varnel
