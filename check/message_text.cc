/*
 * Builds the pieces of a finding's message from numbers, raw text and counts, each function
 * standing alone and returning a new string.
 */
#include "check/message_text.h"

#include <array>
#include <charconv>
#include <cmath>

namespace varnel {

namespace {

constexpr int messagePrecision = 6;
constexpr std::string_view hexDigits = "0123456789ABCDEF";

}  // namespace

std::string numberText(double value) {
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  // The longest result, such as -1.23457e-308, takes 13 characters, so the buffer cannot run out
  // and result's error code is not looked at.
  std::array<char, 32> buffer;
  const std::to_chars_result result =
      std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                    std::chars_format::general, messagePrecision);
  return std::string(buffer.data(), result.ptr);
}

std::string quotedText(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    const unsigned char byte = static_cast<unsigned char>(c);
    // Quotes and backslashes are escaped too, so a quote inside cannot pass for the closing one; a
    // tab becomes \x09.
    if (byte < 0x20 || byte >= 0x7F || c == '"' || c == '\\') {
      out += "\\x";
      out += hexDigits[byte >> 4];
      out += hexDigits[byte & 0x0F];
    } else {
      out += c;
    }
  }
  out += '"';
  return out;
}

std::string counted(std::size_t count, std::string_view noun) {
  std::string out = std::to_string(count);
  out += ' ';
  out += noun;
  if (count != 1) out += 's';
  return out;
}

}  // namespace varnel
