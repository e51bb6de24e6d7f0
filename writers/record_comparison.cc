#include "writers/record_comparison.h"

#include <bit>
#include <cstdint>

namespace varnel {

namespace {

bool sameBits(double a, double b) {
  return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

bool differs(std::string* difference, std::string what) {
  if (difference != nullptr) *difference = std::move(what);
  return false;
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
      return differs(difference, "molecular weight");
    }
    if (!sameBits(a.heatOfFormation298, b.heatOfFormation298)) {
      return differs(difference, "heat of formation");
    }
  }
  for (std::size_t i = 0; i < a.ranges.size(); ++i) {
    const TemperatureRange& x = a.ranges[i];
    const TemperatureRange& y = b.ranges[i];
    const std::string range = "range " + std::to_string(i + 1) + " ";
    if (!sameBits(x.tLow, y.tLow)) return differs(difference, range + "tLow");
    if (!sameBits(x.tHigh, y.tHigh)) {
      return differs(difference, range + "tHigh");
    }
    if (x.termCount != y.termCount) {
      return differs(difference, range + "term count");
    }
    for (std::int32_t t = 0; t < x.termCount && t < maxTermCount; ++t) {
      if (!sameBits(x.exponents[t], y.exponents[t])) {
        return differs(difference, range + "exponent " + std::to_string(t + 1));
      }
      if (!sameBits(x.coefficients[t], y.coefficients[t])) {
        return differs(difference,
                       range + "coefficient " + std::to_string(t + 1));
      }
    }
    if (!sameBits(x.enthalpyConstant, y.enthalpyConstant)) {
      return differs(difference, range + "b1");
    }
    if (!sameBits(x.entropyConstant, y.entropyConstant)) {
      return differs(difference, range + "b2");
    }
    if (whole && !sameBits(x.h298MinusH0, y.h298MinusH0)) {
      return differs(difference, range + "H(298.15)-H(0)");
    }
  }
  return true;
}

}  // namespace varnel
