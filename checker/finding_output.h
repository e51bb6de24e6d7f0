#ifndef VARNEL_CHECKER_FINDING_OUTPUT_H_
#define VARNEL_CHECKER_FINDING_OUTPUT_H_

#include <string>

#include "check/checker.h"

namespace varnel {

// The findings as compilers write diagnostics, one line each,
//   path:line: error: message [SPECIES]
//   path:line:column: warning: message [SPECIES]
// ("path: " alone when there is no line, no " [SPECIES]" without one), then
// the line "N species, E errors, W warnings". Notes only when notes is set.
std::string formatFindingLines(const CheckReport& report,
                               const std::string& path, bool notes);

// The report as one JSON document:
//   {"file", "form", "species", "errors", "warnings", "findings": [{"line",
//    "column", "severity", "code", "species", "message", then the finding's
//    values and texts by name, and "ranges": [[low, high], ...] when it has
//    any}]}
// Bytes that are not UTF-8 become U+FFFD; numbers that are not finite,
// null. Notes only when notes is set.
std::string formatFindingJson(const CheckReport& report,
                              const std::string& path, bool notes);

// The catalogue of finding codes, one code per line: its name, its
// severity and what it means, in columns.
std::string formatFindingCodes();

}  // namespace varnel

#endif  // VARNEL_CHECKER_FINDING_OUTPUT_H_
