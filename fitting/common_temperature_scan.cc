/*
 * Computes the two-range sum of squares for many common temperatures in two sweeps. The upward
 * sweep stores a lower-range factor for each candidate; the downward sweep grows one upper-range
 * factor and solves each candidate as it reaches it.
 */
#include "fitting/common_temperature_scan.h"

#include <cstddef>
#include <limits>

namespace varnel::fitting {

std::vector<double> scanSumsOfSquares(const FitSamples& samples,
                                      Smoothness smoothness,
                                      const std::vector<double>& candidates) {
  const std::size_t count = candidates.size();
  std::vector<std::size_t> splits(count);
  for (std::size_t c = 0; c < count; ++c) {
    splits[c] = firstUpperSample(samples, candidates[c]);
  }

  // The lower range of candidate c holds the samples before splits[c], the
  // upper range the rest.
  std::vector<RangeFactor> lower(count);
  RangeFactor factor;
  std::size_t taken = 0;
  for (std::size_t c = 0; c < count; ++c) {
    // Ascending candidates give splits that never decrease, so the spans do not overlap. Equal
    // splits give an empty span and leave the factor as it was.
    factor.takeIn(samples, taken, splits[c]);
    taken = splits[c];
    lower[c] = factor;
  }

  std::vector<double> sums(count, std::numeric_limits<double>::quiet_NaN());
  factor = RangeFactor();
  taken = samples.size();
  for (std::size_t c = count; c-- > 0;) {
    factor.takeIn(samples, splits[c], taken);
    taken = splits[c];
    ScaledFit fit;
    if (solveTwoRanges(lower[c], factor, candidates[c], smoothness, fit)) {
      sums[c] = fit.sumOfSquares;
    }
  }
  return sums;
}

}  // namespace varnel::fitting
