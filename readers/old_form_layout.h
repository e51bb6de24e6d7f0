#ifndef VARNEL_READERS_OLD_FORM_LAYOUT_H_
#define VARNEL_READERS_OLD_FORM_LAYOUT_H_

// Every field of an old-form (7-coefficient) record: four lines of 80
// columns. The decoder, the checker's inspection and any writer of the form
// take their columns, widths and counts from this table alone.

#include <array>
#include <cstddef>
#include <string_view>

#include "readers/record_field.h"
#include "thermo/species_record.h"

namespace varnel {

// What a field of an old-form record holds.
enum class OldFormItem {
  name,           // columns 1-18; the name ends at the first blank
  date,           // the remark
  elementSymbol,  // element k, k = 1..5
  atomCount,      // its count
  phase,          // L liquid, S solid, anything else gas
  lowBound,       // low bound of the lower interval, K
  highBound,      // high bound of the upper interval, K
  commonBound,    // where the two intervals meet, K
  lineNumber,     // the format's 1 to 4 in the last column; not read
  coefficient,    // a1..a7 of interval 1 (lower) or 2 (upper)
};

using OldFormField = RecordField<OldFormItem>;

// The table, line by line in column order. Columns 76-78 of lines 2 and 3
// and 61-78 of line 4 hold nothing.
inline constexpr OldFormField oldFormLayout[] = {
    {0, 1, 18, OldFormItem::name, 0, 0, "name"},
    {0, 19, 6, OldFormItem::date, 0, 0, "date"},
    {0, 25, 2, OldFormItem::elementSymbol, 1, 0, "element symbol"},
    {0, 27, 3, OldFormItem::atomCount, 1, 0, "atom count"},
    {0, 30, 2, OldFormItem::elementSymbol, 2, 0, "element symbol"},
    {0, 32, 3, OldFormItem::atomCount, 2, 0, "atom count"},
    {0, 35, 2, OldFormItem::elementSymbol, 3, 0, "element symbol"},
    {0, 37, 3, OldFormItem::atomCount, 3, 0, "atom count"},
    {0, 40, 2, OldFormItem::elementSymbol, 4, 0, "element symbol"},
    {0, 42, 3, OldFormItem::atomCount, 4, 0, "atom count"},
    {0, 45, 1, OldFormItem::phase, 0, 0, "phase"},
    {0, 46, 10, OldFormItem::lowBound, 0, 0, "low bound"},
    {0, 56, 10, OldFormItem::highBound, 0, 0, "high bound"},
    {0, 66, 8, OldFormItem::commonBound, 0, 0, "common bound"},
    {0, 74, 2, OldFormItem::elementSymbol, 5, 0, "element symbol"},
    {0, 76, 3, OldFormItem::atomCount, 5, 0, "atom count"},
    {0, 79, 2, OldFormItem::lineNumber, 1, 0, "line number"},
    {1, 1, 15, OldFormItem::coefficient, 1, 2, "upper a1"},
    {1, 16, 15, OldFormItem::coefficient, 2, 2, "upper a2"},
    {1, 31, 15, OldFormItem::coefficient, 3, 2, "upper a3"},
    {1, 46, 15, OldFormItem::coefficient, 4, 2, "upper a4"},
    {1, 61, 15, OldFormItem::coefficient, 5, 2, "upper a5"},
    {1, 79, 2, OldFormItem::lineNumber, 2, 0, "line number"},
    {2, 1, 15, OldFormItem::coefficient, 6, 2, "upper a6"},
    {2, 16, 15, OldFormItem::coefficient, 7, 2, "upper a7"},
    {2, 31, 15, OldFormItem::coefficient, 1, 1, "lower a1"},
    {2, 46, 15, OldFormItem::coefficient, 2, 1, "lower a2"},
    {2, 61, 15, OldFormItem::coefficient, 3, 1, "lower a3"},
    {2, 79, 2, OldFormItem::lineNumber, 3, 0, "line number"},
    {3, 1, 15, OldFormItem::coefficient, 4, 1, "lower a4"},
    {3, 16, 15, OldFormItem::coefficient, 5, 1, "lower a5"},
    {3, 31, 15, OldFormItem::coefficient, 6, 1, "lower a6"},
    {3, 46, 15, OldFormItem::coefficient, 7, 1, "lower a7"},
    {3, 79, 2, OldFormItem::lineNumber, 4, 0, "line number"},
};

// The counts the table gives.
inline constexpr std::size_t oldFormRecordLines = linesOf(oldFormLayout);
inline constexpr std::size_t oldFormLineWidth = lineWidthOf(oldFormLayout);
inline constexpr std::size_t oldFormElementFields =
    countOf(oldFormLayout, OldFormItem::elementSymbol);
// Each of the two intervals has seven coefficients: a1-a5 of Cp/R, a6 and
// a7 the integration constants of H and S.
inline constexpr std::size_t oldFormIntervalCount = intervalsOf(oldFormLayout);
inline constexpr std::size_t oldFormCoefficients =
    countOf(oldFormLayout, OldFormItem::coefficient) / oldFormIntervalCount;
static_assert(oldFormCoefficients == oldFormTermCount + 2,
              "an interval holds the form's terms, then b1 and b2");
inline constexpr std::size_t oldFormCoefficientWidth =
    fieldOf(oldFormLayout, OldFormItem::coefficient, 1, 1).width;
inline constexpr std::size_t oldFormTemperatureWidth =
    fieldOf(oldFormLayout, OldFormItem::lowBound).width;

// The line after THERMO: the default low, common and high bound.
inline constexpr BoundsLineLayout oldFormBoundsLine = {3, 10};

// Widths and line storage of the old form, for the code that reads or
// writes it; its fields by what they hold are fieldAt<oldFormLayout, ...>.
namespace oldFormFields {

inline constexpr std::size_t coefficientWidth = oldFormCoefficientWidth;
inline constexpr std::size_t temperatureWidth = oldFormTemperatureWidth;
inline constexpr std::size_t coefficientTextWidth =
    oldFormCoefficients * coefficientWidth;
inline constexpr std::size_t temperatureTextWidth = 2 * temperatureWidth;

using PaddedLines = std::array<std::string_view, oldFormRecordLines>;
using LineStorage =
    std::array<std::array<char, oldFormLineWidth>, oldFormRecordLines>;

}  // namespace oldFormFields

}  // namespace varnel

#endif  // VARNEL_READERS_OLD_FORM_LAYOUT_H_
