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

// Appends to findings what is wrong with the species' fit as the report
// uses it: ranges whose low bound is not below the high bound, other than
// a half of no width that adds nothing (bad-range, thermo/range_order.h;
// for an old-form lower range that descends to the molecular weight,
// weight-as-common-temperature in its place), no range at 298.15 K (no-298-range, listing the ranges), report
// temperatures no range covers, gaps and overlaps between consecutive
// ranges, jumps of Cp/R, H/RT and S/R where they meet (by the tolerances of
// options), a least Cp/R at or below zero in a range, and elements the
// report leaves out.
void checkFit(const SpeciesRecord& record, const FitPlace& place,
              const CheckOptions& options, std::vector<Finding>& findings);

}  // namespace varnel

#endif  // VARNEL_CHECK_FIT_CHECKS_H_
