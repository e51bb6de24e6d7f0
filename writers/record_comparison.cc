#include "writers/record_comparison.h"

#include <bit>
#include <cstdint>

#include "text/number_writing.h"

namespace varnel {

namespace {

bool sameBits(double a, double b) {
  return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

bool differs(std::string* difference, std::string what) {
  if (difference != nullptr) *difference = std::move(what);
  return false;
}

// For a number: what b holds and what a holds instead.
bool differsNumber(std::string* difference, std::string what, double a,
                   double b) {
  return differs(difference, what + " " + shortestFloatText(b) +
                                 " reads back as " + shortestFloatText(a));
}

}  // namespace

bool recordsAgree(const SpeciesRecord& a, const SpeciesRecord& b,
                  Agreement agreement, std::string* difference) {
  if (a.name != b.name) return differs(difference, "name");
  if (a.remark != b.remark) return differs(difference, "remark");
  if (a.phase != b.phase) return differs(difference, "phase");
  if (!(a.composition == b.composition)) {
    return differs(difference, "composition");
  }
  if (a.ranges.size() != b.ranges.size()) {
    return differs(difference, "number of ranges");
  }
  const bool whole = agreement == Agreement::wholeRecord;
  if (whole) {
    if (a.referenceCode != b.referenceCode) {
      return differs(difference, "reference code");
    }
    if (!sameBits(a.molecularWeight, b.molecularWeight)) {
      return differsNumber(difference, "molecular weight", a.molecularWeight,
                           b.molecularWeight);
    }
    if (!sameBits(a.heatOfFormation298, b.heatOfFormation298)) {
      return differsNumber(difference, "heat of formation",
                           a.heatOfFormation298, b.heatOfFormation298);
    }
  }
  for (std::size_t i = 0; i < a.ranges.size(); ++i) {
    const TemperatureRange& x = a.ranges[i];
    const TemperatureRange& y = b.ranges[i];
    const std::string range = "range " + std::to_string(i + 1) + " ";
    if (!sameBits(x.tLow, y.tLow)) {
      return differsNumber(difference, range + "tLow", x.tLow, y.tLow);
    }
    if (!sameBits(x.tHigh, y.tHigh)) {
      return differsNumber(difference, range + "tHigh", x.tHigh, y.tHigh);
    }
    if (x.termCount != y.termCount) {
      return differs(difference, range + "term count");
    }
    for (std::int32_t t = 0; t < x.termCount && t < maxTermCount; ++t) {
      if (!sameBits(x.exponents[t], y.exponents[t])) {
        return differsNumber(difference,
                             range + "exponent " + std::to_string(t + 1),
                             x.exponents[t], y.exponents[t]);
      }
      if (!sameBits(x.coefficients[t], y.coefficients[t])) {
        return differsNumber(difference,
                             range + "coefficient " + std::to_string(t + 1),
                             x.coefficients[t], y.coefficients[t]);
      }
    }
    if (!sameBits(x.enthalpyConstant, y.enthalpyConstant)) {
      return differsNumber(difference, range + "b1", x.enthalpyConstant,
                           y.enthalpyConstant);
    }
    if (!sameBits(x.entropyConstant, y.entropyConstant)) {
      return differsNumber(difference, range + "b2", x.entropyConstant,
                           y.entropyConstant);
    }
    if (whole && !sameBits(x.h298MinusH0, y.h298MinusH0)) {
      return differsNumber(difference, range + "H(298.15)-H(0)", x.h298MinusH0,
                           y.h298MinusH0);
    }
  }
  return true;
}

}  // namespace varnel
