/*
 * Maps a whole number and its layout to one slot of a table; a miss formats through
 * writeNumberField and overwrites whatever the slot held.
 */
#include "text/repeated_number_fields.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace varnel {

bool RepeatedNumberFields::write(double value, const NumberField& field,
                                 char* out) {
  // Whole numbers only, well inside the range where they are exact.
  constexpr double largest = 1e9;
  // The negated comparison also catches NaN, so the integer cast below stays in range; a wider
  // field would overrun Entry::text.
  if (field.width > maxWidth || !(std::abs(value) <= largest)) {
    return writeNumberField(value, field, out);
  }
  const auto whole = static_cast<std::int64_t>(value);
  if (static_cast<double>(whole) != value) {
    return writeNumberField(value, field, out);
  }
  const auto bits = std::bit_cast<std::uint64_t>(value);
  // 300 with width 15 and precision 8 gives 2100 + 0 + 195 + 40 = 2335, slot 31.
  const auto key = static_cast<std::uint64_t>(whole) * 7 +
                   (bits >> 63) + field.width * 13 +
                   static_cast<std::uint64_t>(field.precision) * 5;
  Entry& entry = entries_[key % slots];
  // Different layouts can share a slot, so the whole field is compared; comparing bits keeps -0.0
  // apart from 0.0.
  if (entry.filled && entry.bits == bits &&
      entry.field.width == field.width &&
      entry.field.precision == field.precision &&
      entry.field.conversion == field.conversion &&
      entry.field.exponentLetter == field.exponentLetter) {
    std::memcpy(out, entry.text.data(), field.width);
    return entry.exact;
  }
  const bool exact = writeNumberField(value, field, out);
  entry.filled = true;
  entry.exact = exact;
  entry.bits = bits;
  entry.field = field;
  std::memcpy(entry.text.data(), out, field.width);
  return exact;
}

}  // namespace varnel
