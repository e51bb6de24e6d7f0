#include "varnel/property_arrays.h"

#include <cmath>
#include <limits>
#include <new>
#include <vector>

#include "api/fit_kernels.h"

namespace varnel {

namespace {

using kernels::CompiledRange;
using kernels::FitShape;

// property at kelvin of a range of a shape with a kernel of its own, by
// the kernels Species::evaluate runs and with its conversion to SI units,
// so that each value has the bits of the value for one temperature. Only
// the terms of T the property needs are computed: Cp reads no logarithm,
// nor does H of the polynomial shape.
template <Property property, FitShape shape, typename Lanes>
double propertyOfLanes(const Lanes& c, double t) {
  constexpr bool whole = shape == FitShape::wholeExponents;
  if constexpr (property == Property::cp) {
    return kernels::siHeatCapacity(whole ? kernels::wholeCp(c, t, 1.0 / t)
                                         : kernels::polynomialCp(c, t));
  } else if constexpr (property == Property::h) {
    return kernels::siEnthalpy(whole
                                   ? kernels::wholeH(c, t, 1.0 / t, std::log(t))
                                   : kernels::polynomialH(c, t),
                               t);
  } else if constexpr (property == Property::s) {
    const double log = std::log(t);
    return kernels::siEntropy(whole ? kernels::wholeS(c, t, 1.0 / t, log)
                                    : kernels::polynomialS(c, t, log));
  } else {
    const kernels::TemperatureTerms x(t);
    return kernels::siProperties(kernels::evaluateLanes<shape>(c, x), t).g;
  }
}

// property at kelvin of any range.
template <Property property>
double propertyOf(const CompiledRange& range, double kelvin) {
  switch (range.shape) {
    case FitShape::polynomial:
      return propertyOfLanes<property, FitShape::polynomial>(range.lanes,
                                                              kelvin);
    case FitShape::wholeExponents:
      return propertyOfLanes<property, FitShape::wholeExponents>(range.lanes,
                                                                  kelvin);
    case FitShape::general:
      break;
  }
  const kernels::TemperatureTerms x(kelvin);
  return propertyValue(
      kernels::siProperties(kernels::evaluateGeneral(range.terms, x), kelvin),
      property);
}

constexpr double notCovered = std::numeric_limits<double>::quiet_NaN();

// Any ranges: the first that covers each temperature, found by walking them.
template <Property property>
void evaluateAnyRanges(const std::vector<CompiledRange>& ranges,
                       const double* temperatures, double* out,
                       std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    const double kelvin = temperatures[i];
    double value = notCovered;
    for (const CompiledRange& range : ranges) {
      if (kernels::covers(range, kelvin)) {
        value = propertyOf<property>(range, kelvin);
        break;
      }
    }
    out[i] = value;
  }
}

// Ranges of one shape that follow each other without a gap or an overlap,
// as nearly every fit's do (kernels::followingShape): the first that covers
// T is the first whose upper bound is not below T, counted without a
// branch, so that temperatures in no order cost no mispredicted jumps.
template <Property property, FitShape shape>
void evaluateFollowingRanges(const std::vector<CompiledRange>& ranges,
                             const double* temperatures, double* out,
                             std::size_t count) {
  const double low = ranges.front().low;
  const double high = ranges.back().high;
  for (std::size_t i = 0; i < count; ++i) {
    const double t = temperatures[i];
    if (!(t >= low && t <= high)) {
      out[i] = notCovered;
      continue;
    }
    std::size_t r = 0;
    for (std::size_t j = 0; j + 1 < ranges.size(); ++j) {
      r += t > ranges[j].high ? 1 : 0;
    }
    out[i] = propertyOfLanes<property, shape>(ranges[r].lanes, t);
  }
}

// The same for one or two ranges and a property without a logarithm (Cp,
// and H of the polynomial shape): both ranges are evaluated and one value
// kept, a loop without a jump that the compiler turns into vector
// instructions, two temperatures at a time: it halves the time of
// species.cp(T) (bench/README.md, "Python arrays").
template <Property property, FitShape shape>
void evaluateOneOrTwoRanges(const std::vector<CompiledRange>& ranges,
                            const double* __restrict temperatures,
                            double* __restrict out, std::size_t count) {
  const auto lower = ranges.front().lanes;
  const auto upper = ranges.back().lanes;
  const double low = ranges.front().low;
  const double middle = ranges.front().high;
  const double high = ranges.back().high;
  for (std::size_t i = 0; i < count; ++i) {
    const double t = temperatures[i];
    const double below = propertyOfLanes<property, shape>(lower, t);
    const double above = propertyOfLanes<property, shape>(upper, t);
    const double value = t > middle ? above : below;
    const bool covered = (t >= low) & (t <= high);
    out[i] = covered ? value : notCovered;
  }
}

template <Property property>
void evaluateRanges(const std::vector<CompiledRange>& ranges,
                    const double* temperatures, double* out,
                    std::size_t count) {
  const FitShape shape = kernels::followingShape(ranges);
  constexpr bool withoutLog = property == Property::cp;
  if (ranges.size() <= 2 && (withoutLog || (property == Property::h &&
                                            shape == FitShape::polynomial))) {
    if (shape == FitShape::polynomial) {
      return evaluateOneOrTwoRanges<property, FitShape::polynomial>(
          ranges, temperatures, out, count);
    }
    if (shape == FitShape::wholeExponents) {
      return evaluateOneOrTwoRanges<property, FitShape::wholeExponents>(
          ranges, temperatures, out, count);
    }
  }
  switch (shape) {
    case FitShape::polynomial:
      return evaluateFollowingRanges<property, FitShape::polynomial>(
          ranges, temperatures, out, count);
    case FitShape::wholeExponents:
      return evaluateFollowingRanges<property, FitShape::wholeExponents>(
          ranges, temperatures, out, count);
    case FitShape::general:
      break;
  }
  evaluateAnyRanges<property>(ranges, temperatures, out, count);
}


// Evaluates property of species at count temperatures into out: the ranges
// compiled once, then one loop of the kernels. May throw std::bad_alloc.
void evaluateAll(const Species& species, Property property,
                 const double* temperatures, double* out, std::size_t count) {
  std::vector<CompiledRange> ranges;
  ranges.reserve(species.rangeCount());
  for (std::size_t r = 0; r < species.rangeCount(); ++r) {
    ranges.push_back(kernels::compileRange(species.fit(r)));
  }
  switch (property) {
    case Property::cp:
      return evaluateRanges<Property::cp>(ranges, temperatures, out, count);
    case Property::h:
      return evaluateRanges<Property::h>(ranges, temperatures, out, count);
    case Property::s:
      return evaluateRanges<Property::s>(ranges, temperatures, out, count);
    case Property::g:
      return evaluateRanges<Property::g>(ranges, temperatures, out, count);
  }
}

}  // namespace

Status evaluateEach(const Species& species, Property property,
                    std::span<const double> kelvin, std::span<double> out) {
  if (out.size() != kelvin.size()) {
    return {StatusCode::invalidArgument,
            "the output holds another number of values than the temperatures"};
  }
  try {
    evaluateAll(species, property, kelvin.data(), out.data(), kelvin.size());
    return {};
  } catch (const std::bad_alloc&) {
    return {StatusCode::outOfMemory, statusText(StatusCode::outOfMemory)};
  }
}

}  // namespace varnel
