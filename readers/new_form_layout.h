#ifndef VARNEL_READERS_NEW_FORM_LAYOUT_H_
#define VARNEL_READERS_NEW_FORM_LAYOUT_H_

// Every field of a new-form (9-coefficient) record: a name line and a data
// line, then for each interval a temperature line and two coefficient lines,
// all of 80 columns. The decoder, the checker's inspection and any writer of
// the form take their columns, widths and counts from this table alone.

#include <array>
#include <cstddef>
#include <string_view>

#include "readers/record_field.h"

namespace varnel {

// What a field of a new-form record holds.
enum class NewFormItem {
  name,           // the name line: the species name
  remark,         // and the rest of it
  intervalCount,  // the data line: n, the intervals that follow
  referenceCode,
  elementSymbol,    // element k, k = 1..5
  atomCount,        // its count
  phase,            // an integer, stored as read
  molecularWeight,  // g/mol
  heatOfFormation,  // J/mol at 298.15 K
  lowBound,         // an interval's temperature line, K
  highBound,
  termCount,         // m, the terms in use: one digit
  exponent,          // e1..e8
  h298MinusH0,       // H(298.15 K) - H(0), J/mol
  coefficient,       // a1..a8 on the two coefficient lines
  enthalpyConstant,  // b1
  entropyConstant,   // b2
};

using NewFormField = RecordField<NewFormItem>;

// The table, line by line in column order. Lines 2 to 4 are those of the
// first interval (interval 1); each further interval repeats them on the
// next three lines. Columns 3 and 10 of the data line and 64-65 of the
// temperature line hold nothing.
inline constexpr NewFormField newFormLayout[] = {
    {0, 1, 15, NewFormItem::name, 0, 0, "name"},
    {0, 16, 65, NewFormItem::remark, 0, 0, "remark"},
    {1, 1, 2, NewFormItem::intervalCount, 0, 0, "interval count"},
    {1, 4, 6, NewFormItem::referenceCode, 0, 0, "reference code"},
    {1, 11, 2, NewFormItem::elementSymbol, 1, 0, "element symbol"},
    {1, 13, 6, NewFormItem::atomCount, 1, 0, "atom count"},
    {1, 19, 2, NewFormItem::elementSymbol, 2, 0, "element symbol"},
    {1, 21, 6, NewFormItem::atomCount, 2, 0, "atom count"},
    {1, 27, 2, NewFormItem::elementSymbol, 3, 0, "element symbol"},
    {1, 29, 6, NewFormItem::atomCount, 3, 0, "atom count"},
    {1, 35, 2, NewFormItem::elementSymbol, 4, 0, "element symbol"},
    {1, 37, 6, NewFormItem::atomCount, 4, 0, "atom count"},
    {1, 43, 2, NewFormItem::elementSymbol, 5, 0, "element symbol"},
    {1, 45, 6, NewFormItem::atomCount, 5, 0, "atom count"},
    {1, 51, 2, NewFormItem::phase, 0, 0, "phase"},
    {1, 53, 13, NewFormItem::molecularWeight, 0, 0, "molecular weight"},
    {1, 66, 15, NewFormItem::heatOfFormation, 0, 0, "heat of formation"},
    {2, 1, 11, NewFormItem::lowBound, 0, 1, "low bound"},
    {2, 12, 11, NewFormItem::highBound, 0, 1, "high bound"},
    {2, 23, 1, NewFormItem::termCount, 0, 1, "term count"},
    {2, 24, 5, NewFormItem::exponent, 1, 1, "e1"},
    {2, 29, 5, NewFormItem::exponent, 2, 1, "e2"},
    {2, 34, 5, NewFormItem::exponent, 3, 1, "e3"},
    {2, 39, 5, NewFormItem::exponent, 4, 1, "e4"},
    {2, 44, 5, NewFormItem::exponent, 5, 1, "e5"},
    {2, 49, 5, NewFormItem::exponent, 6, 1, "e6"},
    {2, 54, 5, NewFormItem::exponent, 7, 1, "e7"},
    {2, 59, 5, NewFormItem::exponent, 8, 1, "e8"},
    {2, 66, 15, NewFormItem::h298MinusH0, 0, 1, "H(298.15)-H(0)"},
    {3, 1, 16, NewFormItem::coefficient, 1, 1, "a1"},
    {3, 17, 16, NewFormItem::coefficient, 2, 1, "a2"},
    {3, 33, 16, NewFormItem::coefficient, 3, 1, "a3"},
    {3, 49, 16, NewFormItem::coefficient, 4, 1, "a4"},
    {3, 65, 16, NewFormItem::coefficient, 5, 1, "a5"},
    {4, 1, 16, NewFormItem::coefficient, 6, 1, "a6"},
    {4, 17, 16, NewFormItem::coefficient, 7, 1, "a7"},
    {4, 33, 16, NewFormItem::coefficient, 8, 1, "a8"},
    {4, 49, 16, NewFormItem::enthalpyConstant, 0, 1, "b1"},
    {4, 65, 16, NewFormItem::entropyConstant, 0, 1, "b2"},
};

// The counts the table gives: the name and data lines, then three lines per
// interval.
inline constexpr std::size_t newFormHeadLines =
    firstIntervalLineOf(newFormLayout);
inline constexpr std::size_t newFormLinesPerInterval =
    linesOf(newFormLayout) - newFormHeadLines;
inline constexpr std::size_t newFormElementFields =
    countOf(newFormLayout, NewFormItem::elementSymbol);
inline constexpr std::size_t newFormExponents =
    countOf(newFormLayout, NewFormItem::exponent);
inline constexpr std::size_t newFormLineWidth = lineWidthOf(newFormLayout);

// The line after THERMO: four interval bounds; a note may follow them.
inline constexpr BoundsLineLayout newFormBoundsLine = {4, 10};

// The places of an interval's lines, for the code that reads or writes
// them; the fields by what they hold are fieldAt<newFormLayout, ...>.
namespace newFormFields {

// The fields, by the layout. Those of an interval are placed on its lines
// counted from the temperature line.
// The three lines of an interval, by their place in the layout.
inline constexpr std::size_t temperatureLine =
    fieldAt<newFormLayout, NewFormItem::lowBound, 0, 1>.line - newFormHeadLines;
inline constexpr std::size_t firstCoefficientLine =
    fieldsAt<newFormLayout, NewFormItem::coefficient, newFormExponents, 1>[0]
        .line -
    newFormHeadLines;
// How many coefficients the first coefficient line holds.
inline constexpr std::size_t firstLineCoefficients = [] {
  std::size_t count = 0;
  for (const NewFormField& field :
       fieldsAt<newFormLayout, NewFormItem::coefficient, newFormExponents, 1>) {
    if (field.line == fieldsAt<newFormLayout, NewFormItem::coefficient,
                               newFormExponents, 1>[0]
                          .line)
      ++count;
  }
  return count;
}();

using IntervalLines = std::array<std::string_view, newFormLinesPerInterval>;

inline std::string_view lineOf(const IntervalLines& lines,
                               const NewFormField& field) {
  return lines[field.line - newFormHeadLines];
}

}  // namespace newFormFields

}  // namespace varnel

#endif  // VARNEL_READERS_NEW_FORM_LAYOUT_H_
