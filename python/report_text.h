#ifndef VARNEL_PYTHON_REPORT_TEXT_H_
#define VARNEL_PYTHON_REPORT_TEXT_H_

#include <string>

#include "varnel/database.h"

namespace varnel::python {

// The list report of database as text with '\n' line ends, the bytes of
// the tool's .lst file on Linux. Returns 0 with the whole report in text.
// Returns -1 when it stops: text then holds the rows written before the
// stop, as the tool's file does, and stoppedAt the name of the first
// species that no range covers at 298.15 K (empty when memory ran out).
// Only a failed allocation of text throws (std::bad_alloc), which the
// module turns into MemoryError.
int reportText(const Database& database, std::string& text,
               std::string& stoppedAt);

}  // namespace varnel::python

#endif  // VARNEL_PYTHON_REPORT_TEXT_H_
