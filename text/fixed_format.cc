#include "text/fixed_format.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <system_error>

#include "text/short_fixed.h"

namespace varnel {

namespace {

// C's "%*.*f" gives a negative precision the default of 6.
constexpr int defaultDecimals = 6;

// A double has at most 1074 binary places after the point, so its exact
// decimal expansion ends by the 1074th decimal; further requested decimals
// are zeros and are appended without converting.
constexpr int exactDecimals = 1074;

// Sign, 309 integer digits of the largest double, point, decimals.
constexpr std::size_t fixedBufferSize = 1 + 309 + 1 + exactDecimals + 16;

// Appends text and then trailingZeros zeros, padded with blanks to at least
// width characters: right-aligned, or left-aligned in -width characters for a
// negative width, as C's "%*s" does.
void appendPadded(std::string& out, std::string_view text, int width,
                  std::size_t trailingZeros = 0) {
  const long long wanted = width < 0 ? -static_cast<long long>(width) : width;
  const long long length = static_cast<long long>(text.size() + trailingZeros);
  const std::size_t padding =
      wanted > length ? static_cast<std::size_t>(wanted - length) : 0;
  if (width >= 0) out.append(padding, ' ');
  out.append(text);
  out.append(trailingZeros, '0');
  if (width < 0) out.append(padding, ' ');
}

}  // namespace

void appendFixed(std::string& out, double value, int width, int decimals) {
  if (!std::isfinite(value)) {
    // Spelled here rather than left to the runtime, which differs between
    // platforms for NaN.
    const bool negative = std::signbit(value);
    const std::string_view text =
        std::isnan(value) ? (negative ? "-nan" : "nan")
                          : (negative ? "-inf" : "inf");
    appendPadded(out, text, width);
    return;
  }
  if (decimals < 0) decimals = defaultDecimals;
  ShortFixedText shortText;
  const std::size_t shortLength = formatShortFixed(value, decimals, shortText);
  if (shortLength > 0) {
    appendPadded(out, std::string_view(shortText.data(), shortLength), width);
    return;
  }
  const int exact = std::min(decimals, exactDecimals);
  std::array<char, fixedBufferSize> buffer;
  const std::to_chars_result result =
      std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                    std::chars_format::fixed, exact);
  if (result.ec != std::errc()) return;  // cannot happen with this buffer
  const std::string_view digits(
      buffer.data(), static_cast<std::size_t>(result.ptr - buffer.data()));
  appendPadded(out, digits, width,
               static_cast<std::size_t>(decimals - exact));
}

void appendInt(std::string& out, std::int32_t value, int width) {
  std::array<char, 16> buffer;
  const std::to_chars_result result =
      std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  if (result.ec != std::errc()) return;  // cannot happen with this buffer
  appendPadded(out,
               std::string_view(buffer.data(), static_cast<std::size_t>(
                                                   result.ptr - buffer.data())),
               width);
}

std::string formatFixed(double value, int width, int decimals) {
  std::string text;
  appendFixed(text, value, width, decimals);
  return text;
}

std::string formatInt(std::int32_t value, int width) {
  std::string text;
  appendInt(text, value, width);
  return text;
}

}  // namespace varnel
