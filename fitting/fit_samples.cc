/*
 * Prepares the data for a refit. findTargetRange settles which temperatures the source covers
 * without a gap, and sampleSource then evaluates the source over that span, stopping at the first
 * sample it cannot use. Both report through a RefitStatus whose default value means success.
 */
#include "fitting/fit_samples.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>


namespace varnel::fitting {

namespace {

struct Span {
  double low;
  double high;
};

bool coversSomething(const TemperatureRange& range) {
  return range.tLow <= range.tHigh;  // false for a NaN bound
}

}  // namespace

RefitStatus findTargetRange(const SpeciesRecord& source,
                            double highestTemperature, TargetRange& target) {
  std::vector<Span> spans;
  double lowest = std::numeric_limits<double>::infinity();
  double highest = -std::numeric_limits<double>::infinity();
  for (const TemperatureRange& range : source.ranges) {
    if (!coversSomething(range)) continue;
    spans.push_back({range.tLow, range.tHigh});
    lowest = std::min(lowest, range.tLow);
    highest = std::max(highest, range.tHigh);
  }
  if (spans.empty()) return {RefitProblem::noRange};
  // A range from infinity to infinity passes coversSomething, so being above 0 is not enough and
  // the bound must also be finite.
  if (!(lowest > 0.0) || !std::isfinite(lowest)) {
    return {RefitProblem::badLowBound, lowest, lowest};
  }
  const double high = std::min(highest, highestTemperature);
  if (!(high > lowest)) return {RefitProblem::emptyTarget, lowest, high};
  if (high - lowest > maxTargetWidth) {
    return {RefitProblem::tooWide, lowest, high};
  }

  // The ranges in ascending lower bound, each extending what the ones before
  // it covered; a range that starts above that leaves a gap.
  std::sort(spans.begin(), spans.end(),
            [](const Span& a, const Span& b) {
              return a.low < b.low;
            });
  // With ranges 200-1000 and 1200-3000 and high at 2500, covered reaches 1000, the next range
  // starts at 1200, and the gap reported is 1000 to 1200. A gap that lies wholly above high is not
  // reported.
  double covered = lowest;
  for (const Span& span : spans) {
    if (covered >= high) break;
    if (span.low > covered) {
      return {RefitProblem::gap, covered, std::min(span.low, high)};
    }
    covered = std::max(covered, span.high);
  }
  // Set only on success; every earlier return leaves target as the caller had it.
  target = {lowest, high};
  return {};
}

RefitStatus sampleSource(const SpeciesRecord& source, const TargetRange& target,
                         FitSamples& samples) {
  // The fraction is dropped: 298.15 to 300 K gives steps = 1 and the samples 298.15, 299.15 and
  // 300.
  const auto steps = static_cast<std::size_t>(target.high - target.low);
  samples = FitSamples();
  samples.temperatures.reserve(steps + 2);
  for (std::size_t k = 0; k <= steps; ++k) {
    const double temperature = target.low + static_cast<double>(k);
    // From 300 to 302 K, k = 2 lands on high itself; stopping here keeps 302 from being stored
    // twice.
    if (temperature >= target.high) break;
    samples.temperatures.push_back(temperature);
  }
  samples.temperatures.push_back(target.high);

  const std::size_t count = samples.temperatures.size();
  samples.powers.reserve(count);
  samples.cpOverR.resize(count);
  samples.hOverRT.resize(count);
  samples.sOverR.resize(count);
  for (std::size_t k = 0; k < count; ++k) {
    const double temperature = samples.temperatures[k];
    samples.powers.emplace_back(temperature);
    if (evaluateThermo(source, samples.powers.back(),
                       samples.hOverRT[k], samples.sOverR[k],
                       samples.cpOverR[k]) != 0) {
      // On failure samples stays partly filled: powers ends at this sample, while the value arrays
      // already have full length.
      return {RefitProblem::gap, temperature, temperature};
    }
    if (!std::isfinite(samples.cpOverR[k]) ||
        !std::isfinite(samples.hOverRT[k]) ||
        !std::isfinite(samples.sOverR[k])) {
      return {RefitProblem::notFinite, temperature, temperature};
    }
  }
  return {};
}

}  // namespace varnel::fitting
