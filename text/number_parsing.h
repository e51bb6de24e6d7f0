#ifndef VARNEL_TEXT_NUMBER_PARSING_H_
#define VARNEL_TEXT_NUMBER_PARSING_H_

#include <cstdint>
#include <string_view>

namespace varnel {

// The number at the start of a numeric field, 0 when there is none. Leading
// white space is skipped; then an optional sign, digits with an optional '.',
// and an optional exponent: E, e, D or d with an optional sign and digits,
// or, as Fortran writes it, a sign and digits right after the mantissa
// (1.48308754-03). Whatever follows is ignored. Hexadecimal, inf and nan are
// not numbers here. Correctly rounded; a number beyond the range of a double
// gives +-infinity, one too small a subnormal or 0. Independent of locale.
double parseReal(std::string_view field);

// parseReal without its one-pass fast path (text/one_pass_real.h): the same
// value for every field, by the general reading that fields of any shape
// take.
double parseRealGeneral(std::string_view field);

// The decimal integer at the start of the text: leading white space skipped,
// an optional sign, the digits up to the first other character; 0 when there
// are no digits. Saturates at the limits of a 32-bit integer.
std::int32_t parseInteger(std::string_view text);

}  // namespace varnel

#endif  // VARNEL_TEXT_NUMBER_PARSING_H_
