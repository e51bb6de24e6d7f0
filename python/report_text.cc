#include "python/report_text.h"

#include <sstream>

#include "varnel/list_report.h"

namespace varnel::python {

namespace {

// The report's first temperature, at which every species needs a range.
constexpr double reportReferenceTemperature = 298.15;

}  // namespace

int reportText(const Database& database, std::string& text,
               std::string& stoppedAt) {
  std::ostringstream out;
  const int status = writeListReport(out, database);
  text = out.str();
  stoppedAt.clear();
  if (status == 0 && out) return 0;
  // The report stops at the first species in report order without a range
  // at the reference temperature; none such means memory ran out.
  for (const Species species : database) {
    if (!species.covers(reportReferenceTemperature)) {
      stoppedAt = species.name();
      break;
    }
  }
  return -1;
}

}  // namespace varnel::python
