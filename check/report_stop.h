#ifndef VARNEL_CHECK_REPORT_STOP_H_
#define VARNEL_CHECK_REPORT_STOP_H_

#include "report/list_report.h"
#include "thermo/thermo_database.h"

namespace varnel {

// Where Varnel's report of database ends, as writeListReport's end tells
// it: the rows written and, when it stops, the first species in the
// report's order that no range covers at 298.15 K. The report stops on
// exactly that test (evaluateThermo at the reference powers), so the
// species are walked in key order with it alone; no row is written and no
// element is looked at, so unsupportedElements stays empty.
//
// Saves writing the whole report's text once more only to learn where it
// stops (figures in bench/README.md).
ReportEnd reportEndOf(const ThermoDatabase& database);

}  // namespace varnel

#endif  // VARNEL_CHECK_REPORT_STOP_H_
