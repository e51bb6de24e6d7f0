/*
 * Evaluates one thermodynamic property of a species over a buffer of temperatures. The fits are
 * first compiled into ranges, then a switch picks the loop instantiated for the wanted property,
 * so neither step is repeated for each temperature. Inside the loop the first range that covers
 * the temperature supplies the value, computed by the kernel that suits the shape of its fit. No
 * state outlives a call.
 */
#include "python/property_arrays.h"

#include <limits>
#include <vector>

#include "api/fit_kernels.h"

namespace varnel::python {

namespace {

using kernels::CompiledRange;
using kernels::FitShape;

// property of a range at kelvin, by the kernels Species::evaluate runs and
// with its conversion to SI units, so that each value has the bits of the
// value for one temperature; only the terms of T the property needs are
// computed (Cp reads no logarithm).
template <Property property>
double propertyOf(const CompiledRange& range, double kelvin) {
  // The general shape has no shortcut for a single property: all four are computed from its terms
  // and one is picked. The code below handles the other two shapes, which keep their coefficients
  // in lanes.
  if (range.shape == FitShape::general) {
    return propertyValue(
        kernels::siProperties(
            kernels::evaluateGeneral(range.terms,
                                     kernels::TemperatureTerms(kelvin)),
            kelvin),
        property);
  }
  const auto& c = range.lanes;
  const bool whole = range.shape == FitShape::wholeExponents;
  const double t = kelvin;
  if constexpr (property == Property::cp) {
    // The conditional evaluates only the chosen side, so the division is done just for whole
    // exponents.
    return kernels::siHeatCapacity(whole ? kernels::wholeCp(c, t, 1.0 / t)
                                         : kernels::polynomialCp(c, t));
  } else if constexpr (property == Property::h) {
    return kernels::siEnthalpy(
        whole ? kernels::wholeH(c, t, 1.0 / t, std::log(t))
              : kernels::polynomialH(c, t),
        t);
  } else if constexpr (property == Property::s) {
    const double log = std::log(t);
    return kernels::siEntropy(whole ? kernels::wholeS(c, t, 1.0 / t, log)
                                    : kernels::polynomialS(c, t, log));
  } else {
    // G is taken from the full set of reduced properties, so this branch needs all the temperature
    // terms.
    const kernels::TemperatureTerms x(t);
    const ReducedProperties reduced =
        whole ? kernels::evaluateLanes<FitShape::wholeExponents>(c, x)
              : kernels::evaluateLanes<FitShape::polynomial>(c, x);
    return kernels::siProperties(reduced, t).g;
  }
}

template <Property property>
void evaluateRanges(const std::vector<CompiledRange>& ranges,
                    const double* temperatures, double* out,
                    std::size_t count) {
  constexpr double notCovered = std::numeric_limits<double>::quiet_NaN();
  for (std::size_t i = 0; i < count; ++i) {
    const double kelvin = temperatures[i];
    double value = notCovered;
    // The search stops at the first covering range, so order decides at a shared bound. With no
    // ranges at all, each output stays NaN.
    for (const CompiledRange& range : ranges) {
      if (kernels::covers(range, kelvin)) {
        value = propertyOf<property>(range, kelvin);
        break;
      }
    }
    out[i] = value;
  }
}

}  // namespace

double propertyValue(const Properties& properties, Property property) {
  switch (property) {
    case Property::cp:
      return properties.cp;
    case Property::h:
      return properties.h;
    case Property::s:
      return properties.s;
    case Property::g:
      return properties.g;
  }
  // Reached only for a value outside the enumerators; the switch has no default.
  return std::numeric_limits<double>::quiet_NaN();
}

void evaluateEach(const Species& species, Property property,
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

}  // namespace varnel::python
