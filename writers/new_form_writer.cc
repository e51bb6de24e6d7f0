/*
 * Lays a species out on blank fixed-width lines by walking the new form's layout table, and keeps
 * the lines only if they decode back to a record that agrees with the one given. Fields outside
 * the intervals are filled first, then the interval fields once per range. Inexact numbers are
 * noted along the way and looked at after the filling, before the lines are decoded. The head has
 * to be written first, because it stores the default bounds this decoding uses. A species' lines
 * reach the output only after all checks, so an omitted one leaves nothing behind.
 */
#include "writers/new_form_writer.h"

#include <array>
#include <cstddef>
#include <string_view>

#include "readers/fit_bounds.h"
#include "readers/new_form_layout.h"
#include "readers/new_form_record.h"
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
  // The start is counted back from the last column: in a field ending in column 2, one digit goes
  // to column 2 + 1 - 1 = 2, and two digits start in column 1.
  line.putText(field.lastColumn() + 1 - digits.size(), digits.size(), digits);
  return true;
}

}  // namespace

void NewFormWriter::appendHead(std::string& out,
                               const std::vector<double>& bounds,
                               std::string_view note) {
  out += headLine;
  out += '\n';
  constexpr BoundsLineLayout layout = newFormBoundsLine;
  std::string text;
  // The line ends with the last bound's field, so that the note appended below follows it
  // directly.
  blankLine(text, layout.endColumn() - 1);
  LineText line(text);
  bounds_.assign(layout.count, 0.0);
  for (std::size_t i = 0; i < layout.count; ++i) {
    line.putNumber(layout.columnOf(i), fixedField(layout.width, boundDecimals),
                   boundAt(bounds, i));
    // Takes the bound from the written text, not from the argument, so that appendRecord decodes
    // with the same defaults as a reader of this line, whatever the three decimals did to the
    // value.
    bounds_[i] = parseReal(layout.cut(text, i));
  }
  out += text;
  out += note;
  out += '\n';
}

std::optional<Omission> NewFormWriter::appendRecord(
    std::string& out, const SpeciesRecord& record, bool derivedValues) {
  auto omitted = [&record](std::string message) {
    return Omission{std::string(record.name), OmissionReason::notExact,
                    std::move(message)};
  };
  std::size_t elementCount = 0;
  const auto elements =
      elementFieldsOf<newFormElementFields>(record.composition, elementCount);

  const std::size_t intervals = record.ranges.size();
  lines_.resize(newFormRecordLines(static_cast<std::int32_t>(intervals)));
  // The strings are reused from the species before, and fields without a value here are simply not
  // written. Without the blanking, old text would show through in them.
  for (std::string& text : lines_) blankLine(text, newFormLineWidth);
  inexact_.clear();
  // A stored value reads back exactly; a derived one may be rounded.
  auto putNumber = [this](LineText& line, const NewFormField& field,
                          const NumberField& layout, double value,
                          std::size_t interval, bool judged = true) {
    // A number that is not judged never reaches inexact_, so rounding it cannot leave the species
    // out.
    if (!judged) {
      line.putRoundedNumber(field.column, layout, value);
      return;
    }
    inexact_.note(line.putNumber(field.column, layout, value, numbers_),
                  field.label,
                  interval, value, field.width);
  };

  for (const NewFormField& field : newFormLayout) {
    // Interval fields wait for the loop over the ranges below, which knows how many there are.
    if (field.interval > 0) continue;
    LineText line(lines_[field.line]);
    switch (field.what) {
      case NewFormItem::name:
        line.putText(field.column, field.width, record.name);
        break;
      case NewFormItem::remark:
        line.putText(field.column, field.width, record.remark);
        break;
      case NewFormItem::intervalCount:
        // Returning in the middle of the filling is harmless to the output: out has not been
        // touched yet, and the next call blanks lines_ and clears inexact_.
        if (!putInteger(line, field, static_cast<long long>(intervals))) {
          return omitted(std::to_string(intervals) +
                         " ranges: wider than the interval count's columns");
        }
        break;
      case NewFormItem::referenceCode:
        line.putText(field.column, field.width, record.referenceCode);
        break;
      case NewFormItem::elementSymbol:
        // Field indexes start at 1, the array at 0. Symbol and count fields past the species' last
        // element stay blank.
        if (field.index <= elementCount) {
          line.putText(field.column, field.width,
                       elementSymbolText(elements[field.index - 1].first));
        }
        break;
      case NewFormItem::atomCount:
        if (field.index <= elementCount) {
          // A count of 2 is written as 2.00. Counts come from the source, so they are judged even
          // when derivedValues is set.
          putNumber(line, field, fixedField(field.width, atomCountDecimals),
                    elements[field.index - 1].second, 0);
        }
        break;
      case NewFormItem::phase:
        if (!putInteger(line, field, record.phase)) {
          return omitted("phase " + std::to_string(record.phase) +
                         " is wider than its columns");
        }
        break;
      case NewFormItem::molecularWeight:
        putNumber(line, field,
                  fixedField(field.width, molecularWeightDecimals),
                  record.molecularWeight, 0, !derivedValues);
        break;
      case NewFormItem::heatOfFormation:
        putNumber(line, field, fixedField(field.width, energyDecimals),
                  record.heatOfFormation298, 0, !derivedValues);
        break;
      default:
        break;
    }
  }

  for (std::size_t k = 0; k < intervals; ++k) {
    const TemperatureRange& range = record.ranges[k];
    // The term fields are numbered from 1, so index <= used picks the terms in use: with five
    // terms, index 5 takes element 4 of the arrays and index 6 gets 0.0.
    const auto used = static_cast<std::size_t>(range.termCount);
    for (const NewFormField& field : newFormLayout) {
      if (field.interval != 1) continue;
      // The fields of interval 1 serve as the pattern for every range, moved down by whole
      // intervals: with three lines per interval, the third range (k = 2) lands six lines below
      // the first.
      LineText line(lines_[field.line + k * newFormLinesPerInterval]);
      // Counted from 1 for the message, where 0 would mean that no interval is named.
      const std::size_t interval = k + 1;
      switch (field.what) {
        case NewFormItem::lowBound:
          putNumber(line, field, fixedField(field.width, boundDecimals),
                    range.tLow, interval);
          break;
        case NewFormItem::highBound:
          putNumber(line, field, fixedField(field.width, boundDecimals),
                    range.tHigh, interval);
          break;
        case NewFormItem::termCount:
          putInteger(line, field, range.termCount);
          break;
        case NewFormItem::exponent:
          // Exponents past the term count are not read: written as 0.
          putNumber(line, field, fixedField(field.width, exponentDecimals),
                    field.index <= used ? range.exponents[field.index - 1]
                                        : 0.0,
                    interval);
          break;
        case NewFormItem::h298MinusH0:
          putNumber(line, field, fixedField(field.width, energyDecimals),
                    range.h298MinusH0, interval, !derivedValues);
          break;
        case NewFormItem::coefficient:
          // Coefficients past the term count carry no meaning: written as 0.
          putNumber(line, field, coefficientField(field.width),
                    field.index <= used ? range.coefficients[field.index - 1]
                                        : 0.0,
                    interval);
          break;
        case NewFormItem::enthalpyConstant:
          putNumber(line, field, coefficientField(field.width),
                    range.enthalpyConstant, interval);
          break;
        case NewFormItem::entropyConstant:
          putNumber(line, field, coefficientField(field.width),
                    range.entropyConstant, interval);
          break;
        default:
          break;
      }
    }
  }
  // Checked after all fields are in, so the message names the first inexact field in filling
  // order, with those of the whole record before those of any interval. It also comes before the
  // decoding, because naming the field and its value says more than a difference found afterwards.
  if (inexact_.any()) return omitted(inexact_.message());

  // Numbers that are exact one by one are not enough, since the decoder may put a default bound in
  // place of a written one; only decoding the whole record shows that. Derived values may have
  // been rounded and then differ from the record's, so with them the looser Agreement::fit is
  // asked for.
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
