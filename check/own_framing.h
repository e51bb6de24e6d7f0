#ifndef VARNEL_CHECK_OWN_FRAMING_H_
#define VARNEL_CHECK_OWN_FRAMING_H_

#include <cstddef>
#include <vector>

#include "check/file_text.h"
#include "check/read_log.h"
#include "readers/read_options.h"

namespace varnel {

// Frames the records of raw from physical line fromLine on without Varnel's
// reader, to go on checking where it stops or loses step: old-form records
// by the line numbers 1 to 4 in column 80, new-form records by the shape of
// their lines (as many intervals as temperature lines follow the data
// line). Each record is inspected, decoded with bounds and handed to log,
// whose own framing must have been started; as Varnel would, the framing
// keeps the first record of a name, counting those of the first keptRecords
// records of log (the ones Varnel read in step). Lines that fit in no record,
// incomplete records and interval counts that disagree with the lines that
// follow become misframed-record warnings in log.fileFindings, except at
// knownLine, which a finding names already. Stops at an END line where a
// record would begin, or at the end of the input.
void frameRest(const FileText& raw, std::size_t fromLine,
               std::size_t knownLine, const std::vector<double>& bounds,
               const ReadOptions& reading, std::size_t keptRecords,
               ReadLog& log);

}  // namespace varnel

#endif  // VARNEL_CHECK_OWN_FRAMING_H_
