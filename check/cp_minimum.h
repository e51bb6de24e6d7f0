#ifndef VARNEL_CHECK_CP_MINIMUM_H_
#define VARNEL_CHECK_CP_MINIMUM_H_

#include "thermo/species_record.h"

namespace varnel {

// The least value of Cp/R = sum a_i T^e_i over a range and where it lies.
struct CpMinimum {
  double temperature = 0.0;  // K
  double cpOverR = 0.0;
};

// The minimum of the range's Cp/R on [tLow, tHigh], found at the bounds and
// at the real roots of d(Cp/R)/dT between them, each valued by the
// evaluation the report uses. When every exponent is a whole number the
// derivative times a power of T is a polynomial, whose roots are the
// eigenvalues of its companion matrix (Eigen), polished by Newton steps;
// otherwise the derivative's sign changes are bracketed on a grid of
// derivativeGridPoints and refined by bisection. The range must be proper
// (finite bounds, tLow < tHigh); a low bound at or below 0 K, where T^e is
// not defined, is taken as a millionth of the high bound. A non-finite
// coefficient gives a non-finite minimum.
CpMinimum cpMinimumOf(const TemperatureRange& range);

// The grid on which sign changes of the derivative are bracketed when an
// exponent is not a whole number.
inline constexpr int derivativeGridPoints = 512;

}  // namespace varnel

#endif  // VARNEL_CHECK_CP_MINIMUM_H_
