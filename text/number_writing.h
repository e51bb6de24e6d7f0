#ifndef VARNEL_TEXT_NUMBER_WRITING_H_
#define VARNEL_TEXT_NUMBER_WRITING_H_

#include <cstddef>
#include <string>

namespace varnel {

// How a number is laid out in a fixed-width field: a printf-like
// conversion ('E' for d.ddddE+xx with precision fraction digits, 'f' for
// fixed with precision decimals) right-aligned in width columns, and the
// exponent letter the field is written with ('E' or 'D').
struct NumberField {
  std::size_t width = 0;
  int precision = 0;
  char conversion = 'E';
  char exponentLetter = 'E';
};

// The fraction digits of a d.ddddE+xx number that fills width columns
// with its sign: 8 for 15 columns (%15.8E), 9 for 16.
constexpr int scientificDigits(std::size_t width) {
  constexpr std::size_t otherCharacters = 7;  // sign, d, '.', E+xx
  return width > otherCharacters ? static_cast<int>(width - otherCharacters)
                                 : 0;
}

// Writes exactly field.width characters holding value, right-aligned, to
// out (room for field.width characters), and returns whether parseReal
// reads them back as the same double, bit for bit. The field's own layout comes first; when that does
// not read back exactly (or is too wide), the shortest decimal digits that
// do are laid out in the most readable way that fits: a shorter exponent,
// fixed notation, or a whole-number mantissa. When nothing exact fits, the
// field's layout rounded to the width is appended (scientific with fewer
// digits when even that is too wide) and the result is false. A NaN is
// never exact (the layout of 0 stands in); infinity is written as a number
// too large for a double.
bool writeNumberField(double value, const NumberField& field, char* out);

// writeNumberField for a value that may be rounded to the field (a derived
// one): the field's own layout, correctly rounded, when it fits, otherwise
// as writeNumberField writes it. Reading it back and writing that again
// gives the same text.
void writeRoundedField(double value, const NumberField& field, char* out);

// The shortest decimal text that reads back as value, always with a '.'
// in its mantissa and a signed exponent ("1000.0", "1.5e-05", "-2.25e+20"),
// so that YAML 1.1 and 1.2 readers alike take it for a float; ".inf",
// "-.inf" and ".nan" for the non-finite.
std::string shortestFloatText(double value);

}  // namespace varnel

#endif  // VARNEL_TEXT_NUMBER_WRITING_H_
