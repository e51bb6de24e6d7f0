#ifndef VARNEL_FITTING_RANGE_FIT_H_
#define VARNEL_FITTING_RANGE_FIT_H_

#include <Eigen/Dense>
#include <array>
#include <cstddef>

#include "fitting/constrained_least_squares.h"
#include "fitting/fit_samples.h"
#include "fitting/smoothness.h"
#include "thermo/species_record.h"

namespace varnel::fitting {

// The least-squares problem works in tau = T / temperatureScale, which
// keeps the columns 1, tau, ..., tau^4 of like size over 200 to 20,000 K.
inline constexpr double temperatureScale = 1000.0;
// Terms of one range: the old form's, tau^0 to tau^4.
inline constexpr int rangeTerms = oldFormTermCount;

// The scaled coefficients c_1..c_5 of Cp/R = sum c_j tau^(j-1), of the lower
// and the upper range, and the sum of squares they leave over the samples.
struct ScaledFit {
  std::array<double, rangeTerms> lower{};
  std::array<double, rangeTerms> upper{};
  double sumOfSquares = 0.0;
};

// The row 1, tau, tau^2, tau^3, tau^4 of one sample.
Eigen::Matrix<double, 1, rangeTerms> powerRow(double tau);

// The constraint rows of smoothness at tau: value, then slope, then
// curvature, each the lower range's row minus the upper range's, over the
// unknowns [lower c_1..c_5, upper c_1..c_5].
SmallMatrix meetingRows(double tau, Smoothness smoothness);

// The samples of one range reduced by Householder QR to the upper
// triangular factor R of their rows [1 tau .. tau^4 | Cp/R]. An orthogonal
// reduction keeps every residual norm: min ||A x - b||^2 over the rows is
// min ||R(0:4, 0:4) x - R(0:4, 5)||^2 + R(5, 5)^2.
class RangeFactor {
 public:
  // The factor of no rows.
  RangeFactor()
      : r_(Eigen::Matrix<double, rangeTerms + 1, rangeTerms + 1>::Zero()) {}

  // Takes in the samples from begin to end (exclusive).
  void takeIn(const FitSamples& samples, std::size_t begin, std::size_t end);

  const Eigen::Matrix<double, rangeTerms + 1, rangeTerms + 1>& r() const {
    return r_;
  }

 private:
  Eigen::Matrix<double, rangeTerms + 1, rangeTerms + 1> r_;
};

// The index of the first sample above tCommon: samples before it belong to
// the lower range (T_k <= Tm), the others to the upper.
std::size_t firstUpperSample(const FitSamples& samples, double tCommon);

// Fits two ranges that meet at tCommon with the given smoothness to the
// rows of the two factors: min ||A x - b||^2 subject to the constraints, by
// solveConstrainedLeastSquares on the 10 rows of the two factors. Returns
// false, leaving fit untouched, when the rows do not determine the fit.
bool solveTwoRanges(const RangeFactor& lower, const RangeFactor& upper,
                    double tCommon, Smoothness smoothness, ScaledFit& fit);

// Fits the samples' Cp/R with two ranges that meet at tCommon with the given
// smoothness: min sum_k (fit(T_k) - source(T_k))^2, T_k <= tCommon in the
// lower range. Returns false, leaving fit untouched, when the samples do not
// determine it. May throw std::bad_alloc.
bool fitTwoRanges(const FitSamples& samples, double tCommon,
                  Smoothness smoothness, ScaledFit& fit);

// Fits the samples' Cp/R with one range, stored as both halves of fit.
bool fitOneRange(const FitSamples& samples, ScaledFit& fit);

}  // namespace varnel::fitting

#endif  // VARNEL_FITTING_RANGE_FIT_H_
