#ifndef VARNEL_TEXT_SHORT_REAL_H_
#define VARNEL_TEXT_SHORT_REAL_H_

#include <cfloat>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace varnel {

// The fast path of parseReal. Nearly every field of a fit file has at most
// 15 significant digits and a decimal scale within 10^±22: one exact
// integer times or divided by one exact power of ten, a single correctly
// rounded operation, so the general conversion is not needed (figures in
// bench/README.md, BM_ParseRealFields). number_exactness_test compares it
// with the general conversion on hard cases.

// The digits of a mantissa as an integer, while they fit.
struct DigitRun {
  std::size_t end = 0;     // position after the last digit
  std::size_t count = 0;   // digits seen, leading zeros included
  std::uint64_t value = 0;
  bool exact = true;       // value holds every digit seen
};

// Largest value to which one more digit can still be added exactly.
inline constexpr std::uint64_t digitLimit = 999999999999999999ull;  // 10^18 - 1

// Scans the digits from position i, continuing the run before.
inline DigitRun scanDigits(std::string_view text, std::size_t i,
                           DigitRun run = {}) {
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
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
inline constexpr std::uint64_t largestExactInteger = std::uint64_t{1} << 53;
inline constexpr double exactPowersOfTen[] = {
    1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
    1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
inline constexpr long largestExactPower = 22;
inline constexpr bool doubleArithmeticIsExact = FLT_EVAL_METHOD == 0;

// The value of the digits times 10^scale when one exact operation gives it;
// false leaves the number to the general conversion.
inline bool exactShortPath(const DigitRun& digits, long scale, double& value) {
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


}  // namespace varnel

#endif  // VARNEL_TEXT_SHORT_REAL_H_
