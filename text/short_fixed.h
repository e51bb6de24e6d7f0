#ifndef VARNEL_TEXT_SHORT_FIXED_H_
#define VARNEL_TEXT_SHORT_FIXED_H_

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace varnel {

// The fast path of appendFixed. A report value with two decimals nearly
// always lies far from a rounding tie, so one product value * 10^decimals,
// rounded to an integer, gives the digits the exact decimal expansion would;
// std::to_chars is needed only near a tie or for large values (figures in
// bench/README.md, BM_AppendFixed). number_exactness_test compares it with
// C's "%.*f" on random values and ties.

// Sign, 16 digits, point.
inline constexpr std::size_t shortFixedSize = 24;
using ShortFixedText = std::array<char, shortFixedSize>;

// Scaled values below 2^52 are whole numbers and halves exactly, and fit
// the integer the short path rounds to.
inline constexpr double shortFixedLimit = 4503599627370496.0;  // 2^52
inline constexpr int shortFixedMostDecimals = 6;
inline constexpr std::array<double, shortFixedMostDecimals + 1>
    shortFixedScales = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6};
// The scaled product is off from the exact one by at most half a unit in
// its last place, 2^-53 of it; a margin of four times that decides safely.
inline constexpr double shortFixedTieMargin = 1.0 / 2251799813685248.0;  // 2^-51

// |value| * 10^decimals rounded to the nearest integer, for a finite value
// and 1 to 6 decimals, when one product decides its rounding: these are the
// digits of the fixed notation, the point left out. Returns false when the
// value is too large or too close to a tie (or not finite), and the exact
// conversion must decide.
inline bool shortFixedDigits(double value, int decimals,
                             std::uint64_t& digits) {
  if (decimals < 1 || decimals > shortFixedMostDecimals) return false;
  const double scaled =
      std::fabs(value) * shortFixedScales[static_cast<std::size_t>(decimals)];
  if (!(scaled < shortFixedLimit)) return false;
  // Truncation is the floor of a value that is not negative.
  const std::uint64_t truncated = static_cast<std::uint64_t>(scaled);
  const double fraction = scaled - static_cast<double>(truncated);  // exact
  if (std::fabs(fraction - 0.5) <= scaled * shortFixedTieMargin) return false;
  digits = truncated + (fraction > 0.5 ? 1 : 0);
  return true;
}

// The fixed notation of a finite value with 1 to 6 decimals, written to the
// start of text, when one product decides its rounding. Returns the text's
// length, or 0 when the value is too large or too close to a tie, and the
// exact conversion must decide.
inline std::size_t formatShortFixed(double value, int decimals,
                                    ShortFixedText& text) {
  std::uint64_t digits = 0;
  if (!shortFixedDigits(value, decimals, digits)) return 0;

  // Written from the last digit backwards.
  std::size_t start = text.size();
  for (int i = 0; i < decimals; ++i) {
    text[--start] = static_cast<char>('0' + digits % 10);
    digits /= 10;
  }
  text[--start] = '.';
  do {
    text[--start] = static_cast<char>('0' + digits % 10);
    digits /= 10;
  } while (digits > 0);
  // As in C's fixed notation, a negative value that rounds to zero keeps
  // its sign.
  if (std::signbit(value)) text[--start] = '-';
  const std::size_t length = text.size() - start;
  std::copy(text.begin() + static_cast<std::ptrdiff_t>(start), text.end(),
            text.begin());
  return length;
}



}  // namespace varnel

#endif  // VARNEL_TEXT_SHORT_FIXED_H_
