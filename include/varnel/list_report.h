#ifndef VARNEL_LIST_REPORT_H_
#define VARNEL_LIST_REPORT_H_

#include <ostream>

#include "varnel/database.h"
#include "varnel/export.h"

namespace varnel {

// Writes the Varnel tool's list report of database to out: three header
// lines, then one row per species in report order with Hf and S at
// 298.15 K, Cp at 300 to 1500 K and up to four elements. The bytes are those
// of the tool's .lst file when out is a text-mode file stream. Returns 0, or
// -1 at the first species that no range covers at 298.15 K: the rows before
// it are written, and none after. Write errors show in out's state.
VARNEL_API int writeListReport(std::ostream& out, const Database& database);

}  // namespace varnel

#endif  // VARNEL_LIST_REPORT_H_
