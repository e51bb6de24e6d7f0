#ifndef VARNEL_CHECK_CHECK_NOTES_H_
#define VARNEL_CHECK_CHECK_NOTES_H_

#include <cstddef>
#include <vector>

#include "check/finding.h"
#include "check/file_text.h"
#include "check/read_log.h"
#include "thermo/thermo_database.h"

namespace varnel {

// Appends the notes: the counts of records, species, duplicates, unnamed
// records (of the first keptRecords records and those of the checker's own
// framing) and ranges, rangeCount, those of their species' fits as the
// checks of the fits counted them; the default bounds with the header note,
// and the lines after the END line that Varnel does not read.
void addNotes(const ThermoDatabase& database, const ReadLog& log,
              const FileText& raw, std::size_t keptRecords,
              std::size_t rangeCount, std::vector<Finding>& findings);

}  // namespace varnel

#endif  // VARNEL_CHECK_CHECK_NOTES_H_
