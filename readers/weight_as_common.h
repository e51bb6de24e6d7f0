#ifndef VARNEL_READERS_WEIGHT_AS_COMMON_H_
#define VARNEL_READERS_WEIGHT_AS_COMMON_H_

#include <string>

#include "thermo/species_record.h"

namespace varnel {

// The molecular weight an old-form record holds in place of its common
// temperature, as some files write it: columns 66-73 hold 26.98 for AL, so
// that its ranges read 200-26.98 and 26.98-933.61 K. That is a common
// temperature below the record's low bound that equals the weight of its
// formula from the standard atomic weights within a thousandth of it.
// Returns that weight, g/mol, or 0 when the record does not show the
// pattern (any record of other than two ranges, or without elements).
double weightAsCommonTemperature(const SpeciesRecord& record);

// What the checker reports for such a record and the converter leaves it
// out for, weight being weightAsCommonTemperature's, with the temperatures
// and the weight as number writes them.
std::string weightAsCommonText(const SpeciesRecord& record, double weight,
                               std::string (*number)(double));

}  // namespace varnel

#endif  // VARNEL_READERS_WEIGHT_AS_COMMON_H_
