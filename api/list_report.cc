/*
 * Writes the list report of a database to a stream and turns the way the writing ended into a
 * Status.
 */
#include "varnel/list_report.h"

#include <new>

#include "api/database_state.h"
#include "report/list_report.h"
#include "thermo/thermo_database.h"

namespace varnel {

static_assert(listReportTemperatures == reportTemperatures,
              "the interface names the report's own temperatures");

Status writeListReport(std::ostream& out, const Database& database) {
  std::string ignored;
  return writeListReport(out, database, ignored);
}

Status writeListReport(std::ostream& out, const Database& database,
                       std::string& stoppedAt) {
  stoppedAt.clear();
  // Only running out of memory reaches here as an exception.
  try {
    ReportEnd end;
    // A database without a state is reported like one with no species.
    if (!database.state_) {
      writeListReport(out, ThermoDatabase(), &end);
    } else {
      writeListReport(out, database.state_->thermo, &end);
    }
    // Tested before the stream, so a report that stopped early returns notCovered and its species
    // even if writing failed too.
    if (end.stopped) {
      stoppedAt = end.stoppedAt;
      return {StatusCode::notCovered,
              "no range of " + stoppedAt + " covers 298.15 K"};
    }
    if (!out) return {StatusCode::writeFailed, statusText(StatusCode::writeFailed)};
    return {};
  } catch (const std::bad_alloc&) {
    // Marks the stream as failed, so a caller who checks only the stream still notices the
    // incomplete report.
    out.setstate(std::ios::badbit);
    return {StatusCode::outOfMemory, statusText(StatusCode::outOfMemory)};
  }
}

}  // namespace varnel
