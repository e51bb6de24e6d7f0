/*
 * Collects the list report in a string stream and copies out its text whatever the status, before
 * reducing that status to 0 or -1.
 */
#include "python/report_text.h"

#include <sstream>

#include "varnel/list_report.h"

namespace varnel::python {

int reportText(const Database& database, std::string& text,
               std::string& stoppedAt) {
  std::ostringstream out;
  const Status status = writeListReport(out, database, stoppedAt);
  text = out.str();
  return status.ok() ? 0 : -1;
}

}  // namespace varnel::python
