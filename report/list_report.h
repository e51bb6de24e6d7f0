#ifndef VARNEL_REPORT_LIST_REPORT_H_
#define VARNEL_REPORT_LIST_REPORT_H_

#include <cstddef>
#include <ostream>
#include <string_view>

#include "elements/composition_order.h"
#include "thermo/thermo_database.h"

namespace varnel {

// Where a report ended.
struct ReportEnd {
  std::size_t rows = 0;        // the species rows written
  bool stopped = false;        // whether it stopped before the last species
  std::string_view stoppedAt;  // the name it stopped at, a view into the
                               // database; empty when it did not stop
  // Elements of the rows written that the element table lacks, in the
  // order met (a row of two such elements gives both).
  UnsupportedElements unsupportedElements;
};

// Writes the three header lines and one row per species in key order to out.
// Returns 0, or -1 at the first species that no range covers at 298.15 K;
// no part of that row is written, and the caller says "calculation error.".
// end, when given, learns how far the report got.
int writeListReport(std::ostream& out, const ThermoDatabase& database,
                    ReportEnd* end = nullptr);

}  // namespace varnel

#endif  // VARNEL_REPORT_LIST_REPORT_H_
