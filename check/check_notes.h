#ifndef VARNEL_CHECK_CHECK_NOTES_H_
#define VARNEL_CHECK_CHECK_NOTES_H_

#include <cstddef>
#include <vector>

#include "check/finding.h"
#include "check/raw_text.h"
#include "check/read_log.h"
#include "thermo/thermo_database.h"

namespace varnel {

// Appends the notes: the counts of records, species, duplicates, unnamed
// records and ranges (of the first keptRecords records and those of the
// checker's own framing), the default bounds with the header note, and the
// lines after the END line that Varnel does not read.
void addNotes(const ThermoDatabase& database, const ReadLog& log,
              const RawText& raw, std::size_t keptRecords,
              std::vector<Finding>& findings);

}  // namespace varnel

#endif  // VARNEL_CHECK_CHECK_NOTES_H_
