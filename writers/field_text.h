#ifndef VARNEL_WRITERS_FIELD_TEXT_H_
#define VARNEL_WRITERS_FIELD_TEXT_H_

#include <cstddef>
#include <string>
#include <string_view>

#include "text/number_writing.h"

namespace varnel {

// A record line under construction: blanks to its width, fields put at
// their 1-based columns. Numbers remember the first field that cannot be
// written exactly.
class LineText {
 public:
  explicit LineText(std::size_t width) : text_(width, ' ') {}

  // text left-aligned in the field, cut to its width.
  void putText(std::size_t column, std::size_t width, std::string_view text);

  // value right-aligned in its field as appendNumberField lays it out;
  // name names the field for a message when it is not exact. A field
  // without a name may be rounded: it holds a derived value.
  void putNumber(std::size_t column, const NumberField& field, double value,
                 std::string_view name);

  const std::string& text() const { return text_; }
  // The first field written inexactly, with its value; empty when none.
  const std::string& inexact() const { return inexact_; }

 private:
  std::string text_;
  std::string inexact_;
};

}  // namespace varnel

#endif  // VARNEL_WRITERS_FIELD_TEXT_H_
