#include "writers/yaml_number_text.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <system_error>

#include "text/digit_pairs.h"
#include "text/number_writing.h"

namespace varnel {

namespace {

// The candidate decimal: this many significant digits, an integer in
// [candidateLow, candidateHigh) times a power of ten.
constexpr int candidateDigits = 10;
constexpr double candidateLow = 1e9;
constexpr double candidateHigh = 1e10;

// The powers of ten a double holds exactly: one multiplication or division
// by one of them is correctly rounded, so it reads a decimal exactly as a
// parser does.
constexpr std::array<double, 23> exactPowersOfTen = {
    1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
    1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr int largestExactPower = 22;

// std::to_chars's general format writes a number whose decimal exponent
// lies in [lowestFixedExponent, fixedExponentLimit) in fixed notation,
// every other in scientific notation (the rule of printf's %g at its
// default precision).
constexpr int lowestFixedExponent = -4;
constexpr int fixedExponentLimit = 6;

// floor(log10(2^binaryExponent)) for |binaryExponent| < 1650: log10(2) as
// 78913 / 2^18.
constexpr int log10TwoNumerator = 78913;
constexpr int log10TwoShift = 18;

// magnitude * 10^scale, for |scale| up to twice the largest exact power;
// rounded, but close enough to pick the nearest candidate integer.
double scaledBy(double magnitude, int scale) {
  if (scale >= 0) {
    if (scale > largestExactPower) {
      magnitude *= exactPowersOfTen[largestExactPower];
      scale -= largestExactPower;
    }
    return magnitude * exactPowersOfTen[static_cast<std::size_t>(scale)];
  }
  scale = -scale;
  if (scale > largestExactPower) {
    magnitude /= exactPowersOfTen[largestExactPower];
    scale -= largestExactPower;
  }
  return magnitude / exactPowersOfTen[static_cast<std::size_t>(scale)];
}

// The whole number nearest x, for 0 <= x < 2^52: adding 2^52 leaves no
// fraction bits, so the sum rounds to a whole number (ties to even, as
// std::nearbyint does) without a call into the math library.
double nearestWhole(double x) {
  constexpr double noFractionBits = 0x1p52;
  return (x + noFractionBits) - noFractionBits;
}

// Writes the ten digits of a number in [10^9, 10^10), two at a time: a
// general integer conversion measures the length first and divides a
// 64-bit number throughout.
void writeTenDigits(std::uint64_t number, char* out) {
  constexpr std::uint32_t fiveDigits = 100000;
  const auto writeFive = [](std::uint32_t part, char* to) {
    to[0] = static_cast<char>('0' + part / 10000);
    part %= 10000;
    std::memcpy(to + 1, &digitPairs[2 * (part / 100)], 2);
    std::memcpy(to + 3, &digitPairs[2 * (part % 100)], 2);
  };
  writeFive(static_cast<std::uint32_t>(number / fiveDigits), out);
  writeFive(static_cast<std::uint32_t>(number % fiveDigits), out + 5);
}

// How many of the ten digits are left when the trailing zeros are cut (at
// least the first, which is not a zero). On a little-endian machine the
// last eight digits are read as one word whose zero bytes are the '0's:
// its highest byte that is not zero is the last digit kept.
std::size_t significantDigits(const std::array<char, candidateDigits>& digits) {
  if constexpr (std::endian::native == std::endian::little) {
    constexpr std::uint64_t zeroDigits = 0x3030303030303030;
    constexpr std::size_t firstInWord = candidateDigits - sizeof(std::uint64_t);
    std::uint64_t last;
    std::memcpy(&last, digits.data() + firstInWord, sizeof last);
    last ^= zeroDigits;
    if (last != 0) {
      const auto highestByte =
          static_cast<std::size_t>(63 - std::countl_zero(last)) / 8;
      return firstInWord + highestByte + 1;
    }
    return digits[1] != '0' ? 2 : 1;
  }
  std::size_t count = candidateDigits;
  while (count > 1 && digits[count - 1] == '0') --count;
  return count;
}

// Whether candidate * 10^-scale reads back as magnitude.
bool readsBack(double candidate, int scale, const char* digits,
               double magnitude) {
  if (scale >= 0 && scale <= largestExactPower) {
    return candidate / exactPowersOfTen[static_cast<std::size_t>(scale)] ==
           magnitude;
  }
  if (scale < 0 && -scale <= largestExactPower) {
    return candidate * exactPowersOfTen[static_cast<std::size_t>(-scale)] ==
           magnitude;
  }
  std::array<char, candidateDigits + 8> text;
  char* end = std::copy_n(digits, candidateDigits, text.data());
  *end++ = 'e';
  end = std::to_chars(end, text.data() + text.size(), -scale).ptr;
  double back = 0.0;
  const auto result = std::from_chars(text.data(), end, back);
  return result.ec == std::errc() && back == magnitude;
}

// Writes the shortest text of a positive, normal magnitude to out when a
// decimal of candidateDigits digits reads back as it; returns the end of
// the text, or nullptr. That decimal is then the shortest digits with its
// trailing zeros cut: a double's rounding interval is narrower than one
// unit of the tenth digit, so no other decimal of as many or fewer digits
// lies in it.
char* writeShortDecimal(double magnitude, char* out) {
  // The exponent field of the double, less its bias.
  constexpr int fractionBits = std::numeric_limits<double>::digits - 1;
  constexpr std::uint64_t exponentField = 0x7ff;
  constexpr int exponentBias = std::numeric_limits<double>::max_exponent - 1;
  const int binaryExponent =
      static_cast<int>((std::bit_cast<std::uint64_t>(magnitude) >>
                        fractionBits) &
                       exponentField) -
      exponentBias;
  // The decimal exponent is this or one more.
  int exponent = (binaryExponent * log10TwoNumerator) >> log10TwoShift;
  int scale = candidateDigits - 1 - exponent;
  const auto scalable = [](int by) {
    return by <= 2 * largestExactPower && by >= -2 * largestExactPower;
  };
  if (!scalable(scale)) return nullptr;
  double candidate = nearestWhole(scaledBy(magnitude, scale));
  if (candidate >= candidateHigh) {
    ++exponent;
    --scale;
    if (!scalable(scale)) return nullptr;
    candidate = nearestWhole(scaledBy(magnitude, scale));
  }
  if (candidate < candidateLow || candidate >= candidateHigh) return nullptr;

  std::array<char, candidateDigits> digits;
  writeTenDigits(static_cast<std::uint64_t>(candidate), digits.data());
  if (!readsBack(candidate, scale, digits.data(), magnitude)) return nullptr;
  const std::size_t count = significantDigits(digits);

  // Copies digits[from, count) to out. It copies all ten digits from
  // there (out has room for them) and moves past the wanted ones only;
  // those past count are zeros, so a whole part longer than the digits
  // takes them as they stand.
  const auto copyDigits = [&](std::size_t from, std::size_t to) {
    std::memcpy(out, digits.data() + from, candidateDigits - from);
    out += to - from;
  };
  if (exponent >= lowestFixedExponent && exponent < fixedExponentLimit) {
    if (exponent >= 0) {
      const std::size_t whole = static_cast<std::size_t>(exponent) + 1;
      copyDigits(0, whole);
      *out++ = '.';
      if (count > whole) {
        copyDigits(whole, count);
      } else {
        *out++ = '0';
      }
    } else {
      *out++ = '0';
      *out++ = '.';
      for (int i = -1; i > exponent; --i) *out++ = '0';
      copyDigits(0, count);
    }
    return out;
  }
  *out++ = digits[0];
  *out++ = '.';
  if (count > 1) {
    copyDigits(1, count);
  } else {
    *out++ = '0';
  }
  *out++ = 'e';
  *out++ = exponent < 0 ? '-' : '+';
  const int shown = exponent < 0 ? -exponent : exponent;
  if (shown < 10) *out++ = '0';
  return std::to_chars(out, out + 3, shown).ptr;
}

}  // namespace

char* writeYamlNumber(double value, char* out) {
  if (value == 0.0) {
    constexpr std::string_view zero = "-0.0";
    return std::copy(zero.begin() + (std::signbit(value) ? 0 : 1), zero.end(),
                     out);
  }
  const double magnitude = std::fabs(value);
  if (std::isnormal(magnitude)) {
    char* start = out;
    if (value < 0) *start++ = '-';
    if (char* end = writeShortDecimal(magnitude, start)) return end;
  }
  const std::string text = shortestFloatText(value);
  return std::copy(text.begin(), text.end(), out);
}

}  // namespace varnel
