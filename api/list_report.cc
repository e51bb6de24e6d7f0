/*
 * Adapts the internal list report to the public Database, turning an exhausted memory into a bad
 * stream and a return of -1.
 */
#include "varnel/list_report.h"

#include <new>

#include "api/database_state.h"
#include "report/list_report.h"
#include "thermo/thermo_database.h"

namespace varnel {

int writeListReport(std::ostream& out, const Database& database) {
  std::string ignored;
  return writeListReport(out, database, ignored);
}

int writeListReport(std::ostream& out, const Database& database,
                    std::string& stoppedAt) {
  stoppedAt.clear();
  // Only running out of memory reaches here as an exception.
  try {
    // A database never loaded is reported as an empty one, through the same writer.
    if (!database.state_) return writeListReport(out, ThermoDatabase());
    ReportEnd end;
    const int written = writeListReport(out, database.state_->thermo, &end);
    if (end.stopped) stoppedAt = end.stoppedAt;
    return written;
  } catch (const std::bad_alloc&) {
    // Marks the output as incomplete for callers who check only the stream.
    out.setstate(std::ios::badbit);
    return -1;
  }
}

}  // namespace varnel
