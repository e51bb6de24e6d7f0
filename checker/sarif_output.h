#ifndef VARNEL_CHECKER_SARIF_OUTPUT_H_
#define VARNEL_CHECKER_SARIF_OUTPUT_H_

#include <string>
#include <string_view>

#include "check/checker.h"
#include "checker/finding_output.h"

namespace varnel {

// The report as a SARIF 2.1.0 log of one run: the tool's driver with its
// name, version and one rule per code of the catalogue (id, short and full
// description, help, default level), and one result per finding shown
// (as output says) with its ruleId, level, message and one
// location: the path as a URI reference (checker/artifact_uri.h), and the
// finding's line and column where it has them; a finding about the whole
// file has line 1 and no column. partialFingerprints hold the species, the code and the
// finding's ordinal among those of its species and code, so that they stay
// the same when lines move. A result's properties carry the species and
// the numbers and texts that prove it. Bytes that are not UTF-8 become
// U+FFFD.
std::string formatFindingSarif(const CheckReport& report,
                               const std::string& path,
                               const OutputOptions& output);

// The URI of the SARIF 2.1.0 schema the log names in "$schema".
inline constexpr std::string_view sarifSchemaUri =
    "https://docs.oasis-open.org/sarif/sarif/v2.1.0/errata01/os/schemas/"
    "sarif-schema-2.1.0.json";

}  // namespace varnel

#endif  // VARNEL_CHECKER_SARIF_OUTPUT_H_
