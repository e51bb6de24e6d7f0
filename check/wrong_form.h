#ifndef VARNEL_CHECK_WRONG_FORM_H_
#define VARNEL_CHECK_WRONG_FORM_H_

#include <vector>

#include "check/finding.h"
#include "check/raw_text.h"
#include "check/read_log.h"
#include "varnel/load_status.h"

namespace varnel {

// When the file reads as written in the other form and not in the one log
// read it as, says so (wrong-form, with the option to use) and keeps only
// the findings that decide Varnel's outcome: whether it reads the file and
// where its report stops. loaded is what Varnel's reader returned; the
// file is read again on up to jobs threads. Returns
// whether it did.
bool reportWrongForm(const RawText& raw, const ReadLog& log, LoadStatus loaded,
                     unsigned jobs, std::vector<Finding>& findings);

}  // namespace varnel

#endif  // VARNEL_CHECK_WRONG_FORM_H_
