#include "readers/new_form_record.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "elements/element_index.h"
#include "readers/fit_bounds.h"
#include "text/line_helpers.h"
#include "text/number_inspection.h"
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

FieldSpan spanOf(Column column, std::string_view name) {
  return {column.first, column.first + column.width - 1, name};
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

// Field names for messages.
constexpr std::array<const char*, maxTermCount> exponentNames = {
    "e1", "e2", "e3", "e4", "e5", "e6", "e7", "e8"};
constexpr std::array<const char*, maxTermCount> coefficientNames = {
    "a1", "a2", "a3", "a4", "a5", "a6", "a7", "a8"};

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

bool looksLikeIntervalLine(std::string_view line) {
  const Column numberColumns[] = {lowBoundColumn, highBoundColumn,
                                  {firstExponentColumn, exponentWidth}};
  bool holdsNumber = false;
  for (const Column column : numberColumns) {
    const std::string_view field = cut(line, column);
    const NumberIssue issue = inspectNumber(field).issue;
    if (issue == NumberIssue::noNumber || issue == NumberIssue::trailingText) {
      return false;
    }
    if (!trimBlanks(field).empty()) holdsNumber = true;
  }
  return holdsNumber;
}

bool looksLikeCoefficientLine(std::string_view line) {
  bool holdsNumber = false;
  for (std::size_t column = 1; column <= line.size();
       column += coefficientWidth) {
    const std::string_view field = cutField(line, column, coefficientWidth);
    const NumberIssue issue = inspectNumber(field).issue;
    if (issue == NumberIssue::noNumber || issue == NumberIssue::trailingText) {
      return false;
    }
    if (!trimBlanks(field).empty()) holdsNumber = true;
  }
  return holdsNumber;
}

int decodeNewFormInterval(TemperatureRange& range, std::string_view tLine,
                          std::string_view c1Line, std::string_view c2Line,
                          double defaultLow, double defaultHigh) {
  range.termCount = 0;
  range.tLow =
      boundOrDefault(parseReal(cut(tLine, lowBoundColumn)), defaultLow);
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

void inspectNewFormRecord(std::span<const std::string> lines,
                          std::span<const std::size_t> lineNumbers,
                          DiagnosticsSink& sink) {
  auto lineAt = [&](std::size_t i) {
    return i < lines.size() ? std::string_view(lines[i]) : std::string_view();
  };
  auto numberAt = [&](std::size_t i) {
    return i < lineNumbers.size() ? lineNumbers[i] : 0;
  };
  const std::string_view name = trimBlanks(cut(lineAt(0), nameColumn));
  if (name.empty()) return;

  ReaderDiagnostic base;
  base.recordLine = numberAt(0);
  base.species = name;
  auto number = [&](std::string_view line, Column column, const char* what,
                    std::size_t index, bool integer) {
    ReaderDiagnostic field = base;
    field.column = column.first;
    field.what = what;
    field.index = index;
    const std::string_view text = cut(line, column);
    inspectNumberField(sink, field, text, text, integer);
  };

  // The data line: interval count, elements, phase, weight, heat of
  // formation.
  const std::string_view dataLine = lineAt(1);
  base.line = numberAt(1);
  number(dataLine, intervalCountColumn, "interval count", 0, true);
  for (std::size_t k = 0; k < elementFields; ++k) {
    const std::size_t column = firstElementColumn + elementFieldWidth * k;
    ReaderDiagnostic element = base;
    element.index = k + 1;
    inspectElementField(sink, element, dataLine, column, symbolWidth,
                        column + symbolWidth, atomCountWidth, atomCountOf);
  }
  number(dataLine, phaseColumn, "phase", 0, true);
  number(dataLine, molecularWeightColumn, "molecular weight", 0, false);
  number(dataLine, heatOfFormationColumn, "heat of formation", 0, false);

  const std::int32_t intervals = newFormIntervalCount(dataLine);
  const std::size_t held =
      lines.size() > newFormHeadLines
          ? (lines.size() - newFormHeadLines) / newFormLinesPerInterval
          : 0;
  const std::size_t count =
      intervals > 0 ? std::min(static_cast<std::size_t>(intervals), held) : 0;
  for (std::size_t k = 0; k < count; ++k) {
    const std::size_t first = newFormHeadLines + newFormLinesPerInterval * k;
    base.interval = k + 1;

    // The temperature line: bounds, term count, the exponents in use.
    const std::string_view tLine = lineAt(first);
    base.line = numberAt(first);
    number(tLine, lowBoundColumn, "low bound", 0, false);
    number(tLine, highBoundColumn, "high bound", 0, false);
    const std::string_view termText = cut(tLine, termCountColumn);
    const std::int32_t terms = parseInteger(termText);
    if (termText.empty() || termText[0] < '1' || termText[0] > '8') {
      ReaderDiagnostic termCount = base;
      termCount.event = ReaderEvent::badTermCount;
      termCount.column = termCountColumn.first;
      termCount.what = "term count";
      termCount.text = termText;
      termCount.value = static_cast<double>(terms);
      sink.report(termCount);
    }
    const std::size_t used =
        terms > 0 ? std::min(static_cast<std::size_t>(terms),
                             static_cast<std::size_t>(maxTermCount))
                  : 0;
    std::array<FieldSpan, 3 + maxTermCount> spans;
    std::size_t spanCount = 0;
    spans[spanCount++] = spanOf(lowBoundColumn, "low bound");
    spans[spanCount++] = spanOf(highBoundColumn, "high bound");
    spans[spanCount++] = spanOf(termCountColumn, "term count");
    for (std::size_t i = 0; i < used; ++i) {
      const Column column = {firstExponentColumn + exponentWidth * i,
                             exponentWidth};
      number(tLine, column, "exponent", i + 1, false);
      spans[spanCount++] = spanOf(column, exponentNames[i]);
    }
    number(tLine, h298MinusH0Column, "H(298.15)-H(0)", 0, false);
    inspectLineLength(sink, base, tLine, std::span(spans.data(), spanCount));

    // The first coefficient line: five coefficients, all read.
    const std::string_view c1Line = lineAt(first + 1);
    base.line = numberAt(first + 1);
    spanCount = 0;
    for (std::size_t i = 0; i < firstLineCoefficients; ++i) {
      const Column column = {1 + coefficientWidth * i, coefficientWidth};
      number(c1Line, column, "coefficient", i + 1, false);
      if (i < used) {
        spans[spanCount++] = spanOf(column, coefficientNames[i]);
      }
    }
    inspectLineLength(sink, base, c1Line, std::span(spans.data(), spanCount));

    // The second: the coefficients past the fifth in use, b1 and b2.
    const std::string_view c2Line = lineAt(first + 2);
    base.line = numberAt(first + 2);
    spanCount = 0;
    for (std::size_t i = firstLineCoefficients; i < used; ++i) {
      const Column column = {
          1 + coefficientWidth * (i - firstLineCoefficients),
          coefficientWidth};
      number(c2Line, column, "coefficient", i + 1, false);
      spans[spanCount++] = spanOf(column, coefficientNames[i]);
    }
    number(c2Line, enthalpyConstantColumn, "b1", 0, false);
    number(c2Line, entropyConstantColumn, "b2", 0, false);
    spans[spanCount++] = spanOf(enthalpyConstantColumn, "b1");
    spans[spanCount++] = spanOf(entropyConstantColumn, "b2");
    inspectLineLength(sink, base, c2Line, std::span(spans.data(), spanCount));
  }
}

}  // namespace varnel
