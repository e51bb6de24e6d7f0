#include "text/short_number_field.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>

namespace varnel {

namespace {

// The powers of ten a double holds exactly.
constexpr std::array<double, 23> exactPowers = {
    1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
    1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr int largestExactPower = 22;
// Whole numbers below this are exact doubles.
constexpr double exactWholeLimit = 9007199254740992.0;  // 2^53
constexpr double log10Of2 = 0.30102999566398120;
// Most digits a layout here shows, and with them the longest text.
constexpr int largestPrecision = 15;

// value scaled by 10^power, one correctly rounded operation.
double scaled(double value, int power) {
  return power >= 0 ? value * exactPowers[static_cast<std::size_t>(power)]
                    : value / exactPowers[static_cast<std::size_t>(-power)];
}

// std::nearbyint(magnitude) for magnitude >= 0 without the library's call,
// which keeps the inexact flag by saving and restoring the floating-point
// environment: with frexp's call, 12 % of this function's instructions
// (callgrind, bench/README.md "Two cores (fourth round)").
// Adding and taking away 2^52 leaves the whole number next to magnitude in
// the rounding mode in force, as nearbyint does; from 2^52 up every double
// is whole already.
double wholeNearest(double magnitude) {
  constexpr double twoTo52 = 4503599627370496.0;
  if (!(magnitude < twoTo52)) return magnitude;
  return (magnitude + twoTo52) - twoTo52;
}

// The exponent std::frexp gives magnitude > 0 (magnitude = m 2^e, m in
// [0.5, 1)): a normal number's from its exponent bits, a subnormal's by
// frexp itself.
int binaryExponent(double magnitude) {
  constexpr int exponentShift = 52;
  constexpr unsigned exponentMask = 0x7ff;
  constexpr int frexpBias = 1022;
  const auto bits = std::bit_cast<std::uint64_t>(magnitude);
  const auto field = static_cast<int>((bits >> exponentShift) & exponentMask);
  if (field != 0) return field - frexpBias;
  int binary = 0;
  std::frexp(magnitude, &binary);
  return binary;
}

// Writes the digits of whole, count of them (leading zeros kept), to out.
void putDigits(std::uint64_t whole, int count, char* out) {
  for (int i = count - 1; i >= 0; --i) {
    out[i] = static_cast<char>('0' + whole % 10);
    whole /= 10;
  }
}

}  // namespace

std::size_t shortNumberField(double value, const NumberField& field,
                             char* out) {
  const int precision = field.precision;
  if (!std::isfinite(value) || precision < 0 || precision > largestPrecision) {
    return 0;
  }
  const bool negative = std::signbit(value);
  const double magnitude = std::fabs(value);
  std::size_t length = 0;
  if (negative) out[length++] = '-';

  if (field.conversion == 'f') {
    const double whole = wholeNearest(scaled(magnitude, precision));
    if (!(whole < exactWholeLimit) || scaled(whole, -precision) != magnitude) {
      return 0;
    }
    const auto digits = static_cast<std::uint64_t>(whole);
    const auto unit = static_cast<std::uint64_t>(
        exactPowers[static_cast<std::size_t>(precision)]);
    const std::uint64_t integral = digits / unit;
    int integralDigits = 1;
    for (std::uint64_t rest = integral / 10; rest > 0; rest /= 10) {
      ++integralDigits;
    }
    putDigits(integral, integralDigits, out + length);
    length += static_cast<std::size_t>(integralDigits);
    if (precision > 0) {
      out[length++] = '.';
      putDigits(digits % unit, precision, out + length);
      length += static_cast<std::size_t>(precision);
    }
    return length;
  }

  // d.ddd...E+xx: precision + 1 digits.
  int exponent = 0;
  std::uint64_t digits = 0;
  if (magnitude != 0.0) {
    // From the binary exponent: at most one below the decimal one.
    const int binary = binaryExponent(magnitude);
    exponent = static_cast<int>(std::floor((binary - 1) * log10Of2));
    const double lowest = exactPowers[static_cast<std::size_t>(precision)];
    for (int attempt = 0; attempt < 2; ++attempt) {
      const int power = precision - exponent;
      if (power > largestExactPower || power < -largestExactPower) return 0;
      const double whole = wholeNearest(scaled(magnitude, power));
      // The estimate may be one too low: correct it once.
      if (whole < lowest) {
        --exponent;
        continue;
      }
      if (whole >= lowest * 10.0) {
        ++exponent;
        continue;
      }
      if (scaled(whole, -power) != magnitude) return 0;
      digits = static_cast<std::uint64_t>(whole);
      break;
    }
    if (digits == 0) return 0;
  }
  char digitText[largestPrecision + 1];
  putDigits(digits, precision + 1, digitText);
  out[length++] = digitText[0];
  out[length++] = '.';
  for (int i = 1; i <= precision; ++i) out[length++] = digitText[i];
  out[length++] = field.exponentLetter;
  out[length++] = exponent < 0 ? '-' : '+';
  const int shown = exponent < 0 ? -exponent : exponent;
  const int exponentDigits = shown >= 100 ? 3 : 2;
  putDigits(static_cast<std::uint64_t>(shown), exponentDigits, out + length);
  length += static_cast<std::size_t>(exponentDigits);
  return length;
}

}  // namespace varnel
