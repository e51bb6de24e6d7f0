#include "text/number_inspection.h"

#include <algorithm>
#include <cmath>

#include "text/number_parsing.h"

namespace varnel {

namespace {

constexpr bool isDigit(char c) { return c >= '0' && c <= '9'; }
constexpr bool isSign(char c) { return c == '+' || c == '-'; }
constexpr bool isExponentLetter(char c) {
  return c == 'E' || c == 'e' || c == 'D' || c == 'd';
}

std::size_t skipBlanks(std::string_view text, std::size_t i) {
  while (i < text.size() && text[i] == ' ') ++i;
  return i;
}

std::size_t skipDigits(std::string_view text, std::size_t i) {
  while (i < text.size() && isDigit(text[i])) ++i;
  return i;
}

// What follows the number at i: nothing but blanks, or unread text.
NumberInspection endOfNumber(std::string_view field, std::size_t i,
                             NumberInspection found) {
  const std::size_t rest = skipBlanks(field, i);
  if (rest < field.size()) return {NumberIssue::trailingText, rest};
  return found;
}

// Powers of ten below this many digits are far inside a double's range.
constexpr long finiteDigits = 300;

// The exponent written from i to end (a sign and digits, or nothing) as a
// number of digits, held to 2 * finiteDigits either way; 0 for none.
long exponentBelow(std::string_view text, std::size_t i, std::size_t end) {
  if (i >= end) return 0;
  const bool negative = text[i] == '-';
  if (isSign(text[i])) ++i;
  long value = 0;
  for (; i < end; ++i) {
    value = std::min(value * 10 + (text[i] - '0'), 2 * finiteDigits);
  }
  return negative ? -value : value;
}

}  // namespace

NumberInspection inspectNumber(std::string_view field) {
  const std::size_t start = skipBlanks(field, 0);
  if (start == field.size()) return {};
  std::size_t i = start;
  if (isSign(field[i])) ++i;
  const std::size_t integerEnd = skipDigits(field, i);
  std::size_t j = integerEnd;
  std::size_t digits = integerEnd - i;
  if (j < field.size() && field[j] == '.') {
    const std::size_t fractionEnd = skipDigits(field, j + 1);
    digits += fractionEnd - (j + 1);
    j = fractionEnd;
  }
  if (digits == 0) return {NumberIssue::noNumber, start};

  NumberInspection found;
  std::size_t exponentStart = j;  // of the exponent's sign or digits
  if (j < field.size() && isExponentLetter(field[j])) {
    std::size_t e = j + 1;
    exponentStart = e;
    if (e < field.size() && isSign(field[e])) ++e;
    const std::size_t exponentEnd = skipDigits(field, e);
    // A letter without digits is no exponent: it and what follows are not
    // read.
    if (exponentEnd == e) return {NumberIssue::trailingText, j};
    j = exponentEnd;
  } else if (j < field.size() && isSign(field[j])) {
    const std::size_t exponentEnd = skipDigits(field, j + 1);
    if (exponentEnd == j + 1) return {NumberIssue::trailingText, j};
    found = {NumberIssue::letterlessExponent, j};
    j = exponentEnd;
  }
  found = endOfNumber(field, j, found);
  if (found.issue == NumberIssue::trailingText) return found;
  // Below 10^(integer digits + exponent) <= 10^300 a number is finite, as
  // nearly every one is: only the others are parsed to see.
  const long integerDigits = static_cast<long>(integerEnd - i);
  if (integerDigits + exponentBelow(field, exponentStart, j) > finiteDigits &&
      std::isinf(parseReal(field))) {
    return {NumberIssue::outOfRange, start};
  }
  return found;
}

NumberInspection inspectInteger(std::string_view field) {
  const std::size_t start = skipBlanks(field, 0);
  if (start == field.size()) return {};
  std::size_t i = start;
  if (isSign(field[i])) ++i;
  const std::size_t end = skipDigits(field, i);
  if (end == i) return {NumberIssue::noNumber, start};
  return endOfNumber(field, end, {});
}

}  // namespace varnel
