#include "check/finding_selection.h"

#include <algorithm>

#include "text/line_helpers.h"

namespace varnel {

namespace {

bool holds(const std::vector<std::string>& codes, std::string_view code) {
  return std::find(codes.begin(), codes.end(), code) != codes.end();
}

}  // namespace

std::vector<std::string> unknownCodes(const FindingSelection& selection,
                                      std::span<const std::string_view> known) {
  std::vector<std::string> unknown;
  for (const std::vector<std::string>* codes :
       {&selection.select, &selection.ignore}) {
    for (const std::string& code : *codes) {
      if (std::find(known.begin(), known.end(), code) == known.end() &&
          !holds(unknown, code)) {
        unknown.push_back(code);
      }
    }
  }
  return unknown;
}

void applySelection(const FindingSelection& selection, CheckReport& report) {
  std::erase_if(report.findings, [&](const Finding& finding) {
    return (!selection.select.empty() &&
            !holds(selection.select, finding.code)) ||
           holds(selection.ignore, finding.code);
  });
}

std::vector<std::string> splitCodes(std::string_view list) {
  std::vector<std::string> codes;
  while (true) {
    const std::size_t comma = list.find(',');
    const std::string_view code = trimBlanks(list.substr(0, comma));
    if (!code.empty()) codes.emplace_back(code);
    if (comma == std::string_view::npos) return codes;
    list.remove_prefix(comma + 1);
  }
}

}  // namespace varnel
