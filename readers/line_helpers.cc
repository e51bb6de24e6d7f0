#include "readers/line_helpers.h"

#include <charconv>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <system_error>

namespace varnel {

namespace {

constexpr bool isControl(unsigned char byte) {
  return byte < 0x20 || byte == 0x7F;
}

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

// The digits of a mantissa as an integer, while they fit.
struct DigitRun {
  std::size_t end = 0;     // position after the last digit
  std::size_t count = 0;   // digits seen, leading zeros included
  std::uint64_t value = 0;
  bool exact = true;       // value holds every digit seen
};

// Largest value to which one more digit can still be added exactly.
constexpr std::uint64_t digitLimit = 999999999999999999ull;  // 10^18 - 1

// Scans the digits from position i, continuing the run before.
DigitRun scanDigits(std::string_view text, std::size_t i, DigitRun run = {}) {
  for (; i < text.size() && isDigit(text[i]); ++i) {
    ++run.count;
    if (run.value <= digitLimit) {
      run.value = run.value * 10 + static_cast<std::uint64_t>(text[i] - '0');
    } else {
      run.exact = false;
    }
  }
  run.end = i;
  return run;
}

// Integers up to 2^53 and powers of ten up to 10^22 are exact doubles, so
// their product or quotient is one correctly rounded operation: the same
// double a correctly rounding conversion gives. This needs arithmetic in
// double precision proper, as SSE2 and every 64-bit target does it.
constexpr std::uint64_t largestExactInteger = std::uint64_t{1} << 53;
constexpr double exactPowersOfTen[] = {
    1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
    1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr long largestExactPower = 22;
constexpr bool doubleArithmeticIsExact = FLT_EVAL_METHOD == 0;

// The value of the digits times 10^scale when the short path gives it
// exactly; false leaves the number to the general conversion.
bool exactShortPath(const DigitRun& digits, long scale, double& value) {
  if (!doubleArithmeticIsExact || !digits.exact) return false;
  if (digits.value == 0) {
    value = 0.0;  // zero whatever the exponent
    return true;
  }
  if (digits.value > largestExactInteger || scale < -largestExactPower ||
      scale > largestExactPower) {
    return false;
  }
  const double integer = static_cast<double>(digits.value);
  value = scale < 0 ? integer / exactPowersOfTen[-scale]
                    : integer * exactPowersOfTen[scale];
  return true;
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

LineSource::LineSource(std::istream& input, std::size_t blockSize)
    : input_(input), buffer_(blockSize > 0 ? blockSize : 1) {}

bool LineSource::refill() {
  if (ended_) return false;
  // istream::read turns a failing stream buffer (a read error, a directory
  // opened as a file) into a state bit instead of an exception.
  input_.read(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
  const std::streamsize got = input_.gcount();
  position_ = 0;
  filled_ = got > 0 ? static_cast<std::size_t>(got) : 0;
  if (!input_) ended_ = true;
  return filled_ > 0;
}

int LineSource::readRawLine(std::string& line) {
  line.clear();
  for (;;) {
    if (position_ == filled_ && !refill()) break;
    const char* start = buffer_.data() + position_;
    const std::size_t available = filled_ - position_;
    const void* found = std::memchr(start, '\n', available);
    const std::size_t length =
        found ? static_cast<std::size_t>(static_cast<const char*>(found) - start)
              : available;
    // Copy the segment, dropping control bytes in runs.
    std::size_t runStart = 0;
    for (std::size_t i = 0; i < length; ++i) {
      if (isControl(static_cast<unsigned char>(start[i]))) {
        line.append(start + runStart, i - runStart);
        runStart = i + 1;
      }
    }
    line.append(start + runStart, length - runStart);
    if (found) {
      position_ += length + 1;
      return 0;
    }
    position_ = filled_;
  }
  // Bytes that were all control characters before the end make no line.
  return line.empty() ? -1 : 0;
}

int readRawLine(LineSource& input, std::string& line) {
  return input.readRawLine(line);
}

int readDataLine(LineSource& input, std::string& line) {
  for (;;) {
    if (input.readRawLine(line) != 0) return -1;
    const std::string_view trimmed = trimBlanks(line);
    if (trimmed.empty() || trimmed.front() == '!') continue;
    return 0;
  }
}

std::string_view trimBlanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(' ');
  return text.substr(first, last - first + 1);
}

std::string toUpperCopy(std::string_view text) {
  std::string copy(text);
  for (char& c : copy) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return copy;
}

bool startsWithWord(std::string_view line, std::string_view word) {
  return line.size() >= word.size() &&
         toUpperCopy(line.substr(0, word.size())) == word;
}

std::string_view cutField(std::string_view line, std::size_t column,
                          std::size_t width) {
  if (column == 0 || column > line.size()) return {};
  return line.substr(column - 1, width);
}

double parseReal(std::string_view field) {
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
