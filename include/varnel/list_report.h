#ifndef VARNEL_LIST_REPORT_H_
#define VARNEL_LIST_REPORT_H_

#include <array>
#include <ostream>
#include <string>

#include "varnel/database.h"
#include "varnel/export.h"

namespace varnel {

// The temperatures of the report's heat-capacity columns, K, in the order
// they are written; every row also gives H and S at referenceTemperature.
inline constexpr std::array<double, 7> listReportTemperatures = {
    300.0, 400.0, 500.0, 600.0, 800.0, 1000.0, 1500.0};

// Writes the Varnel tool's list report of database to out: three header
// lines, then one row per species in report order with Hf and S at
// 298.15 K, Cp at 300 to 1500 K and up to four elements. The bytes are those
// of the tool's .lst file when out is a text-mode file stream. Returns ok;
// notCovered at the first species that no range covers at 298.15 K, whose
// rows before it are written and none after, the message naming it;
// writeFailed when out fails; outOfMemory.
VARNEL_API Status writeListReport(std::ostream& out, const Database& database);

// The same, and stoppedAt names the species the report stopped at on
// notCovered; it is empty otherwise.
VARNEL_API Status writeListReport(std::ostream& out, const Database& database,
                                  std::string& stoppedAt);

}  // namespace varnel

#endif  // VARNEL_LIST_REPORT_H_
