/*
 * Fits cp/R by least squares as a polynomial in scaled temperature, over one range or over two
 * that meet at a common temperature. RangeFactor condenses samples into a small triangular factor
 * whose last column carries the cp/R side, so the solvers need only the factors. fitTwoRanges
 * splits the samples and builds both factors; solveTwoRanges joins them under the meeting
 * conditions.
 */
#include "fitting/range_fit.h"

#include <algorithm>


namespace varnel::fitting {

namespace {

// One column for each coefficient and a last one for cp/R.
constexpr int factorSize = rangeTerms + 1;
// Rows taken in per Householder QR: the stacked block stays in cache.
constexpr std::size_t rowsPerBlock = 250;

}  // namespace

Eigen::Matrix<double, 1, rangeTerms> powerRow(double tau) {
  Eigen::Matrix<double, 1, rangeTerms> row;
  double power = 1.0;
  for (int j = 0; j < rangeTerms; ++j) {
    row(j) = power;
    power *= tau;
  }
  return row;
}

// Each row says that one derivative of the lower polynomial minus the same derivative of the upper
// one is zero at tau; row 0 is the value itself. At tau = 0.5 the lower half of row 1 begins 0, 1,
// 1, 0.75.
SmallMatrix meetingRows(double tau, Smoothness smoothness) {
  const int count = constraintCount(smoothness);
  SmallMatrix rows = SmallMatrix::Zero(count, 2 * rangeTerms);
  for (int derivative = 0; derivative < count; ++derivative) {
    // d^n/dtau^n of tau^j is j (j-1) .. (j-n+1) tau^(j-n).
    for (int j = derivative; j < rangeTerms; ++j) {
      double factor = 1.0;
      // For j = 3 and the second derivative this gives 3 * 2 = 6, to be multiplied by tau once.
      for (int i = 0; i < derivative; ++i) factor *= j - i;
      double power = 1.0;
      for (int i = 0; i < j - derivative; ++i) power *= tau;
      rows(derivative, j) = factor * power;
      rows(derivative, rangeTerms + j) = -factor * power;
    }
  }
  return rows;
}

void RangeFactor::takeIn(const FitSamples& samples, std::size_t begin,
                         std::size_t end) {
  Eigen::MatrixXd stacked;
  while (begin < end) {
    const std::size_t block = std::min(end - begin, rowsPerBlock);
    const auto rows = static_cast<Eigen::Index>(block);
    stacked.resize(factorSize + rows, factorSize);
    // The factor so far stands in for all rows taken in before, so a QR of it stacked on the new
    // rows keeps the same least-squares problem. This is what lets takeIn be called again to add
    // samples.
    stacked.topRows<factorSize>() = r_;
    for (Eigen::Index i = 0; i < rows; ++i) {
      const std::size_t k = begin + static_cast<std::size_t>(i);
      stacked.block<1, rangeTerms>(factorSize + i, 0) =
          powerRow(samples.temperatures[k] / temperatureScale);
      stacked(factorSize + i, rangeTerms) = samples.cpOverR[k];
    }
    // Through the Ref the decomposition works in place and overwrites stacked. R is then in its
    // upper triangle with Householder data below, which the triangular view leaves out.
    const Eigen::HouseholderQR<Eigen::Ref<Eigen::MatrixXd>> factors(stacked);
    r_ = stacked.topRows<factorSize>().triangularView<Eigen::Upper>();
    begin += block;
  }
}

// A sample exactly at tCommon belongs to the lower range: for 300, 301, 302 and tCommon 301 the
// result is 2.
std::size_t firstUpperSample(const FitSamples& samples, double tCommon) {
  const auto& t = samples.temperatures;
  return static_cast<std::size_t>(
      std::upper_bound(t.begin(), t.end(), tCommon) - t.begin());
}

bool solveTwoRanges(const RangeFactor& lower, const RangeFactor& upper,
                    double tCommon, Smoothness smoothness, ScaledFit& fit) {
  SmallMatrix a = SmallMatrix::Zero(2 * rangeTerms, 2 * rangeTerms);
  SmallVector b(2 * rangeTerms);
  a.topLeftCorner<rangeTerms, rangeTerms>() =
      lower.r().topLeftCorner<rangeTerms, rangeTerms>();
  a.bottomRightCorner<rangeTerms, rangeTerms>() =
      upper.r().topLeftCorner<rangeTerms, rangeTerms>();
  b.head<rangeTerms>() = lower.r().col(rangeTerms).head<rangeTerms>();
  b.tail<rangeTerms>() = upper.r().col(rangeTerms).head<rangeTerms>();
  SmallVector x;
  double residualSquares = 0.0;
  // The constraints must use the same scaled temperature as the sample rows, or the two
  // polynomials would meet at the wrong place.
  if (!solveConstrainedLeastSquares(
          a, b, meetingRows(tCommon / temperatureScale, smoothness), x,
          residualSquares)) {
    return false;
  }
  for (int j = 0; j < rangeTerms; ++j) {
    fit.lower[j] = x(j);
    fit.upper[j] = x(rangeTerms + j);
  }
  const double left = lower.r()(rangeTerms, rangeTerms);
  const double right = upper.r()(rangeTerms, rangeTerms);
  // The corner entry of each factor is the misfit that no choice of coefficients can remove.
  // Corners of 3 and 4 add 25 to what the joint solve leaves.
  fit.sumOfSquares = residualSquares + left * left + right * right;
  return true;
}

bool fitTwoRanges(const FitSamples& samples, double tCommon,
                  Smoothness smoothness, ScaledFit& fit) {
  const std::size_t split = firstUpperSample(samples, tCommon);
  RangeFactor lower;
  lower.takeIn(samples, 0, split);
  RangeFactor upper;
  upper.takeIn(samples, split, samples.size());
  return solveTwoRanges(lower, upper, tCommon, smoothness, fit);
}

bool fitOneRange(const FitSamples& samples, ScaledFit& fit) {
  RangeFactor only;
  only.takeIn(samples, 0, samples.size());
  SmallVector x;
  double residualSquares = 0.0;
  if (!solveConstrainedLeastSquares(
          only.r().topLeftCorner<rangeTerms, rangeTerms>(),
          only.r().col(rangeTerms).head<rangeTerms>(),
          SmallMatrix(0, rangeTerms), x, residualSquares)) {
    return false;
  }
  for (int j = 0; j < rangeTerms; ++j) fit.lower[j] = x(j);
  // Both halves hold the same polynomial, so fit reads the same on either side of any common
  // temperature.
  fit.upper = fit.lower;
  const double rest = only.r()(rangeTerms, rangeTerms);
  fit.sumOfSquares = residualSquares + rest * rest;
  return true;
}

}  // namespace varnel::fitting
