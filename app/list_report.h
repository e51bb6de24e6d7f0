#ifndef VARNEL_APP_LIST_REPORT_H_
#define VARNEL_APP_LIST_REPORT_H_

#include <cstdint>
#include <ostream>
#include <string>

#include "thermo/thermo_database.h"

namespace varnel {

// Writes the three header lines and one row per species in key order to out.
// Returns 0, or -1 after printing "calculation error.\n" at the first species
// that no range covers at 298.15 K; no part of that row is written.
int writeListReport(std::ostream& out, const ThermoDatabase& database);

// value in fixed-point notation with decimals digits after the point, rounded
// to nearest, right-aligned in at least width characters, never truncated:
// the same text as printf("%*.*f"), independent of locale. Non-finite values
// read inf, -inf, nan and -nan (sign bit set) on every platform.
std::string formatFixed(double value, int width, int decimals);

// value in decimal, right-aligned in at least width characters.
std::string formatInt(std::int32_t value, int width);

// The two formatters appending to out, for building rows without temporaries.
void appendFixed(std::string& out, double value, int width, int decimals);
void appendInt(std::string& out, std::int32_t value, int width);

}  // namespace varnel

#endif  // VARNEL_APP_LIST_REPORT_H_
