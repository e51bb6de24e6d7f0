/*
 * Lays a species record out in the old form's fixed columns and keeps the text only if it decodes
 * to the same fit. appendHead writes the default bounds and remembers them as read back;
 * appendRecord fills four blank lines from the layout table, decodes them with those bounds and
 * compares the result with the record. The line buffers, number texts and decoded record are
 * members reused from record to record, so one writer serves one output at a time.
 */
#include "writers/old_form_writer.h"

#include <array>
#include <cstddef>
#include <string_view>

#include "readers/fit_bounds.h"
#include "readers/old_form_layout.h"
#include "readers/old_form_record.h"
#include "text/number_parsing.h"
#include "writers/field_text.h"
#include "writers/record_comparison.h"

namespace varnel {

namespace {

// How numbers fill their fields: coefficients as %15.8E, bounds with three
// decimals.
constexpr int boundDecimals = 3;

// At width 15 the eight decimals fill the field exactly: sign, digit, point, eight digits and a
// four-character exponent such as E+03.
NumberField coefficientField(std::size_t width) {
  return {width, scientificDigits(width), 'E', 'E'};
}

// Three decimals hold 298.15 as 298.150; a bound with a finer part does not read back exactly.
NumberField boundField(std::size_t width) {
  return {width, boundDecimals, 'f', 'E'};
}

constexpr std::string_view headLine = "THERMO ALL";
constexpr std::string_view endLine = "END";

// The phase letter the decoder reads as the phase code.
char phaseLetter(std::int32_t phase) {
  return phase == 1 ? 'L' : phase == 2 ? 'S' : 'G';
}

// Coefficient index (1-7) of a range: a1..a5, then b1 and b2.
double coefficientOf(const TemperatureRange& range, std::size_t index) {
  // With five terms, indexes 1 to 5 give coefficients[0] to [4], 6 the enthalpy constant and 7 the
  // entropy constant.
  constexpr auto terms = static_cast<std::size_t>(oldFormTermCount);
  if (index <= terms) return range.coefficients[index - 1];
  return index == terms + 1 ? range.enthalpyConstant : range.entropyConstant;
}

}  // namespace

void OldFormWriter::appendHead(std::string& out,
                               const std::vector<double>& bounds) {
  out += headLine;
  out += '\n';
  constexpr BoundsLineLayout layout = oldFormBoundsLine;
  std::string text;
  // Columns count from 1 and endColumn is the one after the last, hence the minus one.
  blankLine(text, layout.endColumn() - 1);
  LineText line(text);
  bounds_.assign(layout.count, 0.0);
  for (std::size_t i = 0; i < layout.count; ++i) {
    line.putNumber(layout.columnOf(i), boundField(layout.width),
                   boundAt(bounds, i));
    // Takes the value from the columns, not from the caller, so that records are checked against
    // the defaults a reader of this text would have.
    bounds_[i] = parseReal(layout.cut(text, i));
  }
  out += text;
  out += '\n';
}

// Needs two ranges, since at() throws std::out_of_range otherwise. out is not touched until every
// check has passed.
std::optional<Omission> OldFormWriter::appendRecord(
    std::string& out, const SpeciesRecord& record) {
  // The intervals as the layout numbers them: 1 the lower, 2 the upper.
  const TemperatureRange& lower = record.ranges.at(0);
  const TemperatureRange& upper = record.ranges.at(1);
  std::size_t elementCount = 0;
  const auto elements =
      elementFieldsOf<oldFormElementFields>(record.composition, elementCount);

  lines_.resize(oldFormRecordLines);
  for (std::string& text : lines_) blankLine(text, oldFormLineWidth);
  // Without this, an inexact field of an earlier record would have this one refused too.
  inexact_.clear();
  auto putNumber = [this](LineText& line, const OldFormField& field,
                          const NumberField& layout, double value) {
    inexact_.note(line.putNumber(field.column, layout, value, numbers_),
                  field.label, 0, value, field.width);
  };
  for (const OldFormField& field : oldFormLayout) {
    LineText line(lines_[field.line]);
    switch (field.what) {
      case OldFormItem::name:
        line.putText(field.column, field.width, record.name);
        break;
      case OldFormItem::date:
        line.putText(field.column, field.width, record.remark);
        break;
      case OldFormItem::elementSymbol:
        // Element fields are numbered from 1; those beyond the composition stay blank.
        if (field.index <= elementCount) {
          line.putText(field.column, field.width,
                       elementSymbolText(elements[field.index - 1].first));
        }
        break;
      case OldFormItem::atomCount:
        if (field.index <= elementCount) {
          const std::string digits =
              std::to_string(elements[field.index - 1].second);
          // Right-aligns the count: if the last column is 28, "12" starts at 28 + 1 - 2 = 27. A
          // count wider than its field would start to the left of it, which convertSpecies rules
          // out beforehand.
          line.putText(field.lastColumn() + 1 - digits.size(), digits.size(),
                       digits);
        }
        break;
      case OldFormItem::phase:
        line.putText(field.column, field.width,
                     std::string(1, phaseLetter(record.phase)));
        break;
      case OldFormItem::lowBound:
        putNumber(line, field, boundField(field.width), lower.tLow);
        break;
      case OldFormItem::highBound:
        putNumber(line, field, boundField(field.width), upper.tHigh);
        break;
      case OldFormItem::commonBound:
        // upper.tLow has no field of its own: this one bound serves both ranges, which is why they
        // have to meet.
        putNumber(line, field, boundField(field.width), lower.tHigh);
        break;
      case OldFormItem::lineNumber:
        line.putText(field.lastColumn(), 1,
                     std::string(1, static_cast<char>('0' + field.index)));
        break;
      case OldFormItem::coefficient:
        putNumber(
            line, field, coefficientField(field.width),
            coefficientOf(field.interval == 1 ? lower : upper, field.index));
        break;
    }
  }

  // Checked after all fields are placed; the message tells of the first inexact one, as note
  // ignores later ones.
  if (inexact_.any()) {
    return Omission{std::string(record.name), OmissionReason::notExact,
                    inexact_.message()};
  }

  std::string difference;
  // Catches what single fields cannot show, such as a bound that reads back exactly but that the
  // decoder replaces by a default. The decoder runs first because the comparison needs the
  // readBack_ it fills.
  if (decodeOldFormRecord(readBack_, lines_, bounds_) != 0 ||
      !recordsAgree(readBack_, record, Agreement::fit, &difference)) {
    return Omission{std::string(record.name), OmissionReason::notExact,
                    difference + " in the old form"};
  }
  for (const std::string& line : lines_) {
    out += line;
    out += '\n';
  }
  return std::nullopt;
}

// Comes after the last record, since a reader ends the section at this line.
void OldFormWriter::appendEnd(std::string& out) {
  out += endLine;
  out += '\n';
}

}  // namespace varnel
