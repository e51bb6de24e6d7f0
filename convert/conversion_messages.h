#ifndef VARNEL_CONVERT_CONVERSION_MESSAGES_H_
#define VARNEL_CONVERT_CONVERSION_MESSAGES_H_

#include <string>

#include "convert/conversion.h"

namespace varnel {

// The messages of a conversion, one per line in the form compilers use,
// "path[:line[:column]]: severity: message [SPECIES]": each repair (a
// warning with the checker's code; an identical duplicate dropped is a
// note, and counts as no repair), each guess (an error that leaves its
// species out, or a warning where the guesses are kept, which counts as
// a repair), each species left out (a warning with
// its reason's code) or not found (a warning), the duplicates dropped and
// what was derived (notes); with a refit, a warning for each species
// written with a refit's max |dCp/R| above 0.25 and a note of how many
// were refitted, their median max |dCp/R| and the worst; then "N species
// written, M left out, R repairs".
std::string formatConversionMessages(const ConvertResult& result,
                                     const std::string& inputPath);

}  // namespace varnel

#endif  // VARNEL_CONVERT_CONVERSION_MESSAGES_H_
