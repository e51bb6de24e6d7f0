#ifndef VARNEL_CHECK_PLAIN_NUMBER_H_
#define VARNEL_CHECK_PLAIN_NUMBER_H_

#include <string_view>

namespace varnel {

// Whether field is blank or a plain number: blanks, an optional sign,
// digits with an optional '.' (one digit at least), an optional exponent
// of a letter (E, e, D or d), an optional sign and one or two digits, then
// blanks. Such a field reads as written: inspectNumber finds no issue in
// it, and fillNumberBlanks, which fills only blanks inside a number, leaves
// it as it is. false says only that inspectNumber must decide.
//
// Saves the whole inspection of a field, and the diagnostic made for it,
// on nearly every field of a real file (figures in bench/README.md).
bool isPlainNumber(std::string_view field);

// The same for an integer field as inspectInteger judges it: blanks, an
// optional sign, digits, blanks.
bool isPlainInteger(std::string_view field);

}  // namespace varnel

#endif  // VARNEL_CHECK_PLAIN_NUMBER_H_
