#include "varnel/list_report.h"

#include <new>

#include "api/database_state.h"
#include "report/list_report.h"
#include "thermo/thermo_database.h"

namespace varnel {

int writeListReport(std::ostream& out, const Database& database) {
  // Only running out of memory reaches here as an exception.
  try {
    if (!database.state_) return writeListReport(out, ThermoDatabase());
    return writeListReport(out, database.state_->thermo);
  } catch (const std::bad_alloc&) {
    out.setstate(std::ios::badbit);
    return -1;
  }
}

}  // namespace varnel
