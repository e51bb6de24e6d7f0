#ifndef VARNEL_CHECK_CP_LOWER_BOUND_H_
#define VARNEL_CHECK_CP_LOWER_BOUND_H_

#include "thermo/species_record.h"

namespace varnel {

// Whether Cp/R = sum a_i T^e_i is above 0 at every temperature of the
// range [tLow, tHigh], as the report's evaluation values it, by more than
// the rounding of that evaluation. For whole exponents from -6 to 6,
// Descartes' rule on the range (descartesRootBound) shows that the
// polynomial T^-m Cp/R has no sign change there; for others, the range is
// cut into a few pieces and on each the sum of every term's least value,
// which lies at a bound of the piece since T^e is monotone for T > 0, is
// above 0. false when that cannot be shown (a low bound at or below 0 K, a
// non-finite coefficient, a minimum near 0); cpMinimumOf decides then.
//
// Saves the exact minimum, and its eigenvalue solve, on most ranges of a
// real file, whose Cp/R stays well above 0 (figures in bench/README.md).
bool cpSurelyPositive(const TemperatureRange& range);

}  // namespace varnel

#endif  // VARNEL_CHECK_CP_LOWER_BOUND_H_
