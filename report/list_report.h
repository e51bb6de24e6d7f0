#ifndef VARNEL_REPORT_LIST_REPORT_H_
#define VARNEL_REPORT_LIST_REPORT_H_

#include <array>
#include <cstddef>
#include <ostream>
#include <string_view>

#include "elements/composition_order.h"
#include "report/report_layout.h"
#include "thermo/thermo_database.h"

namespace varnel {

// The temperatures of the report's heat-capacity columns, K, in the order
// they are written; every row also gives H and S at 298.15 K.
inline constexpr std::array<double, 7> reportTemperatures = {
    300.0, 400.0, 500.0, 600.0, 800.0, 1000.0, 1500.0};
static_assert(reportColumn(ReportItem::heatCapacity).repeat ==
              reportTemperatures.size());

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
