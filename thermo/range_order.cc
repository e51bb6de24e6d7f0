/*
 * Finds the first temperature range of a species record whose bounds do not ascend, and words the
 * message about it. A range whose low bound is not below its high bound is still accepted when it
 * has equal bounds, touches a neighbour that has width, and holds either zeros or that neighbour's
 * fit. The checks take an index into the record's ranges without testing it, so callers must keep
 * it below their count.
 */
#include "thermo/range_order.h"

#include <algorithm>

namespace varnel {

namespace {

bool sameFit(const TemperatureRange& a, const TemperatureRange& b) {
  return a.termCount == b.termCount && a.exponents == b.exponents &&
         a.coefficients == b.coefficients &&
         a.enthalpyConstant == b.enthalpyConstant &&
         a.entropyConstant == b.entropyConstant;
}

// False for equal or reversed bounds, and also when either bound is NaN.
bool hasWidth(const TemperatureRange& range) {
  return range.tLow < range.tHigh;
}

// The range of a width that range i of no width stands beside, below it
// first; nullptr for none.
const TemperatureRange* neighbourWithWidth(const SpeciesRecord& record,
                                           std::size_t i) {
  const TemperatureRange& range = record.ranges[i];
  // Reversed or NaN bounds leave here, so no fit can excuse them. With 300 to 1000 followed by
  // 1000 to 1000, the second range goes on and finds the first below it.
  if (range.tLow != range.tHigh) return nullptr;
  if (i > 0) {
    const TemperatureRange& below = record.ranges[i - 1];
    if (hasWidth(below) && below.tHigh == range.tLow) return &below;
  }
  if (i + 1 < record.ranges.size()) {
    const TemperatureRange& above = record.ranges[i + 1];
    if (hasWidth(above) && above.tLow == range.tHigh) return &above;
  }
  return nullptr;
}

}  // namespace

bool holdsOnlyZeros(const TemperatureRange& range) {
  // The clamp keeps the scan inside the coefficients even when termCount is negative or too large;
  // with no terms, the two constants alone decide.
  const std::size_t terms = static_cast<std::size_t>(
      std::clamp(range.termCount, 0, maxTermCount));
  return std::all_of(range.coefficients.begin(),
                     range.coefficients.begin() +
                         static_cast<std::ptrdiff_t>(terms),
                     [](double a) { return a == 0.0; }) &&
         range.enthalpyConstant == 0.0 && range.entropyConstant == 0.0;
}

bool isEmptyHalf(const SpeciesRecord& record, std::size_t i) {
  const TemperatureRange* neighbour = neighbourWithWidth(record, i);
  return neighbour != nullptr &&
         (holdsOnlyZeros(record.ranges[i]) ||
          sameFit(record.ranges[i], *neighbour));
}

bool isBadRange(const SpeciesRecord& record, std::size_t i) {
  return !hasWidth(record.ranges[i]) && !isEmptyHalf(record, i);
}

std::size_t firstBadRange(const SpeciesRecord& record) {
  for (std::size_t i = 0; i < record.ranges.size(); ++i) {
    if (isBadRange(record, i)) return i;
  }
  // The range count means that none is bad, as for a record without ranges.
  return record.ranges.size();
}

std::string badRangeText(const SpeciesRecord& record, std::size_t i,
                         std::string (*number)(double)) {
  const TemperatureRange& range = record.ranges[i];
  std::string text = "range " + std::to_string(i + 1) + " runs from " +
                     number(range.tLow) + " to " + number(range.tHigh) +
                     " K: its low bound is not below its high bound";
  // For a bad range, having a neighbour means isEmptyHalf turned it down because of its fit, which
  // is what the added words rely on.
  if (neighbourWithWidth(record, i) != nullptr) {
    text +=
        ", and it holds a second, distinct fit (the other half of a fit of "
        "one range holds zeros or the same fit)";
  }
  return text;
}

}  // namespace varnel
