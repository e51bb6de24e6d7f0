/*
 * Turns the text lines of one new-form record into a SpeciesRecord, with columns taken from
 * newFormLayout. Framing uses newFormIntervalCount and newFormRecordLines to learn how many lines
 * to gather; decodeNewFormRecord then reads the name and data lines and hands each group of three
 * interval lines to decodeNewFormInterval. A blank numeric field reads as zero, and for a
 * temperature bound that selects the interval's default. On a result of -1 the record may be
 * partly filled.
 */
#include "readers/new_form_record.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "elements/element_index.h"
#include "readers/fit_bounds.h"
#include "readers/new_form_layout.h"
#include "text/line_helpers.h"
#include "text/number_inspection.h"
#include "text/number_parsing.h"

namespace varnel {

namespace {

using namespace newFormFields;

// An atom count is stored only when its whole-number part is a positive
// 32-bit signed integer; the comparison is false for NaN as well.
constexpr double smallestAtomCount = 1.0;
constexpr double atomCountLimit = 2147483648.0;  // 2^31

}  // namespace

// "1.50" gives 1, while a blank, negative or 0.99 field gives 0. The range is tested before the
// cast because converting a double that does not fit the integer is undefined.
std::int32_t newFormAtomCount(std::string_view field) {
  const double count = parseReal(field);
  if (count >= smallestAtomCount && count < atomCountLimit) {
    return static_cast<std::int32_t>(count);  // drops the fraction
  }
  return 0;
}

// Caps the stated count at the complete groups present: 9 lines with a count of 3 give (9 - 2) / 3
// = 2. The test against the head lines keeps the unsigned subtraction from wrapping.
std::size_t newFormHeldIntervals(std::int32_t intervals, std::size_t lines) {
  const std::size_t held =
      lines > newFormHeadLines
          ? (lines - newFormHeadLines) / newFormLinesPerInterval
          : 0;
  return intervals > 0 ? std::min(static_cast<std::size_t>(intervals), held)
                       : 0;
}

std::int32_t newFormIntervalCount(std::string_view dataLine) {
  return parseInteger(
      fieldAt<newFormLayout, NewFormItem::intervalCount>.cut(dataLine));
}

// A count of 2 gives 2 + 3 * 2 = 8 lines; zero or a negative count leaves just the name and data
// lines.
std::size_t newFormRecordLines(std::int32_t intervals) {
  return newFormHeadLines +
         (intervals > 0
              ? newFormLinesPerInterval * static_cast<std::size_t>(intervals)
              : 0);
}

int decodeNewFormInterval(TemperatureRange& range, std::string_view tLine,
                          std::string_view c1Line, std::string_view c2Line,
                          double defaultLow, double defaultHigh) {
  const IntervalLines lines = {tLine, c1Line, c2Line};
  range.termCount = 0;
  range.tLow = boundOrDefault(
      parseReal(fieldAt<newFormLayout, NewFormItem::lowBound, 0, 1>.cut(tLine)),
      defaultLow);
  range.tHigh = boundOrDefault(
      parseReal(
          fieldAt<newFormLayout, NewFormItem::highBound, 0, 1>.cut(tLine)),
      defaultHigh);
  range.h298MinusH0 = 0.0;

  // One column holds the count, so it can say 9 although a range has room
  // for eight terms; such a fit cannot be stored.
  const std::int32_t terms = parseInteger(
      fieldAt<newFormLayout, NewFormItem::termCount, 0, 1>.cut(tLine));
  // This must precede the loops below, which use the count to index the range's arrays. On this
  // return the bounds are already set and termCount is still 0.
  if (terms > maxTermCount) return -1;
  range.termCount = terms;
  const std::size_t used = terms > 0 ? static_cast<std::size_t>(terms) : 0;

  for (std::size_t i = 0; i < used; ++i) {
    range.exponents[i] = parseReal(
        fieldsAt<newFormLayout, NewFormItem::exponent, newFormExponents, 1>[i]
            .cut(tLine));
  }
  range.h298MinusH0 = parseReal(
      fieldAt<newFormLayout, NewFormItem::h298MinusH0, 0, 1>.cut(tLine));

  // The first coefficient line is read whole whatever the term count says,
  // the second only as far as it.
  const std::string_view first = lines[firstCoefficientLine];
  const std::string_view second = lines[firstCoefficientLine + 1];
  // With a term count of 3, a4 and a5 are still stored. With 7, the next loop adds a6 and a7; with
  // 5 or fewer it does not run.
  for (std::size_t i = 0; i < firstLineCoefficients; ++i) {
    range.coefficients[i] =
        parseReal(fieldsAt<newFormLayout, NewFormItem::coefficient,
                           newFormExponents, 1>[i]
                      .cut(first));
  }
  for (std::size_t i = firstLineCoefficients; i < used; ++i) {
    range.coefficients[i] =
        parseReal(fieldsAt<newFormLayout, NewFormItem::coefficient,
                           newFormExponents, 1>[i]
                      .cut(second));
  }
  // The two constants have fixed columns after a8 on the second coefficient line, so they are read
  // even when the term count is 0.
  range.enthalpyConstant = parseReal(
      fieldAt<newFormLayout, NewFormItem::enthalpyConstant, 0, 1>.cut(lineOf(
          lines, fieldAt<newFormLayout, NewFormItem::enthalpyConstant, 0, 1>)));
  range.entropyConstant = parseReal(
      fieldAt<newFormLayout, NewFormItem::entropyConstant, 0, 1>.cut(lineOf(
          lines, fieldAt<newFormLayout, NewFormItem::entropyConstant, 0, 1>)));
  return 0;
}

int decodeNewFormRecord(SpeciesRecord& record,
                        std::span<const std::string> lines,
                        const std::vector<double>& bounds) {
  record.reset();
  // A missing line reads like an empty one.
  const std::string_view nameLine =
      !lines.empty() ? std::string_view(lines[0]) : std::string_view();
  const std::string_view dataLine =
      lines.size() > 1 ? std::string_view(lines[1]) : std::string_view();

  record.name.assign(
      trimBlanks(fieldAt<newFormLayout, NewFormItem::name>.cut(nameLine)));
  // Leaving with the name empty lets the caller tell a blank name from a fit that cannot be held,
  // which also returns -1 but with the name set.
  if (record.name.empty()) return -1;
  record.remark.assign(
      trimBlanks(fieldAt<newFormLayout, NewFormItem::remark>.cut(nameLine)));

  const std::int32_t intervals = newFormIntervalCount(dataLine);
  record.referenceCode.assign(trimBlanks(
      fieldAt<newFormLayout, NewFormItem::referenceCode>.cut(dataLine)));
  // Every element field is passed on, including blank ones, whose atom count comes out as 0.
  for (std::size_t k = 0; k < newFormElementFields; ++k) {
    addElement(record.composition,
               elementIndex().atomicNumberOfField(
                   fieldsAt<newFormLayout, NewFormItem::elementSymbol,
                            newFormElementFields>[k]
                       .cut(dataLine)),
               newFormAtomCount(fieldsAt<newFormLayout, NewFormItem::atomCount,
                                         newFormElementFields>[k]
                                    .cut(dataLine)));
  }
  record.phase =
      parseInteger(fieldAt<newFormLayout, NewFormItem::phase>.cut(dataLine));
  record.molecularWeight = parseReal(
      fieldAt<newFormLayout, NewFormItem::molecularWeight>.cut(dataLine));
  record.heatOfFormation298 = parseReal(
      fieldAt<newFormLayout, NewFormItem::heatOfFormation>.cut(dataLine));

  // Only the interval groups the span holds in full are decoded.
  const std::size_t count = newFormHeldIntervals(intervals, lines.size());
  for (std::size_t k = 0; k < count; ++k) {
    // Interval k defaults to bounds k and k+1; there are four bounds, so
    // interval 3 has no default upper bound and later ones none at all.
    constexpr std::size_t boundCount = newFormBoundsLine.count;
    const double defaultLow = k < boundCount ? boundAt(bounds, k) : 0.0;
    const double defaultHigh =
        k + 1 < boundCount ? boundAt(bounds, k + 1) : 0.0;
    // Interval 0 starts at index 2 and interval 1 at index 5; the cap on count keeps first + 2
    // inside the span.
    const std::size_t first = newFormHeadLines + newFormLinesPerInterval * k;
    // The range is appended before it is decoded, so a failing interval stays last in
    // record.ranges, after those already decoded.
    TemperatureRange& range = record.ranges.emplace_back();
    if (decodeNewFormInterval(range, lines[first], lines[first + 1],
                              lines[first + 2], defaultLow, defaultHigh) != 0) {
      return -1;
    }
  }
  return 0;
}

}  // namespace varnel
