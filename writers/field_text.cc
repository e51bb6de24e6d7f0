/*
 * Writes fields into a record line of fixed length held in the caller's string, and words the
 * message for a number that does not fit its columns exactly. Each put turns a 1-based column into
 * an offset and overwrites characters in place, so the line keeps its length.
 */
#include "writers/field_text.h"

#include <algorithm>

#include "elements/element_table.h"
#include "text/line_helpers.h"

namespace varnel {

std::string elementSymbolText(std::int32_t atomicNumber) {
  return toUpperCopy(elementTable.symbolOf(atomicNumber));
}

void LineText::putText(std::size_t column, std::size_t width,
                       std::string_view text) {
  if (column == 0 || column > text_.size()) return;
  // Text is also cut at the line's end: from column 79 of an 80-character line, a width of 5
  // leaves room for 2.
  const std::size_t room = std::min(width, text_.size() - (column - 1));
  std::copy_n(text.begin(), std::min(room, text.size()),
              text_.begin() + static_cast<std::ptrdiff_t>(column - 1));
}

bool LineText::putNumber(std::size_t column, const NumberField& field,
                         double value) {
  // A number is not cut as text is: if its field would pass the line's end, nothing is written and
  // it counts as not exact. Column 0 is tested first because column - 1 would wrap around.
  if (column == 0 || column - 1 + field.width > text_.size()) return false;
  return writeNumberField(value, field, text_.data() + (column - 1));
}

bool LineText::putNumber(std::size_t column, const NumberField& field,
                         double value, RepeatedNumberFields& repeated) {
  if (column == 0 || column - 1 + field.width > text_.size()) return false;
  return repeated.write(value, field, text_.data() + (column - 1));
}

void LineText::putRoundedNumber(std::size_t column, const NumberField& field,
                                double value) {
  if (column == 0 || column - 1 + field.width > text_.size()) return;
  writeRoundedField(value, field, text_.data() + (column - 1));
}

void InexactField::describe(std::string_view label, std::size_t interval,
                            double value, std::size_t width) {
  message_ = std::string(label);
  // Interval 0 leaves the interval out of the message.
  if (interval > 0) {
    message_ += " of interval ";
    message_ += std::to_string(interval);
  }
  message_ += ' ';
  message_ += shortestFloatText(value);
  message_ += " cannot be written exactly in ";
  message_ += std::to_string(width);
  message_ += " columns";
}

}  // namespace varnel
