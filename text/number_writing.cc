#include "text/number_writing.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <system_error>

#include "text/number_parsing.h"
#include "text/short_number_field.h"

namespace varnel {

namespace {

// Room for any double in any of the layouts below.
constexpr std::size_t bufferSize = 64;

// A text parseReal reads as +-infinity: beyond the range of a double.
constexpr std::string_view infinityDigits = "1E+999";

bool readsBackAs(std::string_view text, double value) {
  return std::bit_cast<std::uint64_t>(parseReal(text)) ==
         std::bit_cast<std::uint64_t>(value);
}

std::string toChars(double value, std::chars_format format, int precision) {
  std::array<char, bufferSize> buffer;
  const auto result =
      precision < 0
          ? std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                          format)
          : std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                          format, precision);
  // A text longer than the buffer (fixed notation of a large number) is
  // no candidate for any field.
  if (result.ec != std::errc()) return std::string();
  return std::string(buffer.data(), result.ptr);
}

// The text with its exponent letter ('e' as to_chars writes it) replaced.
std::string withLetter(std::string text, char letter) {
  for (char& c : text) {
    if (c == 'e') c = letter;
  }
  return text;
}

// The layouts of the shortest digits of value that reads back exactly,
// from the most readable to the most compact.
struct ShortestDigits {
  bool negative = false;
  std::string digits;  // without point, at least one
  int exponent = 0;    // value = d.ddd x 10^exponent
};

ShortestDigits shortestDigitsOf(double value) {
  const std::string text = toChars(value, std::chars_format::scientific, -1);
  ShortestDigits result;
  std::size_t i = 0;
  if (text[i] == '-') {
    result.negative = true;
    ++i;
  }
  const std::size_t e = text.find('e');
  for (; i < e; ++i) {
    if (text[i] != '.') result.digits += text[i];
  }
  std::from_chars(text.data() + e + (text[e + 1] == '+' ? 2 : 1),
                  text.data() + text.size(), result.exponent);
  return result;
}

// "E+05" (at least two digits, always a sign) or the compact "E5", "E-5".
std::string exponentText(int exponent, char letter, bool compact) {
  std::string text(1, letter);
  if (exponent < 0) {
    text += '-';
  } else if (!compact) {
    text += '+';
  }
  const std::string digits =
      std::to_string(exponent < 0 ? -exponent : exponent);
  if (!compact && digits.size() < 2) text += '0';
  return text + digits;
}

// text right-aligned in the width characters at out; cut to the width.
void writeAligned(char* out, std::string_view text, std::size_t width) {
  const std::size_t length = std::min(text.size(), width);
  std::fill_n(out, width - length, ' ');
  std::copy_n(text.begin(), length, out + width - length);
}

// The field's own layout of value, with the exponent letter.
std::string ownLayout(double value, const NumberField& field, int precision) {
  const std::chars_format format = field.conversion == 'f'
                                       ? std::chars_format::fixed
                                       : std::chars_format::scientific;
  std::string text = toChars(value, format, precision);
  if (format == std::chars_format::scientific) {
    text = withLetter(std::move(text), field.exponentLetter);
  }
  return text;
}

// The field's own layout of value (%.9E or %.3f, say) written from the
// shortest digits that read back as value, zeros added: the same text as
// the layout's correctly rounded one whenever those digits are no more than
// the layout shows (below 16 significant digits, the nearest decimal of a
// double's exact value at that precision is its shortest digits), and
// exact by construction, so no reading back is needed. Returns the length
// written to out (room for bufferSize), or 0 when the digits are more than
// the layout shows or the text would not fit that room.
std::size_t paddedShortest(double value, const NumberField& field, char* out) {
  char digits[bufferSize];
  const bool fixed = field.conversion == 'f';
  const auto result = std::to_chars(
      digits, digits + bufferSize, value,
      fixed ? std::chars_format::fixed : std::chars_format::scientific);
  if (result.ec != std::errc()) return 0;
  const std::string_view text(digits, static_cast<std::size_t>(result.ptr - digits));
  const std::size_t exponentAt = fixed ? text.size() : text.find('e');
  const std::string_view mantissa = text.substr(0, exponentAt);
  const std::size_t point = mantissa.find('.');
  const std::size_t decimals =
      point == std::string_view::npos ? 0 : mantissa.size() - point - 1;
  const auto precision = static_cast<std::size_t>(field.precision);
  if (decimals > precision) return 0;
  // Fixed notation of a large value can leave no room for the zeros.
  const std::size_t exponentLength = fixed ? 0 : text.size() - exponentAt;
  if (mantissa.size() + 1 + (precision - decimals) + exponentLength >
      bufferSize) {
    return 0;
  }
  std::size_t length = 0;
  auto put = [&](std::string_view piece) {
    std::copy(piece.begin(), piece.end(), out + length);
    length += piece.size();
  };
  put(mantissa);
  if (precision > 0 && point == std::string_view::npos) put(".");
  std::fill_n(out + length, precision - decimals, '0');
  length += precision - decimals;
  if (!fixed) {
    // to_chars writes the exponent as e+XX or e-XX, two digits at least.
    out[length++] = field.exponentLetter;
    put(text.substr(exponentAt + 1));
  }
  return length;
}

// The text of a finite value in the field that reads back exactly: the
// field's own layout, or the shortest digits laid out to fit. Returns
// false when none fits.
bool exactText(double value, const NumberField& field, std::string& text) {
  const std::string own = ownLayout(value, field, field.precision);
  if (own.size() <= field.width && readsBackAs(own, value)) {
    text = own;
    return true;
  }

  const ShortestDigits shortest = shortestDigitsOf(value);
  const std::string sign = shortest.negative ? "-" : "";
  const std::string& digits = shortest.digits;
  const std::string pointed =
      digits.substr(0, 1) + "." + (digits.size() > 1 ? digits.substr(1) : "0");
  const int wholeExponent =
      shortest.exponent - static_cast<int>(digits.size()) + 1;
  std::string fixed = toChars(value, std::chars_format::fixed, -1);
  if (!fixed.empty() && fixed.find('.') == std::string::npos) fixed += ".0";
  std::string fixedShort = fixed;
  if (const std::size_t zero = fixedShort.find("0.");
      zero != std::string::npos && zero <= 1) {
    fixedShort.erase(zero, 1);
  }
  const std::string scientificText =
      sign + pointed +
      exponentText(shortest.exponent, field.exponentLetter, false);
  const std::string compact =
      sign + pointed +
      exponentText(shortest.exponent, field.exponentLetter, true);
  const std::string whole =
      sign + digits + exponentText(wholeExponent, field.exponentLetter, true);
  // A fixed-point field tries fixed notation first, a scientific one the
  // usual exponent first.
  const std::array<const std::string*, 5> candidates =
      field.conversion == 'f'
          ? std::array<const std::string*, 5>{&fixed, &fixedShort,
                                              &scientificText, &compact,
                                              &whole}
          : std::array<const std::string*, 5>{&scientificText, &fixed,
                                              &compact, &fixedShort, &whole};
  for (const std::string* candidate : candidates) {
    if (candidate->size() <= field.width && readsBackAs(*candidate, value)) {
      text = *candidate;
      return true;
    }
  }
  return false;
}

// The value rounded to fit the field: its own layout, or scientific with
// fewer digits.
std::string roundedText(double value, const NumberField& field) {
  const std::string own = ownLayout(value, field, field.precision);
  if (own.size() <= field.width) return own;
  NumberField scientific = field;
  scientific.conversion = 'E';
  for (int precision = field.width > 8 ? static_cast<int>(field.width) - 8 : 0;
       precision >= 0; --precision) {
    const std::string text = ownLayout(value, scientific, precision);
    if (text.size() <= field.width) return text;
  }
  return own.substr(0, field.width);
}

}  // namespace

bool writeNumberField(double value, const NumberField& field, char* out) {
  if (std::isnan(value)) {
    // No text reads as NaN: the field's layout of 0 stands in.
    writeAligned(out, ownLayout(0.0, field, field.precision), field.width);
    return false;
  }
  if (std::isinf(value)) {
    std::string text = value < 0 ? "-" : "";
    text += infinityDigits;
    text[text.find('E')] = field.exponentLetter;
    writeAligned(out, text, field.width);
    return text.size() <= field.width && readsBackAs(text, value);
  }
  // The usual case first: the field's own layout, by the short way when it
  // applies, from the shortest digits otherwise.
  std::array<char, bufferSize> buffer;
  std::size_t length = shortNumberField(value, field, buffer.data());
  if (length == 0) length = paddedShortest(value, field, buffer.data());
  if (length > 0 && length <= field.width) {
    writeAligned(out, std::string_view(buffer.data(), length), field.width);
    return true;
  }
  std::string text;
  if (exactText(value, field, text)) {
    writeAligned(out, text, field.width);
    return true;
  }
  // Nothing exact fits: rounded, and written as the rounded value's exact
  // text would be, so that writing what is read back gives the same text.
  const std::string rounded = roundedText(value, field);
  if (!exactText(parseReal(rounded), field, text)) text = rounded;
  writeAligned(out, text, field.width);
  return false;
}

void writeRoundedField(double value, const NumberField& field, char* out) {
  std::array<char, bufferSize> buffer;
  std::size_t length = shortNumberField(value, field, buffer.data());
  if (length == 0 && std::isfinite(value)) {
    const auto own = std::to_chars(
        buffer.data(), buffer.data() + buffer.size(), value,
        field.conversion == 'f' ? std::chars_format::fixed
                                : std::chars_format::scientific,
        field.precision);
    if (own.ec == std::errc()) {
      length = static_cast<std::size_t>(own.ptr - buffer.data());
      if (field.conversion != 'f') {
        std::replace(buffer.data(), own.ptr, 'e', field.exponentLetter);
      }
    }
  }
  if (length == 0 || length > field.width) {
    writeNumberField(value, field, out);
    return;
  }
  writeAligned(out, std::string_view(buffer.data(), length), field.width);
}

std::string shortestFloatText(double value) {
  if (std::isnan(value)) return ".nan";
  if (std::isinf(value)) return value < 0 ? "-.inf" : ".inf";
  std::string text = toChars(value, std::chars_format::general, -1);
  const std::size_t e = text.find('e');
  const std::string_view mantissa = std::string_view(text).substr(0, e);
  if (mantissa.find('.') == std::string_view::npos) {
    text.insert(mantissa.size(), ".0");
  }
  return text;
}

}  // namespace varnel
