#include "text/number_parsing.h"

#include <charconv>
#include <cstring>
#include <limits>
#include <string>
#include <system_error>

#include "text/one_pass_real.h"
#include "text/short_real.h"

namespace varnel {

namespace {

constexpr bool isDigit(char c) { return c >= '0' && c <= '9'; }

// White space as the C conversions skip it.
constexpr bool isSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' ||
         c == '\r';
}

constexpr bool isExponentLetter(char c) {
  return c == 'E' || c == 'e' || c == 'D' || c == 'd';
}

std::size_t skipSpace(std::string_view text, std::size_t i) {
  while (i < text.size() && isSpace(text[i])) ++i;
  return i;
}

std::size_t skipDigits(std::string_view text, std::size_t i) {
  while (i < text.size() && isDigit(text[i])) ++i;
  return i;
}

// Exponents are clamped here; any number with a decimal exponent this large
// is far outside the range of a double either way.
constexpr long exponentClamp = 100000000;

// The value of a mantissa whose conversion was out of range: infinity when
// it overflowed, zero when it underflowed.
double outOfRangeValue(std::string_view mantissa, long exponent) {
  // Decimal position of the first non-zero digit relative to the point.
  long magnitude = 0;
  bool seenPoint = false;
  bool seenNonZero = false;
  for (char c : mantissa) {
    if (c == '.') {
      seenPoint = true;
    } else if (!seenNonZero && c == '0') {
      if (seenPoint) --magnitude;
    } else if (!seenNonZero) {
      seenNonZero = true;
      if (!seenPoint) magnitude = 1;
      else break;
    } else if (!seenPoint) {
      ++magnitude;
    } else {
      break;
    }
  }
  return magnitude + exponent > 0 ? std::numeric_limits<double>::infinity()
                                  : 0.0;
}

// Any mantissa with any exponent, through the correctly rounding
// conversion of the standard library.
double convertLong(std::string_view mantissa, long exponent) {
  char small[128];
  std::string large;
  char* text = small;
  const std::size_t needed = mantissa.size() + 16;
  if (needed > sizeof small) {
    large.resize(needed);
    text = large.data();
  }
  std::memcpy(text, mantissa.data(), mantissa.size());
  char* end = text + mantissa.size();
  if (exponent != 0) {
    *end++ = 'e';
    end = std::to_chars(end, text + needed, exponent).ptr;
  }
  double value = 0.0;
  const std::from_chars_result result =
      std::from_chars(text, end, value, std::chars_format::general);
  if (result.ec == std::errc::result_out_of_range) {
    value = outOfRangeValue(mantissa, exponent);
  }
  return value;
}

}  // namespace

// Kept out of line, so that a field on the fast path does not pay for
// setting up this function's frame.
[[gnu::noinline]] double parseRealGeneral(std::string_view field) {
  std::size_t i = skipSpace(field, 0);
  bool negative = false;
  if (i < field.size() && (field[i] == '+' || field[i] == '-')) {
    negative = field[i] == '-';
    ++i;
  }
  // The mantissa's digits are gathered into an integer on the way, as far
  // as they fit, for the exact short path below.
  const std::size_t mantissaStart = i;
  DigitRun digits = scanDigits(field, i);
  std::size_t j = digits.end;
  std::size_t fractionDigits = 0;
  if (j < field.size() && field[j] == '.') {
    const DigitRun fraction = scanDigits(field, j + 1, digits);
    fractionDigits = fraction.end - (j + 1);
    digits = fraction;
    j = fraction.end;
  }
  if (digits.count == 0) return 0.0;
  const std::string_view mantissa = field.substr(mantissaStart, j - mantissaStart);

  // Exponent: a letter with an optional sign and digits, or (Fortran) a
  // sign and digits with no letter. Without digits it is not part of it.
  long exponent = 0;
  std::size_t e = j;
  if (e < field.size() && isExponentLetter(field[e])) ++e;
  bool exponentNegative = false;
  if (e < field.size() && (field[e] == '+' || field[e] == '-')) {
    exponentNegative = field[e] == '-';
    ++e;
  }
  const bool hasLetterOrSign = e > j;
  const std::size_t exponentEnd = skipDigits(field, e);
  if (hasLetterOrSign && exponentEnd > e) {
    for (std::size_t k = e; k < exponentEnd; ++k) {
      exponent = exponent * 10 + (field[k] - '0');
      if (exponent > exponentClamp) exponent = exponentClamp;
    }
    if (exponentNegative) exponent = -exponent;
  }

  double value = 0.0;
  if (!exactShortPath(digits, exponent - static_cast<long>(fractionDigits),
                      value)) {
    value = convertLong(mantissa, exponent);
  }
  return negative ? -value : value;
}

double parseReal(std::string_view field) {
  double value = 0.0;
  if (parseRealOnePass(field, value)) return value;
  return parseRealGeneral(field);
}

std::int32_t parseInteger(std::string_view text) {
  std::size_t i = skipSpace(text, 0);
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  // Accumulate towards the sign so the negative limit is reachable.
  constexpr std::int64_t limit = std::numeric_limits<std::int32_t>::max();
  std::int64_t value = 0;
  for (; i < text.size() && isDigit(text[i]); ++i) {
    value = value * 10 + (text[i] - '0');
    if (value > limit + 1) value = limit + 1;
  }
  if (negative) return static_cast<std::int32_t>(-value);
  return static_cast<std::int32_t>(value > limit ? limit : value);
}

}  // namespace varnel
