#include "fitting/refit.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <new>
#include <system_error>
#include <vector>

#include "fitting/common_temperature_scan.h"
#include "fitting/fit_samples.h"
#include "fitting/range_fit.h"
#include "thermo/temperature_powers.h"

namespace varnel::fitting {

namespace {

// The candidates of the scan: multiples of scanStep from scanLowest to
// scanHighest, at least scanMargin inside the target range.
constexpr double scanLowest = 800.0;
constexpr double scanHighest = 2000.0;
constexpr double scanStep = 10.0;
constexpr double scanMargin = 100.0;
// Sums of squares within tieRelative of each other, or whose root mean
// squares differ by less than tieRootMeanSquare max|Cp/R|, are a tie: below
// what the rounding of a solve resolves.
constexpr double tieRelative = 1e-10;
constexpr double tieRootMeanSquare = 1e-12;
constexpr int mostSignificantDigits = 17;
// How closely the ranges must still meet at Tm once rounded, relative to
// Cp/R: ten times inside the tightest continuity tolerance of
// varnel-check (0.001 for H/RT and S/R).
constexpr double meetingTolerance = 1e-4;

bool positiveFinite(double value) {
  return value > 0.0 && std::isfinite(value);
}

bool validOptions(const RefitOptions& options) {
  return positiveFinite(options.highestTemperature) &&
         (options.rule != CommonTemperatureRule::fixed ||
          positiveFinite(options.commonTemperature)) &&
         options.significantDigits >= 0 &&
         options.significantDigits <= mostSignificantDigits;
}

bool inside(const TargetRange& target, double temperature) {
  return target.low < temperature && temperature < target.high;
}

std::vector<double> scanCandidates(const TargetRange& target) {
  std::vector<double> candidates;
  for (double t = scanLowest; t <= scanHighest; t += scanStep) {
    if (t - scanMargin >= target.low && t + scanMargin <= target.high) {
      candidates.push_back(t);
    }
  }
  return candidates;
}

// The candidate with the smallest sum of squares, the lowest on a tie; NaN
// when no candidate's fit is determined.
double bestCandidate(const FitSamples& samples, Smoothness smoothness,
                     const std::vector<double>& candidates) {
  const std::vector<double> sums =
      scanSumsOfSquares(samples, smoothness, candidates);
  double largest = 0.0;
  for (const double cp : samples.cpOverR) {
    largest = std::max(largest, std::fabs(cp));
  }
  const double resolved = tieRootMeanSquare * largest;
  const double floor =
      static_cast<double>(samples.size()) * resolved * resolved;

  double best = std::numeric_limits<double>::quiet_NaN();
  double bestSum = 0.0;
  for (std::size_t c = 0; c < candidates.size(); ++c) {
    if (std::isnan(sums[c])) continue;
    if (std::isnan(best) ||
        sums[c] < bestSum - (tieRelative * bestSum + floor)) {
      best = candidates[c];
      bestSum = sums[c];
    }
  }
  return best;
}

// The common temperature by options' rule; NaN for one range.
double chooseCommonTemperature(const FitSamples& samples,
                               const TargetRange& target,
                               const RefitOptions& options) {
  const double none = std::numeric_limits<double>::quiet_NaN();
  double chosen = standardCommonTemperature;
  if (options.rule == CommonTemperatureRule::fixed) {
    chosen = options.commonTemperature;
  } else if (options.rule == CommonTemperatureRule::scan) {
    const std::vector<double> candidates = scanCandidates(target);
    if (!candidates.empty()) {
      chosen = bestCandidate(samples, options.smoothness, candidates);
    }
  }
  return inside(target, chosen) ? chosen : none;
}

double roundToDigits(double value, int digits) {
  if (digits == 0 || !std::isfinite(value)) return value;
  char text[64];
  const std::to_chars_result written =
      std::to_chars(text, text + sizeof text, value,
                    std::chars_format::scientific, digits - 1);
  double rounded = value;
  std::from_chars(text, written.ptr, rounded);
  return rounded;
}

TemperatureRange polynomialRange(const std::array<double, 7>& a, double tLow,
                                 double tHigh) {
  TemperatureRange range;
  range.termCount = rangeTerms;
  range.tLow = tLow;
  range.tHigh = tHigh;
  for (int j = 0; j < rangeTerms; ++j) {
    range.exponents[j] = j;
    range.coefficients[j] = a[j];
  }
  range.enthalpyConstant = a[5];
  range.entropyConstant = a[6];
  return range;
}

// The n-th derivative of sum_j a_j T^j (j = 0..4) at temperature.
double derivative(const std::array<double, 7>& a, int n, double temperature) {
  double sum = 0.0;
  for (int j = n; j < rangeTerms; ++j) {
    double factor = 1.0;
    for (int i = 0; i < n; ++i) factor *= j - i;
    sum += factor * a[j] * std::pow(temperature, j - n);
  }
  return sum;
}

// a1..a5 of both ranges from the scaled fit, rounded to digits, with the
// upper range's coefficients that the constraints fix solved again from
// the rounded ones (step 8 of the problem).
void unscaleAndRound(const ScaledFit& fit, double tCommon, bool oneRange,
                     Smoothness smoothness, int digits, RefitResult& out) {
  double scale = 1.0;
  for (int j = 0; j < rangeTerms; ++j) {
    out.lower[j] = roundToDigits(fit.lower[j] / scale, digits);
    out.upper[j] = fit.upper[j] / scale;
    scale *= temperatureScale;
  }
  if (oneRange) {
    out.upper = out.lower;
    return;
  }
  const int fixedCount = constraintCount(smoothness);
  for (int j = fixedCount; j < rangeTerms; ++j) {
    out.upper[j] = roundToDigits(out.upper[j], digits);
  }
  if (digits == 0) return;
  for (int n = fixedCount - 1; n >= 0; --n) {
    // Derivative n fixes a_n: its factor there is n!.
    double factorial = 1.0;
    for (int i = 2; i <= n; ++i) factorial *= i;
    out.upper[n] = 0.0;
    const double rest = derivative(out.upper, n, tCommon);
    out.upper[n] = roundToDigits(
        (derivative(out.lower, n, tCommon) - rest) / factorial, digits);
  }
}

// a6 and a7 of the lower range from the source at the reference, and of the
// upper range from the lower range at Tm (step 7).
RefitStatus fixConstants(const SpeciesRecord& source, int digits,
                         RefitResult& out) {
  const double reference = out.tLow <= referenceTemperature &&
                                   referenceTemperature <= out.tCommon
                               ? referenceTemperature
                               : out.tLow;
  double sourceH = 0.0;
  double sourceS = 0.0;
  double sourceCp = 0.0;
  if (evaluateThermo(source, reference, sourceH, sourceS, sourceCp) != 0 ||
      !std::isfinite(sourceH) || !std::isfinite(sourceS)) {
    return {RefitProblem::notFinite, reference, reference};
  }
  const TemperaturePowers atReference(reference);
  const ReducedProperties lowerAtReference =
      sumTerms(polynomialRange(out.lower, 0, 0), atReference);
  out.lower[5] =
      roundToDigits(reference * (sourceH - lowerAtReference.hOverRT), digits);
  out.lower[6] = roundToDigits(sourceS - lowerAtReference.sOverR, digits);

  const TemperaturePowers atCommon(out.tCommon);
  const TemperatureRange lower = polynomialRange(out.lower, 0, 0);
  const ReducedProperties lowerAtCommon = sumTerms(lower, atCommon);
  const ReducedProperties upperAtCommon =
      sumTerms(polynomialRange(out.upper, 0, 0), atCommon);
  const double lowerH =
      lowerAtCommon.hOverRT + lower.enthalpyConstant / out.tCommon;
  const double lowerS = lowerAtCommon.sOverR + lower.entropyConstant;
  out.upper[5] = roundToDigits(
      out.tCommon * (lowerH - upperAtCommon.hOverRT), digits);
  out.upper[6] = roundToDigits(lowerS - upperAtCommon.sOverR, digits);
  return {};
}

// The error of out over the samples, as a reader evaluates out (step 9).
// Returns false where the fit's values overflow.
bool measureError(const FitSamples& samples, RefitResult& out) {
  SpeciesRecord fitted;
  for (const TemperatureRange& range : refitRanges(out)) {
    fitted.ranges.push_back(range);
  }
  out.maxCpError = 0.0;
  out.maxCpErrorTemperature = samples.temperatures.front();
  out.maxHError = 0.0;
  out.maxSError = 0.0;
  for (std::size_t k = 0; k < samples.size(); ++k) {
    const double temperature = samples.temperatures[k];
    double h = 0.0;
    double s = 0.0;
    double cp = 0.0;
    evaluateThermo(fitted, samples.powers[k], h, s, cp);
    if (!std::isfinite(h) || !std::isfinite(s) || !std::isfinite(cp)) {
      return false;
    }
    const double cpError = std::fabs(cp - samples.cpOverR[k]);
    if (cpError > out.maxCpError) {
      out.maxCpError = cpError;
      out.maxCpErrorTemperature = temperature;
    }
    out.maxHError = std::max(out.maxHError, std::fabs(h - samples.hOverRT[k]));
    out.maxSError = std::max(out.maxSError, std::fabs(s - samples.sOverR[k]));
  }
  return true;
}

// Whether the two ranges of out, as evaluated, still meet at Tm as the
// constraints and the constants ask (step 10): each difference within
// meetingTolerance of the scale the checker measures it by, Cp/R (at least
// 1), and |S/R| + Cp/R for S/R.
bool meetsAtCommon(const RefitResult& out, Smoothness smoothness) {
  const double tm = out.tCommon;
  const std::array<TemperatureRange, 2> ranges = refitRanges(out);
  const TemperaturePowers powers(tm);
  const ReducedProperties lower = sumTerms(ranges[0], powers);
  const ReducedProperties upper = sumTerms(ranges[1], powers);
  const double scale = std::max(1.0, std::fabs(lower.cpOverR));
  const auto agree = [](double below, double above, double size) {
    return std::fabs(below - above) <= meetingTolerance * size;
  };
  for (int n = 0; n < constraintCount(smoothness); ++n) {
    const double perTm = std::pow(tm, n);  // d^n/d(T/Tm)^n
    if (!agree(perTm * derivative(out.lower, n, tm),
               perTm * derivative(out.upper, n, tm), scale)) {
      return false;
    }
  }
  const double lowerS = lower.sOverR + ranges[0].entropyConstant;
  return agree(lower.hOverRT + ranges[0].enthalpyConstant / tm,
               upper.hOverRT + ranges[1].enthalpyConstant / tm, scale) &&
         agree(lowerS, upper.sOverR + ranges[1].entropyConstant,
               std::fabs(lowerS) + scale);
}

bool allFinite(const RefitResult& out) {
  for (const double a : out.lower) {
    if (!std::isfinite(a)) return false;
  }
  for (const double a : out.upper) {
    if (!std::isfinite(a)) return false;
  }
  return true;
}

RefitStatus refitOrFail(const SpeciesRecord& source,
                        const RefitOptions& options, RefitResult& result) {
  if (!validOptions(options)) return {RefitProblem::badOptions};
  TargetRange target;
  RefitStatus status =
      findTargetRange(source, options.highestTemperature, target);
  if (!status.ok()) return status;
  FitSamples samples;
  status = sampleSource(source, target, samples);
  if (!status.ok()) return status;

  const double tCommon = chooseCommonTemperature(samples, target, options);
  RefitResult out;
  out.tLow = target.low;
  out.tHigh = target.high;
  out.oneRange = std::isnan(tCommon);
  out.tCommon = out.oneRange ? target.high : tCommon;
  out.sampleCount = samples.size();

  ScaledFit fit;
  const bool determined =
      out.oneRange
          ? fitOneRange(samples, fit)
          : fitTwoRanges(samples, out.tCommon, options.smoothness, fit);
  if (!determined) {
    return {RefitProblem::underdetermined, target.low, target.high};
  }
  out.sumOfSquares = fit.sumOfSquares;
  unscaleAndRound(fit, out.tCommon, out.oneRange, options.smoothness,
                  options.significantDigits, out);
  status = fixConstants(source, options.significantDigits, out);
  if (!status.ok()) return status;
  if (out.oneRange) {
    out.upper = out.lower;
  }
  if (!allFinite(out) || !measureError(samples, out)) {
    return {RefitProblem::fitOverflow, target.low, target.high};
  }
  if (!out.oneRange && !meetsAtCommon(out, options.smoothness)) {
    return {RefitProblem::brokenMeeting, out.tCommon, out.tCommon};
  }
  result = out;
  return {};
}

}  // namespace

RefitStatus refitSpecies(const SpeciesRecord& source,
                         const RefitOptions& options, RefitResult& result) {
  try {
    return refitOrFail(source, options, result);
  } catch (const std::bad_alloc&) {
    return {RefitProblem::outOfMemory};
  }
}

std::array<TemperatureRange, 2> refitRanges(const RefitResult& result) {
  return {polynomialRange(result.lower, result.tLow, result.tCommon),
          polynomialRange(result.upper, result.tCommon, result.tHigh)};
}

}  // namespace varnel::fitting
