/*
 * Recognises a species record whose first range ends at the formula's molecular weight instead of
 * at a temperature, and words the message for it.
 */
#include "readers/weight_as_common.h"

#include <cmath>

#include "elements/atomic_weights.h"

namespace varnel {

namespace {

// Files write the weight to a few decimals, and their atomic weights may
// be a table older than ours.
constexpr double weightTolerance = 1e-3;

}  // namespace

double weightAsCommonTemperature(const SpeciesRecord& record) {
  if (record.ranges.size() != 2 || record.composition.empty()) return 0.0;
  const double common = record.ranges[0].tHigh;
  // Written with the negation so that a NaN on either side also gives 0.
  if (!(common < record.ranges[0].tLow)) return 0.0;
  const double weight = molecularWeightOf(record.composition);
  // For AL the weight is about 26.98, so a common temperature within 0.027 of it matches; a weight
  // not above zero cannot match.
  return weight > 0.0 && std::fabs(common - weight) <= weightTolerance * weight
             ? weight
             : 0.0;
}

std::string weightAsCommonText(const SpeciesRecord& record, double weight,
                               std::string (*number)(double)) {
  return "the common temperature " + number(record.ranges[0].tHigh) +
         " K (columns 66-73) is below the low bound " +
         number(record.ranges[0].tLow) + " K and is the formula's molecular "
         "weight, " + number(weight) +
         " g/mol: the file holds weights there; read it with "
         "--common-temperature K, such as the file's default common bound";
}

}  // namespace varnel
