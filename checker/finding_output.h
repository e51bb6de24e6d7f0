#ifndef VARNEL_CHECKER_FINDING_OUTPUT_H_
#define VARNEL_CHECKER_FINDING_OUTPUT_H_

#include <cstddef>
#include <string>
#include <vector>

#include "check/checker.h"

namespace varnel {

// What a severity means for the file, in the words of the README, the man
// page and --help: an error makes Varnel's report untrustworthy, a warning
// is read other than written, a note is a fact about the file.
const char* severityMeaning(Severity severity);

// Which findings an output shows: notes or not, and at most maxFindings of
// them (0: all). The summary and the counts always cover every finding.
struct OutputOptions {
  bool notes = true;
  std::size_t maxFindings = 0;
};

// The findings an output shows, in report order, and how many it leaves
// out for their number.
struct ShownFindings {
  std::vector<const Finding*> findings;
  std::size_t notShown = 0;
};
ShownFindings shownFindings(const CheckReport& report,
                            const OutputOptions& output);

// The findings as compilers write diagnostics, one line each,
//   path:line: error: message [SPECIES]
//   path:line:column: warning: message [SPECIES]
// ("path: " alone when there is no line, no " [SPECIES]" without one), then
// the line "N species, E errors, W warnings". When output leaves findings
// out for their number, a line "path: note: K more findings not shown"
// comes before the summary.
std::string formatFindingLines(const CheckReport& report,
                               const std::string& path,
                               const OutputOptions& output);

// The report as one JSON document:
//   {"file", "form", "species", "errors", "warnings", "findings": [{"line",
//    "column", "severity", "code", "species", "message", then the finding's
//    values and texts by name, and "ranges": [[low, high], ...] when it has
//    any}]}
// A finding without a line or column has no "line" or "column". Bytes
// that are not UTF-8 become U+FFFD; numbers that are not finite, null.
// The findings are those output shows; "notShown" counts those left out
// for their number, when there are any.
std::string formatFindingJson(const CheckReport& report,
                              const std::string& path,
                              const OutputOptions& output);


// The catalogue of finding codes, one code per line: its name, its
// severity and what it means, in columns.
std::string formatFindingCodes();

}  // namespace varnel

#endif  // VARNEL_CHECKER_FINDING_OUTPUT_H_
