#ifndef VARNEL_TEXT_NUMBER_INSPECTION_H_
#define VARNEL_TEXT_NUMBER_INSPECTION_H_

#include <cstddef>
#include <string_view>

namespace varnel {

// How a numeric field's text compares with what parseReal or parseInteger
// makes of it.
enum class NumberIssue {
  none,                // blank, or a plain number with blanks around it
  letterlessExponent,  // the exponent is a sign and digits with no letter
                       // (1.48308754-03): read, but only by a mend
  trailingText,        // text after the number that is not read
                       // (-0.35101023E+ 0 reads as -0.35101023)
  noNumber,            // not blank, but no number at its start: reads 0
  outOfRange,          // beyond the range of a double: reads as infinity
};

// What inspectNumber found and where.
struct NumberInspection {
  NumberIssue issue = NumberIssue::none;
  std::size_t offset = 0;  // 0-based position in the field of the issue
};

// Inspects a real-number field as parseReal reads it: optional blanks, an
// optional sign, digits with an optional '.', an optional exponent (E, e, D
// or d with an optional sign and digits), blanks. A D exponent is as plain
// as an E exponent. Reports the first issue that changes or mends the value;
// offset points at the exponent's sign, the first unread character, or the
// number's first character.
NumberInspection inspectNumber(std::string_view field);

// The same for an integer field as parseInteger reads it: optional blanks,
// an optional sign, digits, blanks. Never reports an exponent.
NumberInspection inspectInteger(std::string_view field);

}  // namespace varnel

#endif  // VARNEL_TEXT_NUMBER_INSPECTION_H_
