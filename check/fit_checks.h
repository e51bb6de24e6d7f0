#ifndef VARNEL_CHECK_FIT_CHECKS_H_
#define VARNEL_CHECK_FIT_CHECKS_H_

#include <cstddef>
#include <span>
#include <vector>

#include "check/checker.h"
#include "thermo/species_record.h"

namespace varnel {

// Where a species' fit stands in the file: the first line of its record and
// the line that holds the bounds of each of its ranges, in range order.
struct FitPlace {
  std::size_t recordLine = 0;
  std::span<const std::size_t> rangeLines;  // may be shorter than ranges
};

// The temperatures of the report's heat-capacity columns, K.
inline constexpr double reportTemperatures[] = {300.0, 400.0,  500.0, 600.0,
                                                800.0, 1000.0, 1500.0};

// Appends to findings what is wrong with the species' fit as the report
// uses it: ranges whose low bound is not below the high bound (bad-range),
// no range at 298.15 K (no-298-range, listing the ranges), report
// temperatures no range covers, gaps and overlaps between consecutive
// ranges, jumps of Cp/R, H/RT and S/R where they meet (by the tolerances of
// options), a least Cp/R at or below zero in a range, and elements the report leaves out.
void checkFit(const SpeciesRecord& record, const FitPlace& place,
              const CheckOptions& options, std::vector<Finding>& findings);

// The dimensionless properties of one fit at one temperature.
struct RangeValues {
  double cpOverR = 0.0;
  double hOverRT = 0.0;
  double sOverR = 0.0;
};

// Cp/R, H/RT and S/R of one range at T, by the evaluation the report uses,
// whether or not the range covers T.
RangeValues evaluateRange(const TemperatureRange& range, double temperature);

}  // namespace varnel

#endif  // VARNEL_CHECK_FIT_CHECKS_H_
