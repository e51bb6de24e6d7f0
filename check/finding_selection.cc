/*
 * Filters a report's findings by lists of code names. splitCodes cuts a list into names,
 * unknownCodes and unknownCodesMessage look them up in the catalogue, and applySelection erases
 * what is left out. It does not look names up itself, so a misspelt name alone in select would
 * drop every finding: unknownCodes has to be asked first.
 */
#include "check/finding_selection.h"

#include <algorithm>

#include "text/line_helpers.h"

namespace varnel {

namespace {

bool holds(const std::vector<std::string>& codes, std::string_view code) {
  return std::find(codes.begin(), codes.end(), code) != codes.end();
}

}  // namespace

const FindingKind* findingKindNamed(std::string_view name) {
  for (const FindingKind& kind : findingKinds()) {
    if (kind.name == name) return &kind;
  }
  return nullptr;
}

std::vector<std::string> unknownCodes(const FindingSelection& selection) {
  std::vector<std::string> unknown;
  for (const std::vector<std::string>* codes :
       {&selection.select, &selection.ignore}) {
    for (const std::string& code : *codes) {
      if (findingKindNamed(code) == nullptr && !holds(unknown, code)) {
        unknown.push_back(code);
      }
    }
  }
  return unknown;
}

std::string unknownCodesMessage(const std::vector<std::string>& unknown) {
  std::string message = unknown.size() > 1 ? "unknown codes" : "unknown code";
  for (std::size_t i = 0; i < unknown.size(); ++i) {
    message += (i == 0 ? " " : ", ") + unknown[i];
  }
  message += "; the codes are:";
  for (const FindingKind& kind : findingKinds()) {
    message += ' ';
    message += kind.name;
  }
  return message;
}

void applySelection(const FindingSelection& selection, CheckReport& report) {
  // Nothing to leave out: the findings of a large file are not walked.
  if (selection.select.empty() && selection.ignore.empty()) return;
  // With select empty the first test passes every finding. A code in both lists is dropped, since
  // ignore is tested whatever select holds.
  std::erase_if(report.findings, [&](const Finding& finding) {
    const std::string_view name = finding.name();
    return (!selection.select.empty() && !holds(selection.select, name)) ||
           holds(selection.ignore, name);
  });
}

std::vector<std::string> splitCodes(std::string_view list) {
  std::vector<std::string> codes;
  while (true) {
    const std::size_t comma = list.find(',');
    // At the last code comma is npos and substr takes all that remains. "a,,b" gives a and b.
    const std::string_view code = trimBlanks(list.substr(0, comma));
    if (!code.empty()) codes.emplace_back(code);
    if (comma == std::string_view::npos) return codes;
    list.remove_prefix(comma + 1);
  }
}

}  // namespace varnel
