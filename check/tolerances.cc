/*
 * Runs the Cp, enthalpy and entropy tolerances through one shared test, in which isfinite turns
 * away infinity as well as NaN.
 */
#include "check/tolerances.h"

#include <cmath>

namespace varnel {

namespace {

bool isTolerance(double value) { return std::isfinite(value) && value >= 0; }

}  // namespace

bool tolerancesValid(const CheckOptions& options) {
  return isTolerance(options.cpTolerance) &&
         isTolerance(options.enthalpyTolerance) &&
         isTolerance(options.entropyTolerance);
}

}  // namespace varnel
