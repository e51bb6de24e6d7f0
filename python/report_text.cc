/*
 * Collects the list report in a string stream and hands over what was written, even when the
 * report stopped early.
 */
#include "python/report_text.h"

#include <sstream>

#include "varnel/list_report.h"

namespace varnel::python {

int reportText(const Database& database, std::string& text,
               std::string& stoppedAt) {
  std::ostringstream out;
  const int status = writeListReport(out, database, stoppedAt);
  text = out.str();
  return status == 0 && out ? 0 : -1;
}

}  // namespace varnel::python
