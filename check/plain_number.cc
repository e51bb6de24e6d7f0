#include "check/plain_number.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace varnel {

namespace {

// With at most this many digits before the point and a two-digit exponent,
// a number stays far below the largest double.
constexpr std::ptrdiff_t plainIntegerDigits = 100;
constexpr std::ptrdiff_t plainExponentDigits = 2;

constexpr bool isDigit(char c) { return c >= '0' && c <= '9'; }
constexpr bool isSign(char c) { return c == '+' || c == '-'; }
constexpr bool isExponentLetter(char c) {
  return c == 'E' || c == 'e' || c == 'D' || c == 'd';
}

// Whether the eight bytes of word are all digits: each has the high nibble
// 3, and adding 6 keeps it there only for 0 to 9 (no byte carries into the
// next where the first test holds).
bool eightDigits(std::uint64_t word) {
  constexpr std::uint64_t highNibbles = 0xF0F0F0F0F0F0F0F0u;
  constexpr std::uint64_t threes = 0x3030303030303030u;
  constexpr std::uint64_t sixes = 0x0606060606060606u;
  return (word & highNibbles) == threes &&
         ((word + sixes) & highNibbles) == threes;
}

// Past the digits from p: eight at a time while they last, then one by one.
const char* skipDigits(const char* p, const char* end) {
  while (end - p >= 8) {
    std::uint64_t word;
    std::memcpy(&word, p, sizeof word);
    if (!eightDigits(word)) break;
    p += 8;
  }
  while (p < end && isDigit(*p)) ++p;
  return p;
}

const char* skipBlanks(const char* p, const char* end) {
  while (p < end && *p == ' ') ++p;
  return p;
}

}  // namespace

bool isPlainNumber(std::string_view field) {
  const char* end = field.data() + field.size();
  const char* p = skipBlanks(field.data(), end);
  if (p == end) return true;
  if (isSign(*p)) ++p;
  const char* integer = p;
  p = skipDigits(p, end);
  const std::ptrdiff_t integerDigits = p - integer;
  std::ptrdiff_t digits = integerDigits;
  if (p < end && *p == '.') {
    const char* fraction = ++p;
    p = skipDigits(p, end);
    digits += p - fraction;
  }
  if (digits == 0 || integerDigits > plainIntegerDigits) return false;
  if (p < end && isExponentLetter(*p)) {
    ++p;
    if (p < end && isSign(*p)) ++p;
    const char* exponent = p;
    p = skipDigits(p, end);
    if (p == exponent || p - exponent > plainExponentDigits) return false;
  }
  return skipBlanks(p, end) == end;
}

bool isPlainInteger(std::string_view field) {
  const char* end = field.data() + field.size();
  const char* p = skipBlanks(field.data(), end);
  if (p == end) return true;
  if (isSign(*p)) ++p;
  const char* digits = p;
  p = skipDigits(p, end);
  return p != digits && skipBlanks(p, end) == end;
}

}  // namespace varnel
