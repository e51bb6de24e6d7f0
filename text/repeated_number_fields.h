#ifndef VARNEL_TEXT_REPEATED_NUMBER_FIELDS_H_
#define VARNEL_TEXT_REPEATED_NUMBER_FIELDS_H_

#include <array>
#include <cstddef>
#include <cstdint>

#include "text/number_writing.h"

namespace varnel {

// writeNumberField with a small table of the whole numbers it wrote: the
// bounds (300, 1000, 6000), the exponents (0 to 4) and the zero
// coefficients of a thermo file come back in nearly every record, and
// copying their text from the table spares a conversion each. Other values
// are rarely repeated and are written directly. Same text and result as
// writeNumberField.
class RepeatedNumberFields {
 public:
  bool write(double value, const NumberField& field, char* out);

 private:
  static constexpr std::size_t maxWidth = 24;
  static constexpr std::size_t slots = 64;
  struct Entry {
    bool filled = false;
    bool exact = false;
    std::uint64_t bits = 0;
    NumberField field;
    std::array<char, maxWidth> text{};
  };
  std::array<Entry, slots> entries_{};
};

}  // namespace varnel

#endif  // VARNEL_TEXT_REPEATED_NUMBER_FIELDS_H_
