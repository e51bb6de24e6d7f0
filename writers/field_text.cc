#include "writers/field_text.h"

#include <algorithm>

namespace varnel {

void LineText::putText(std::size_t column, std::size_t width,
                       std::string_view text) {
  if (column == 0 || column > text_.size()) return;
  const std::size_t room = std::min(width, text_.size() - (column - 1));
  text_.replace(column - 1, std::min(room, text.size()), text.substr(0, room));
}

void LineText::putNumber(std::size_t column, const NumberField& field,
                         double value, std::string_view name) {
  std::string number;
  if (!appendNumberField(number, value, field) && !name.empty() &&
      inexact_.empty()) {
    inexact_ = std::string(name) + " " + shortestFloatText(value) +
               " cannot be written exactly in " + std::to_string(field.width) +
               " columns";
  }
  putText(column, field.width, number);
}

}  // namespace varnel
