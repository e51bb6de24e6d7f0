#include "writers/new_form_writer.h"

#include <array>
#include <cstddef>
#include <string_view>

#include "elements/element_table.h"
#include "readers/fit_bounds.h"
#include "readers/new_form_layout.h"
#include "readers/new_form_record.h"
#include "text/line_helpers.h"
#include "text/number_parsing.h"
#include "writers/field_text.h"
#include "writers/record_comparison.h"

namespace varnel {

namespace {

// How numbers fill their fields: coefficients as %16.9E with D exponents,
// bounds and energies with three decimals, the molecular weight with
// seven, atom counts with two, exponents with one.
constexpr int boundDecimals = 3;
constexpr int energyDecimals = 3;
constexpr int molecularWeightDecimals = 7;
constexpr int atomCountDecimals = 2;
constexpr int exponentDecimals = 1;

NumberField fixedField(std::size_t width, int decimals) {
  return {width, decimals, 'f', 'E'};
}

NumberField coefficientField(std::size_t width) {
  return {width, scientificDigits(width), 'E', 'D'};
}

constexpr std::string_view headLine = "thermo";
constexpr std::string_view endLine = "END";

// Puts a whole number right-aligned in its field; false when too wide.
bool putInteger(LineText& line, const NewFormField& field, long long value) {
  const std::string digits = std::to_string(value);
  if (digits.size() > field.width) return false;
  line.putText(field.lastColumn() + 1 - digits.size(), digits.size(), digits);
  return true;
}

// The label of an interval's field in a message: "a3 of interval 2".
std::string intervalLabel(const NewFormField& field, std::size_t interval) {
  return std::string(field.label) + " of interval " + std::to_string(interval);
}

}  // namespace

void NewFormWriter::appendHead(std::string& out,
                               const std::vector<double>& bounds,
                               std::string_view note) {
  out += headLine;
  out += '\n';
  constexpr BoundsLineLayout layout = newFormBoundsLine;
  LineText line(layout.endColumn() - 1);
  bounds_.assign(layout.count, 0.0);
  for (std::size_t i = 0; i < layout.count; ++i) {
    line.putNumber(layout.columnOf(i), fixedField(layout.width, boundDecimals),
                   boundAt(bounds, i), "default bound");
    bounds_[i] = parseReal(layout.cut(line.text(), i));
  }
  out += line.text();
  out += note;
  out += '\n';
}

std::optional<Omission> NewFormWriter::appendRecord(std::string& out,
                                                    const SpeciesRecord& record,
                                                    bool derivedValues) {
  auto omitted = [&record](std::string message) {
    return Omission{std::string(record.name), OmissionReason::notExact,
                    std::move(message)};
  };
  std::array<std::pair<std::int32_t, std::int32_t>, newFormElementFields>
      elements{};
  std::size_t elementCount = 0;
  for (const auto& element : record.composition) {
    if (elementCount < elements.size()) elements[elementCount++] = element;
  }
  // Derived values may be rounded to their columns: a field without a
  // label is not judged.
  auto storedLabel = [derivedValues](const NewFormField& field) {
    return derivedValues ? std::string_view() : field.label;
  };

  const std::size_t intervals = record.ranges.size();
  std::vector<LineText> lines(
      newFormRecordLines(static_cast<std::int32_t>(intervals)),
      LineText(newFormLineWidth));
  for (const NewFormField& field : newFormLayout) {
    if (field.interval > 0) continue;
    LineText& line = lines[field.line];
    switch (field.what) {
      case NewFormItem::name:
        line.putText(field.column, field.width, record.name);
        break;
      case NewFormItem::remark:
        line.putText(field.column, field.width, record.remark);
        break;
      case NewFormItem::intervalCount:
        if (!putInteger(line, field, static_cast<long long>(intervals))) {
          return omitted(std::to_string(intervals) +
                         " ranges: wider than the interval count's columns");
        }
        break;
      case NewFormItem::referenceCode:
        line.putText(field.column, field.width, record.referenceCode);
        break;
      case NewFormItem::elementSymbol:
        if (field.index <= elementCount) {
          line.putText(field.column, field.width,
                       toUpperCopy(elementTable.symbolOf(
                           elements[field.index - 1].first)));
        }
        break;
      case NewFormItem::atomCount:
        if (field.index <= elementCount) {
          line.putNumber(field.column,
                         fixedField(field.width, atomCountDecimals),
                         elements[field.index - 1].second, field.label);
        }
        break;
      case NewFormItem::phase:
        if (!putInteger(line, field, record.phase)) {
          return omitted("phase " + std::to_string(record.phase) +
                         " is wider than its columns");
        }
        break;
      case NewFormItem::molecularWeight:
        line.putNumber(field.column,
                       fixedField(field.width, molecularWeightDecimals),
                       record.molecularWeight, storedLabel(field));
        break;
      case NewFormItem::heatOfFormation:
        line.putNumber(field.column, fixedField(field.width, energyDecimals),
                       record.heatOfFormation298, storedLabel(field));
        break;
      default:
        break;
    }
  }

  for (std::size_t k = 0; k < intervals; ++k) {
    const TemperatureRange& range = record.ranges[k];
    const auto used = static_cast<std::size_t>(range.termCount);
    for (const NewFormField& field : newFormLayout) {
      if (field.interval != 1) continue;
      LineText& line = lines[field.line + k * newFormLinesPerInterval];
      const std::string label = intervalLabel(field, k + 1);
      switch (field.what) {
        case NewFormItem::lowBound:
          line.putNumber(field.column, fixedField(field.width, boundDecimals),
                         range.tLow, label);
          break;
        case NewFormItem::highBound:
          line.putNumber(field.column, fixedField(field.width, boundDecimals),
                         range.tHigh, label);
          break;
        case NewFormItem::termCount:
          putInteger(line, field, range.termCount);
          break;
        case NewFormItem::exponent:
          // Exponents past the term count are not read: written as 0.
          line.putNumber(
              field.column, fixedField(field.width, exponentDecimals),
              field.index <= used ? range.exponents[field.index - 1] : 0.0,
              label);
          break;
        case NewFormItem::h298MinusH0:
          line.putNumber(
              field.column, fixedField(field.width, energyDecimals),
              range.h298MinusH0,
              derivedValues ? std::string_view() : std::string_view(label));
          break;
        case NewFormItem::coefficient:
          // Coefficients past the term count carry no meaning: written as 0.
          line.putNumber(
              field.column, coefficientField(field.width),
              field.index <= used ? range.coefficients[field.index - 1] : 0.0,
              label);
          break;
        case NewFormItem::enthalpyConstant:
          line.putNumber(field.column, coefficientField(field.width),
                         range.enthalpyConstant, label);
          break;
        case NewFormItem::entropyConstant:
          line.putNumber(field.column, coefficientField(field.width),
                         range.entropyConstant, label);
          break;
        default:
          break;
      }
    }
  }

  lines_.resize(lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (!lines[i].inexact().empty()) return omitted(lines[i].inexact());
    lines_[i] = lines[i].text();
  }

  std::string difference;
  if (decodeNewFormRecord(readBack_, lines_, bounds_) != 0 ||
      !recordsAgree(readBack_, record,
                    derivedValues ? Agreement::fit : Agreement::wholeRecord,
                    &difference)) {
    return omitted(difference + " in the new form");
  }
  for (const std::string& line : lines_) {
    out += line;
    out += '\n';
  }
  return std::nullopt;
}

void NewFormWriter::appendEnd(std::string& out) {
  out += endLine;
  out += '\n';
}

}  // namespace varnel
