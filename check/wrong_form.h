#ifndef VARNEL_CHECK_WRONG_FORM_H_
#define VARNEL_CHECK_WRONG_FORM_H_

#include <cstddef>
#include <optional>
#include <vector>

#include "check/finding.h"
#include "check/form_guess.h"
#include "check/file_text.h"
#include "check/read_log.h"
#include "varnel/status_code.h"

namespace varnel {

// Whether a finding still counts when the file is read in the wrong form:
// it decides whether Varnel reads the file and where its report stops. Its
// kind is in the catalogue's outcome group (check/finding_codes.h).
bool decidesOutcome(const Finding& finding);

// Whether it may come to: those that decide it, and no-298-range, which
// reportStop marks as where the report stops once the fits are checked.
bool mayDecideOutcome(const Finding& finding);

// How the file reads in the other form, when it looks written in it and
// not in the one log read it as; nothing otherwise. loaded is what
// Varnel's reader returned; the file is read again on up to jobs threads,
// and only when it reads badly as asked. Known once the read is done, so
// that the findings made after it need only be counted then, not held.
std::optional<OtherFormReading> wrongFormReading(const FileText& raw,
                                                 const ReadLog& log,
                                                 StatusCode loaded,
                                                 unsigned jobs);

// Says that the file looks like the other form (wrong-form, with the
// option to use) and keeps only the findings that decide Varnel's outcome;
// a note counts the others, those taken out of findings and dropped, the
// findings on the records already left out.
void reportWrongForm(const ReadLog& log, const OtherFormReading& other,
                     std::size_t dropped, std::vector<Finding>& findings);

}  // namespace varnel

#endif  // VARNEL_CHECK_WRONG_FORM_H_
