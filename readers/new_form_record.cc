#include "readers/new_form_record.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "elements/element_index.h"
#include "readers/fit_bounds.h"
#include "text/line_helpers.h"
#include "text/number_parsing.h"

namespace varnel {

namespace {

// A field of a line: its 1-based column and its width.
struct Column {
  std::size_t first;
  std::size_t width;
};

std::string_view cut(std::string_view line, Column column) {
  return cutField(line, column.first, column.width);
}

// The name line.
constexpr Column nameColumn = {1, 15};
constexpr Column commentColumn = {16, 65};

// The data line: interval count, reference code, five element fields of a
// symbol and an atom count, phase, molecular weight, heat of formation.
constexpr Column intervalCountColumn = {1, 2};
constexpr Column referenceCodeColumn = {4, 6};
constexpr std::size_t elementFields = 5;
constexpr std::size_t firstElementColumn = 11;
constexpr std::size_t elementFieldWidth = 8;
constexpr std::size_t symbolWidth = 2;
constexpr std::size_t atomCountWidth = 6;
constexpr Column phaseColumn = {51, 2};
constexpr Column molecularWeightColumn = {53, 13};
constexpr Column heatOfFormationColumn = {66, 15};

// The temperature line: bounds, term count, up to eight exponents, and
// H(298.15 K) - H(0).
constexpr Column lowBoundColumn = {1, 11};
constexpr Column highBoundColumn = {12, 11};
constexpr Column termCountColumn = {23, 1};
constexpr std::size_t firstExponentColumn = 24;
constexpr std::size_t exponentWidth = 5;
constexpr Column h298MinusH0Column = {66, 15};

// The coefficient lines: five fields of 16 columns on the first, three on
// the second, then the two integration constants.
constexpr std::size_t firstLineCoefficients = 5;
constexpr std::size_t coefficientWidth = 16;
constexpr Column enthalpyConstantColumn = {49, 16};
constexpr Column entropyConstantColumn = {65, 16};

// An atom count is stored only when its whole-number part is a positive
// 32-bit signed integer; the comparison is false for NaN as well.
constexpr double smallestAtomCount = 1.0;
constexpr double atomCountLimit = 2147483648.0;  // 2^31

// The header temperature line gives four bounds.
constexpr std::size_t boundCount = 4;

std::int32_t atomCountOf(std::string_view field) {
  const double count = parseReal(field);
  if (count >= smallestAtomCount && count < atomCountLimit) {
    return static_cast<std::int32_t>(count);  // drops the fraction
  }
  return 0;
}

}  // namespace

std::int32_t newFormIntervalCount(std::string_view dataLine) {
  return parseInteger(cut(dataLine, intervalCountColumn));
}

std::size_t newFormRecordLines(std::int32_t intervals) {
  return newFormHeadLines +
         (intervals > 0 ? newFormLinesPerInterval *
                              static_cast<std::size_t>(intervals)
                        : 0);
}

int decodeNewFormInterval(TemperatureRange& range, std::string_view tLine,
                          std::string_view c1Line, std::string_view c2Line,
                          double defaultLow, double defaultHigh) {
  range.termCount = 0;
  range.tLow = boundOrDefault(parseReal(cut(tLine, lowBoundColumn)), defaultLow);
  range.tHigh =
      boundOrDefault(parseReal(cut(tLine, highBoundColumn)), defaultHigh);
  range.h298MinusH0 = 0.0;

  // One column holds the count, so it can say 9 although a range has room
  // for eight terms; such a fit cannot be stored.
  const std::int32_t terms = parseInteger(cut(tLine, termCountColumn));
  if (terms > maxTermCount) return -1;
  range.termCount = terms;
  const std::size_t used = terms > 0 ? static_cast<std::size_t>(terms) : 0;

  for (std::size_t i = 0; i < used; ++i) {
    const std::size_t column = firstExponentColumn + exponentWidth * i;
    range.exponents[i] = parseReal(cutField(tLine, column, exponentWidth));
  }
  range.h298MinusH0 = parseReal(cut(tLine, h298MinusH0Column));

  // The first line is read whole whatever the term count says.
  for (std::size_t i = 0; i < firstLineCoefficients; ++i) {
    const std::size_t column = 1 + coefficientWidth * i;
    range.coefficients[i] =
        parseReal(cutField(c1Line, column, coefficientWidth));
  }
  for (std::size_t i = firstLineCoefficients; i < used; ++i) {
    const std::size_t column =
        1 + coefficientWidth * (i - firstLineCoefficients);
    range.coefficients[i] =
        parseReal(cutField(c2Line, column, coefficientWidth));
  }
  range.enthalpyConstant = parseReal(cut(c2Line, enthalpyConstantColumn));
  range.entropyConstant = parseReal(cut(c2Line, entropyConstantColumn));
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

  record.name.assign(trimBlanks(cut(nameLine, nameColumn)));
  if (record.name.empty()) return -1;
  record.remark.assign(trimBlanks(cut(nameLine, commentColumn)));

  const std::int32_t intervals = newFormIntervalCount(dataLine);
  record.referenceCode.assign(trimBlanks(cut(dataLine, referenceCodeColumn)));
  for (std::size_t k = 0; k < elementFields; ++k) {
    const std::size_t column = firstElementColumn + elementFieldWidth * k;
    addElement(record.composition,
               elementIndex().atomicNumberOfField(
                   cutField(dataLine, column, symbolWidth)),
               atomCountOf(cutField(dataLine, column + symbolWidth,
                                    atomCountWidth)));
  }
  record.phase = parseInteger(cut(dataLine, phaseColumn));
  record.molecularWeight = parseReal(cut(dataLine, molecularWeightColumn));
  record.heatOfFormation298 = parseReal(cut(dataLine, heatOfFormationColumn));
  if (intervals <= 0) return 0;

  // Only the interval groups the span holds in full are decoded.
  const std::size_t held =
      lines.size() > newFormHeadLines
          ? (lines.size() - newFormHeadLines) / newFormLinesPerInterval
          : 0;
  const std::size_t count =
      std::min(static_cast<std::size_t>(intervals), held);
  for (std::size_t k = 0; k < count; ++k) {
    // Interval k defaults to bounds k and k+1; there are four bounds, so
    // interval 3 has no default upper bound and later ones none at all.
    const double defaultLow = k < boundCount ? boundAt(bounds, k) : 0.0;
    const double defaultHigh =
        k + 1 < boundCount ? boundAt(bounds, k + 1) : 0.0;
    const std::size_t first = newFormHeadLines + newFormLinesPerInterval * k;
    TemperatureRange& range = record.ranges.emplace_back();
    if (decodeNewFormInterval(range, lines[first], lines[first + 1],
                              lines[first + 2], defaultLow,
                              defaultHigh) != 0) {
      return -1;
    }
  }
  return 0;
}

}  // namespace varnel
