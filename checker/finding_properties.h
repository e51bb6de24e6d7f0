#ifndef VARNEL_CHECKER_FINDING_PROPERTIES_H_
#define VARNEL_CHECKER_FINDING_PROPERTIES_H_

#include <nlohmann/json.hpp>

#include <cstddef>
#include <string>
#include <vector>

#include "check/checker.h"
#include "check/finding.h"
#include "checker/finding_output.h"

namespace varnel {

// The numbers, texts and ranges that prove a finding, by name, as JSON, for
// the JSON and SARIF writers: a whole number (a line, a count, 1000 K) is an
// integer, and a value or text named like one before it is left out.
nlohmann::ordered_json findingProperties(const Finding& finding);

// The parts of the three outputs, for their writers: formatFinding* make
// each output whole, the writers of checker/streamed_output.h in pieces.

// Appends the text line of one finding.
void appendFindingLine(std::string& out, const Finding& finding,
                       const std::string& path);
// What follows the text lines: the count of findings not shown, if any,
// and the summary line.
std::string findingLinesEnd(const CheckReport& report,
                            const std::string& path,
                            const ShownFindings& shown);

// One finding of the JSON document.
nlohmann::ordered_json findingItem(const Finding& finding);
// The JSON document with findings as its "findings".
nlohmann::ordered_json findingDocument(const CheckReport& report,
                                       const std::string& path,
                                       const ShownFindings& shown,
                                       nlohmann::ordered_json findings);

// One result of the SARIF log: finding, the ordinal-th of its species and
// code, in the file whose artifactUri is uri.
nlohmann::ordered_json sarifResult(const Finding& finding,
                                   const std::string& uri,
                                   std::size_t ordinal);
// The SARIF log with results as its run's "results".
nlohmann::ordered_json sarifLog(nlohmann::ordered_json results);
// Each shown finding's ordinal among the shown findings of its species and
// code, from 1.
std::vector<std::size_t> sarifOrdinals(const ShownFindings& shown);

// A document's text as all three JSON outputs write it: indented by two,
// bytes that are not UTF-8 as U+FFFD, a line feed at the end.
std::string dumpedJson(const nlohmann::ordered_json& json);

}  // namespace varnel

#endif  // VARNEL_CHECKER_FINDING_PROPERTIES_H_
