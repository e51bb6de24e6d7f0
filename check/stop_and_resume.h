#ifndef VARNEL_CHECK_STOP_AND_RESUME_H_
#define VARNEL_CHECK_STOP_AND_RESUME_H_

// Where Varnel stops, and how the checker goes on past it: the errors that
// end a read, the framing slip that makes Varnel read records out of step,
// the checker's own framing from there, and the species at which Varnel's
// report stops.

#include <cstddef>
#include <vector>

#include "check/finding.h"
#include "check/file_text.h"
#include "check/read_log.h"
#include "readers/read_options.h"
#include "report/list_report.h"
#include "thermo/thermo_database.h"
#include "varnel/status_code.h"

namespace varnel {

// Whether finding is a term count the reader cannot store: it ends the load.
bool isFatalTermCount(const Finding& finding);

// The errors that stop Varnel before it reads a record: no THERMO line, no
// line after it. loaded is what Varnel's reader returned.
void reportEarlyStop(StatusCode loaded, const ReadLog& log, const FileText& raw,
                     std::vector<Finding>& findings);

// Says where Varnel stops or loses step and frames the rest of the file the
// checker's own way. Returns how many of the logged records Varnel read in
// step; those after them that the checker framed are marked as its own,
// their fields read as reading says.
std::size_t goOnPastTheStop(StatusCode loaded, const FileText& raw,
                            const ThermoDatabase& database,
                            const ReadOptions& reading, ReadLog& log,
                            std::vector<Finding>& findings);

// Marks the species at which Varnel's report stops, after how many rows, as
// Varnel's own report writer finds it (end, from reportEndOf of the
// database): on its no-298-range finding, or on a finding of its own when
// the record Varnel stores under that name was read out of step.
void reportStop(const ReportEnd& end, const ReadLog& log,
                std::size_t keptRecords, std::vector<Finding>& findings);

}  // namespace varnel

#endif  // VARNEL_CHECK_STOP_AND_RESUME_H_
