#ifndef VARNEL_WRITERS_FIELD_TEXT_H_
#define VARNEL_WRITERS_FIELD_TEXT_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "text/number_writing.h"
#include "text/repeated_number_fields.h"
#include "thermo/species_record.h"

namespace varnel {

// A record line under construction in a caller's text (blanks to the
// line's width, see blankLine); fields are put at their 1-based columns.
// The caller's text is reused from record to record.
class LineText {
 public:
  explicit LineText(std::string& text) : text_(text) {}

  // text left-aligned in the field, cut to its width.
  void putText(std::size_t column, std::size_t width, std::string_view text);

  // value right-aligned in its field as writeNumberField lays it out.
  // Returns whether it reads back exactly.
  bool putNumber(std::size_t column, const NumberField& field, double value);
  // The same through repeated's table of texts.
  bool putNumber(std::size_t column, const NumberField& field, double value,
                 RepeatedNumberFields& repeated);

  // A derived value, which may be rounded to its field (writeRoundedField).
  void putRoundedNumber(std::size_t column, const NumberField& field,
                        double value);

 private:
  std::string& text_;
};

// The first count elements of a composition, in ascending atomic number,
// as (atomic number, atom count), for a form's element fields; used says
// how many there are.
template <std::size_t count>
std::array<std::pair<std::int32_t, std::int32_t>, count> elementFieldsOf(
    const Composition& composition, std::size_t& used) {
  std::array<std::pair<std::int32_t, std::int32_t>, count> fields{};
  used = 0;
  for (const auto& element : composition) {
    if (used < count) fields[used++] = element;
  }
  return fields;
}

// An element's symbol as the fixed forms write it, in capitals ("CL").
std::string elementSymbolText(std::int32_t atomicNumber);

// Makes text a line of width blanks, keeping its storage.
inline void blankLine(std::string& text, std::size_t width) {
  text.assign(width, ' ');
}

// The first field of a record that cannot be written exactly, said for the
// message that leaves the record out.
class InexactField {
 public:
  // Notes the field (its label, and its interval when above 0) unless it
  // was exact or a field was noted already.
  void note(bool exact, std::string_view label, std::size_t interval,
            double value, std::size_t width) {
    if (!exact && !any()) describe(label, interval, value, width);
  }

  bool any() const { return !message_.empty(); }
  const std::string& message() const { return message_; }
  void clear() { message_.clear(); }

 private:
  void describe(std::string_view label, std::size_t interval, double value,
                std::size_t width);

  std::string message_;
};

}  // namespace varnel

#endif  // VARNEL_WRITERS_FIELD_TEXT_H_
