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

// The fields, by the layout. Those of an interval are placed on its lines
// counted from the temperature line.
constexpr NewFormField nameField = fieldOf(newFormLayout, NewFormItem::name);
constexpr NewFormField remarkField =
    fieldOf(newFormLayout, NewFormItem::remark);
constexpr NewFormField intervalCountField =
    fieldOf(newFormLayout, NewFormItem::intervalCount);
constexpr NewFormField referenceCodeField =
    fieldOf(newFormLayout, NewFormItem::referenceCode);
constexpr auto symbolFields = fieldsOf<newFormElementFields>(
    newFormLayout, NewFormItem::elementSymbol);
constexpr auto countFields = fieldsOf<newFormElementFields>(
    newFormLayout, NewFormItem::atomCount);
constexpr NewFormField phaseField = fieldOf(newFormLayout, NewFormItem::phase);
constexpr NewFormField molecularWeightField =
    fieldOf(newFormLayout, NewFormItem::molecularWeight);
constexpr NewFormField heatOfFormationField =
    fieldOf(newFormLayout, NewFormItem::heatOfFormation);
constexpr NewFormField lowBoundField =
    fieldOf(newFormLayout, NewFormItem::lowBound, 0, 1);
constexpr NewFormField highBoundField =
    fieldOf(newFormLayout, NewFormItem::highBound, 0, 1);
constexpr NewFormField termCountField =
    fieldOf(newFormLayout, NewFormItem::termCount, 0, 1);
constexpr auto exponentFields = fieldsOf<newFormExponents>(
    newFormLayout, NewFormItem::exponent, 1);
constexpr NewFormField h298MinusH0Field =
    fieldOf(newFormLayout, NewFormItem::h298MinusH0, 0, 1);
constexpr auto coefficientFields = fieldsOf<newFormExponents>(
    newFormLayout, NewFormItem::coefficient, 1);
constexpr NewFormField enthalpyConstantField =
    fieldOf(newFormLayout, NewFormItem::enthalpyConstant, 0, 1);
constexpr NewFormField entropyConstantField =
    fieldOf(newFormLayout, NewFormItem::entropyConstant, 0, 1);

// The three lines of an interval, by their place in the layout.
constexpr std::size_t temperatureLine = lowBoundField.line - newFormHeadLines;
constexpr std::size_t firstCoefficientLine =
    coefficientFields[0].line - newFormHeadLines;
static_assert(newFormExponents == maxTermCount);

using IntervalLines = std::array<std::string_view, newFormLinesPerInterval>;

std::string_view lineOf(const IntervalLines& lines, const NewFormField& field) {
  return lines[field.line - newFormHeadLines];
}

// An atom count is stored only when its whole-number part is a positive
// 32-bit signed integer; the comparison is false for NaN as well.
constexpr double smallestAtomCount = 1.0;
constexpr double atomCountLimit = 2147483648.0;  // 2^31

std::int32_t atomCountOf(std::string_view field) {
  const double count = parseReal(field);
  if (count >= smallestAtomCount && count < atomCountLimit) {
    return static_cast<std::int32_t>(count);  // drops the fraction
  }
  return 0;
}

// The intervals of a record of that count that lines holds in full.
std::size_t heldIntervals(std::int32_t intervals, std::size_t lines) {
  const std::size_t held =
      lines > newFormHeadLines
          ? (lines - newFormHeadLines) / newFormLinesPerInterval
          : 0;
  return intervals > 0 ? std::min(static_cast<std::size_t>(intervals), held)
                       : 0;
}

}  // namespace

std::int32_t newFormIntervalCount(std::string_view dataLine) {
  return parseInteger(intervalCountField.cut(dataLine));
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
  const IntervalLines lines = {tLine, c1Line, c2Line};
  range.termCount = 0;
  range.tLow = boundOrDefault(parseReal(lowBoundField.cut(tLine)), defaultLow);
  range.tHigh =
      boundOrDefault(parseReal(highBoundField.cut(tLine)), defaultHigh);
  range.h298MinusH0 = 0.0;

  // One column holds the count, so it can say 9 although a range has room
  // for eight terms; such a fit cannot be stored.
  const std::int32_t terms = parseInteger(termCountField.cut(tLine));
  if (terms > maxTermCount) return -1;
  range.termCount = terms;
  const std::size_t used = terms > 0 ? static_cast<std::size_t>(terms) : 0;

  for (std::size_t i = 0; i < used; ++i) {
    range.exponents[i] = parseReal(exponentFields[i].cut(tLine));
  }
  range.h298MinusH0 = parseReal(h298MinusH0Field.cut(tLine));

  // The first coefficient line is read whole whatever the term count says,
  // the second only as far as it.
  for (std::size_t i = 0; i < maxTermCount; ++i) {
    const NewFormField& field = coefficientFields[i];
    if (i >= used && field.line - newFormHeadLines != firstCoefficientLine) {
      continue;
    }
    range.coefficients[i] = parseReal(field.cut(lineOf(lines, field)));
  }
  range.enthalpyConstant =
      parseReal(enthalpyConstantField.cut(lineOf(lines, enthalpyConstantField)));
  range.entropyConstant =
      parseReal(entropyConstantField.cut(lineOf(lines, entropyConstantField)));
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

  record.name.assign(trimBlanks(nameField.cut(nameLine)));
  if (record.name.empty()) return -1;
  record.remark.assign(trimBlanks(remarkField.cut(nameLine)));

  const std::int32_t intervals = newFormIntervalCount(dataLine);
  record.referenceCode.assign(trimBlanks(referenceCodeField.cut(dataLine)));
  for (std::size_t k = 0; k < newFormElementFields; ++k) {
    addElement(record.composition,
               elementIndex().atomicNumberOfField(symbolFields[k].cut(dataLine)),
               atomCountOf(countFields[k].cut(dataLine)));
  }
  record.phase = parseInteger(phaseField.cut(dataLine));
  record.molecularWeight = parseReal(molecularWeightField.cut(dataLine));
  record.heatOfFormation298 = parseReal(heatOfFormationField.cut(dataLine));

  // Only the interval groups the span holds in full are decoded.
  const std::size_t count = heldIntervals(intervals, lines.size());
  for (std::size_t k = 0; k < count; ++k) {
    // Interval k defaults to bounds k and k+1; there are four bounds, so
    // interval 3 has no default upper bound and later ones none at all.
    constexpr std::size_t boundCount = newFormBoundsLine.count;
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
  const std::string_view name = trimBlanks(nameField.cut(lineAt(0)));
  if (name.empty()) return;

  ReaderDiagnostic base;
  base.recordLine = numberAt(0);
  base.species = name;
  auto number = [&](std::string_view line, const NewFormField& field,
                    std::string_view what, std::size_t index, bool integer) {
    ReaderDiagnostic diagnostic = base;
    diagnostic.column = field.column;
    diagnostic.what = what;
    diagnostic.index = index;
    const std::string_view text = field.cut(line);
    inspectNumberField(sink, diagnostic, text, text, integer);
  };
  auto spanOf = [](const NewFormField& field) {
    return FieldSpan{field.column, field.lastColumn(), field.label};
  };

  // The data line: interval count, elements, phase, weight, heat of
  // formation.
  const std::string_view dataLine = lineAt(1);
  base.line = numberAt(1);
  number(dataLine, intervalCountField, intervalCountField.label, 0, true);
  for (std::size_t k = 0; k < newFormElementFields; ++k) {
    ReaderDiagnostic element = base;
    element.index = k + 1;
    inspectElementField(sink, element, dataLine, symbolFields[k].column,
                        symbolFields[k].width, countFields[k].column,
                        countFields[k].width, atomCountOf);
  }
  number(dataLine, phaseField, phaseField.label, 0, true);
  number(dataLine, molecularWeightField, molecularWeightField.label, 0, false);
  number(dataLine, heatOfFormationField, heatOfFormationField.label, 0, false);

  const std::size_t count =
      heldIntervals(newFormIntervalCount(dataLine), lines.size());
  for (std::size_t k = 0; k < count; ++k) {
    const std::size_t first = newFormHeadLines + newFormLinesPerInterval * k;
    base.interval = k + 1;
    IntervalLines intervalLines;
    for (std::size_t i = 0; i < newFormLinesPerInterval; ++i) {
      intervalLines[i] = lineAt(first + i);
    }
    auto lineNumberOf = [&](const NewFormField& field) {
      return numberAt(first + field.line - newFormHeadLines);
    };

    // The temperature line: bounds, term count, the exponents in use.
    const std::string_view tLine = intervalLines[temperatureLine];
    base.line = lineNumberOf(lowBoundField);
    number(tLine, lowBoundField, lowBoundField.label, 0, false);
    number(tLine, highBoundField, highBoundField.label, 0, false);
    const std::string_view termText = termCountField.cut(tLine);
    const std::int32_t terms = parseInteger(termText);
    if (termText.empty() || termText[0] < '1' ||
        termText[0] > static_cast<char>('0' + maxTermCount)) {
      ReaderDiagnostic termCount = base;
      termCount.event = ReaderEvent::badTermCount;
      termCount.column = termCountField.column;
      termCount.what = termCountField.label;
      termCount.text = termText;
      termCount.value = static_cast<double>(terms);
      sink.report(termCount);
    }
    const std::size_t used =
        terms > 0 ? std::min(static_cast<std::size_t>(terms),
                             static_cast<std::size_t>(maxTermCount))
                  : 0;
    std::array<FieldSpan, std::size(newFormLayout)> spans;
    std::size_t spanCount = 0;
    spans[spanCount++] = spanOf(lowBoundField);
    spans[spanCount++] = spanOf(highBoundField);
    spans[spanCount++] = spanOf(termCountField);
    for (std::size_t i = 0; i < used; ++i) {
      number(tLine, exponentFields[i], "exponent", i + 1, false);
      spans[spanCount++] = spanOf(exponentFields[i]);
    }
    number(tLine, h298MinusH0Field, h298MinusH0Field.label, 0, false);
    inspectLineLength(sink, base, tLine, std::span(spans.data(), spanCount));

    // The coefficient lines: those of the first all read, of the second
    // the ones in use, then b1 and b2 there.
    std::size_t line = firstCoefficientLine;
    base.line = numberAt(first + line);
    spanCount = 0;
    for (std::size_t i = 0; i < maxTermCount; ++i) {
      const NewFormField& field = coefficientFields[i];
      const std::size_t fieldLine = field.line - newFormHeadLines;
      if (fieldLine != line) {
        inspectLineLength(sink, base, intervalLines[line],
                          std::span(spans.data(), spanCount));
        line = fieldLine;
        base.line = numberAt(first + line);
        spanCount = 0;
      }
      const bool inUse = i < used;
      if (!inUse && fieldLine != firstCoefficientLine) continue;
      number(intervalLines[line], field, "coefficient", i + 1, false);
      if (inUse) spans[spanCount++] = spanOf(field);
    }
    for (const NewFormField& field :
         {enthalpyConstantField, entropyConstantField}) {
      number(lineOf(intervalLines, field), field, field.label, 0, false);
      spans[spanCount++] = spanOf(field);
    }
    inspectLineLength(sink, base, intervalLines[line],
                      std::span(spans.data(), spanCount));
  }
}

}  // namespace varnel
