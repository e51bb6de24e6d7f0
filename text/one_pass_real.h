#ifndef VARNEL_TEXT_ONE_PASS_REAL_H_
#define VARNEL_TEXT_ONE_PASS_REAL_H_

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "text/short_real.h"

namespace varnel {

// The fast path of parseReal for a whole field. Nearly every field of a fit
// file is blanks, a sign, at most 19 digits with a point, and an exponent of
// a few digits, with a value on the exact short path. Such a field is read
// here in one pass over pointers, eight fraction digits at a time, instead
// of through the general scanner's positions and its records of what it
// saw (figures in bench/README.md). number_exactness_test compares it with
// the general parser on random fields, garbage included.

// Whether the eight bytes of word, loaded from text in memory order on a
// little-endian machine, are all decimal digits.
inline bool isEightDigits(std::uint64_t word) {
  constexpr std::uint64_t highNibbles = 0xF0F0F0F0F0F0F0F0ull;
  constexpr std::uint64_t digitNibbles = 0x3030303030303030ull;
  // '0'-'9' keep 3 as their high nibble after adding 6; ':' and above lose
  // it. No byte carries into the next unless it fails the first test.
  return (word & highNibbles) == digitNibbles &&
         ((word + 0x0606060606060606ull) & highNibbles) == digitNibbles;
}

// The value of eight decimal digits loaded as for isEightDigits:
// neighbouring digits are combined into pairs, then the pairs into the two
// halves and the halves into one number by two multiplications.
inline std::uint64_t eightDigitsValue(std::uint64_t word) {
  constexpr std::uint64_t lowByteOfEachHalf = 0x000000FF000000FFull;
  word -= 0x3030303030303030ull;
  word = word * 10 + (word >> 8);
  return ((word & lowByteOfEachHalf) * (100 + (1000000ull << 32)) +
          ((word >> 16) & lowByteOfEachHalf) * (1 + (10000ull << 32))) >>
         32;
}

// Most mantissa digits read here: 19 digits always fit 64 bits.
inline constexpr std::size_t onePassMostDigits = 19;
// Most exponent digits read here; longer exponents go the general way.
inline constexpr std::size_t onePassMostExponentDigits = 4;

// Reads the field when it has the usual shape: blanks (0x20 only), an
// optional sign, digits with an optional point (at least one digit, at most
// 19 in all), then optionally E, e, D or d with an optional sign, or a sign
// alone, and up to four exponent digits; whatever follows is ignored, as
// parseReal ignores it. Returns true and sets value to what parseReal gives
// when the field has that shape and its value is on the exact short path;
// false otherwise, leaving value alone.
inline bool parseRealOnePass(std::string_view field, double& value) {
  const char* p = field.data();
  const char* const end = p + field.size();
  while (p != end && *p == ' ') ++p;
  bool negative = false;
  if (p != end && (*p == '-' || *p == '+')) {
    negative = *p == '-';
    ++p;
  }

  std::uint64_t digits = 0;
  const char* const mantissaStart = p;
  while (p != end && static_cast<unsigned char>(*p - '0') < 10) {
    digits = digits * 10 + static_cast<std::uint64_t>(*p - '0');
    ++p;
  }
  std::size_t digitCount = static_cast<std::size_t>(p - mantissaStart);
  std::size_t fractionDigits = 0;
  if (p != end && *p == '.') {
    ++p;
    const char* const fractionStart = p;
    if constexpr (std::endian::native == std::endian::little) {
      constexpr std::size_t wordBytes = sizeof(std::uint64_t);
      constexpr std::uint64_t eightDigitScale = 100000000ull;  // 10^8
      if (static_cast<std::size_t>(end - p) >= wordBytes &&
          digitCount + wordBytes <= onePassMostDigits) {
        std::uint64_t word;
        std::memcpy(&word, p, wordBytes);
        if (isEightDigits(word)) {
          digits = digits * eightDigitScale + eightDigitsValue(word);
          p += wordBytes;
        }
      }
    }
    while (p != end && static_cast<unsigned char>(*p - '0') < 10) {
      digits = digits * 10 + static_cast<std::uint64_t>(*p - '0');
      ++p;
    }
    fractionDigits = static_cast<std::size_t>(p - fractionStart);
    digitCount += fractionDigits;
  }
  // No digits, or too many to have been summed exactly: the general way.
  if (digitCount == 0 || digitCount > onePassMostDigits) return false;

  long exponent = 0;
  const char* e = p;
  if (e != end && (*e == 'E' || *e == 'e' || *e == 'D' || *e == 'd')) ++e;
  bool exponentNegative = false;
  if (e != end && (*e == '+' || *e == '-')) {
    exponentNegative = *e == '-';
    ++e;
  }
  // A letter or sign without digits is no part of the number.
  if (e != p) {
    const char* const exponentStart = e;
    while (e != end && static_cast<unsigned char>(*e - '0') < 10) {
      if (static_cast<std::size_t>(e - exponentStart) ==
          onePassMostExponentDigits) {
        return false;
      }
      exponent = exponent * 10 + (*e - '0');
      ++e;
    }
    if (exponentNegative) exponent = -exponent;
  }

  DigitRun run;
  run.count = digitCount;
  run.value = digits;
  double magnitude = 0.0;
  if (!exactShortPath(run, exponent - static_cast<long>(fractionDigits),
                      magnitude)) {
    return false;
  }
  value = negative ? -magnitude : magnitude;
  return true;
}

}  // namespace varnel

#endif  // VARNEL_TEXT_ONE_PASS_REAL_H_
