/*
 * Copies species records and evaluates their fits, giving H/RT, S/R and Cp/R at one temperature.
 * evaluateThermo picks a range with coveringRange and hands it to rangeValues, which tries the
 * whole-exponent sum first, falls back on sumTerms, and adds the integration constants last.
 * evaluateRange goes through the same rangeValues without the search, so both routes give the same
 * numbers for the same range.
 */
#include "thermo/species_record.h"

#include <cmath>

#include "thermo/temperature_powers.h"
#include "thermo/whole_exponent_terms.h"

namespace varnel {

namespace {
// Exponents closer than this to -1 (enthalpy) or 0 (entropy) take the
// logarithmic limit of the integral instead of dividing by almost zero.
constexpr double exponentTolerance = 1e-10;

// The one evaluation of a range, inline where the report evaluates every
// species.
inline ReducedProperties rangeValues(const TemperatureRange& range,
                                     const TemperaturePowers& powers) {
  ReducedProperties values;
  // A false return can come at any term but leaves values alone, so sumTerms starts again from the
  // first term and nothing is counted twice.
  if (!sumWholeExponentTerms(range, powers, values)) {
    values = sumTerms(range, powers);
  }
  values.hOverRT += range.enthalpyConstant / powers.temperature();
  values.sOverR += range.entropyConstant;
  return values;
}

}  // namespace

void addElement(Composition& composition, std::int32_t atomicNumber,
                std::int32_t count) {
  if (atomicNumber > 0 && count > 0) composition.tryInsert(atomicNumber, count);
}

// Each list and text must be given the allocator here: SpeciesMap releases its arena without
// running destructors, so a member left on the default resource would leak. A field added to the
// record must be added to this list too, or copies stored in a map lose it.
SpeciesRecord::SpeciesRecord(const SpeciesRecord& other,
                             const allocator_type& allocator)
    : ranges(other.ranges, allocator),
      phase(other.phase),
      name(other.name, allocator),
      remark(other.remark, allocator),
      referenceCode(other.referenceCode, allocator),
      composition(other.composition, allocator),
      molecularWeight(other.molecularWeight),
      heatOfFormation298(other.heatOfFormation298) {}

void SpeciesRecord::reset() {
  ranges.clear();
  referenceCode.clear();
  composition.clear();
  molecularWeight = 0.0;
  heatOfFormation298 = 0.0;
}

const TemperatureRange* coveringRange(const SpeciesRecord& record,
                                      double temperature) {
  for (const TemperatureRange& range : record.ranges) {
    // With ranges 200 to 1000 and 1000 to 6000, T = 1000 takes the first. A NaN temperature fails
    // both comparisons and gives nullptr.
    if (range.tLow <= temperature && temperature <= range.tHigh) {
      return &range;
    }
  }
  return nullptr;
}

ReducedProperties sumTerms(const TemperatureRange& range,
                           const TemperaturePowers& powers) {
  const double logT = powers.logT();
  ReducedProperties sums;
  const int terms =
      range.termCount < maxTermCount ? range.termCount : maxTermCount;
  for (int i = 0; i < terms; ++i) {
    const double e = range.exponents[i];
    const double term = range.coefficients[i] * powers.power(e);
    sums.cpOverR += term;
    // For e = 2 the term is divided by 3 here and by 2 for S/R. For e = -1 the divisor here would
    // be 0, so the term is multiplied by ln T, while S/R divides it by -1.
    sums.hOverRT += std::fabs(1.0 + e) < exponentTolerance ? term * logT
                                                           : term / (1.0 + e);
    sums.sOverR += std::fabs(e) < exponentTolerance ? term * logT : term / e;
  }
  return sums;
}

ReducedProperties evaluateRange(const TemperatureRange& range,
                                const TemperaturePowers& powers) {
  return rangeValues(range, powers);
}

int evaluateThermo(const SpeciesRecord& record, const TemperaturePowers& powers,
                   double& hOverRT, double& sOverR, double& cpOverR) {
  const TemperatureRange* covering =
      coveringRange(record, powers.temperature());
  if (covering == nullptr) return -1;
  const ReducedProperties values = rangeValues(*covering, powers);
  hOverRT = values.hOverRT;
  sOverR = values.sOverR;
  cpOverR = values.cpOverR;
  return 0;
}

int evaluateThermo(const SpeciesRecord& record, double temperature,
                   double& hOverRT, double& sOverR, double& cpOverR) {
  // Tested before the powers are made, so a temperature outside the ranges costs no logarithm or
  // std::pow calls.
  if (coveringRange(record, temperature) == nullptr) return -1;
  return evaluateThermo(record, TemperaturePowers(temperature), hOverRT,
                        sOverR, cpOverR);
}

}  // namespace varnel
