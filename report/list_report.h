#ifndef VARNEL_REPORT_LIST_REPORT_H_
#define VARNEL_REPORT_LIST_REPORT_H_

#include <ostream>

#include "thermo/thermo_database.h"

namespace varnel {

// Writes the three header lines and one row per species in key order to out.
// Returns 0, or -1 at the first species that no range covers at 298.15 K;
// no part of that row is written, and the caller says "calculation error.".
int writeListReport(std::ostream& out, const ThermoDatabase& database);

}  // namespace varnel

#endif  // VARNEL_REPORT_LIST_REPORT_H_
