#include "writers/old_form_writer.h"

#include <array>
#include <cstddef>
#include <string_view>

#include "elements/element_table.h"
#include "readers/fit_bounds.h"
#include "readers/old_form_record.h"
#include "text/line_helpers.h"
#include "text/number_parsing.h"
#include "writers/field_text.h"
#include "writers/record_comparison.h"

namespace varnel {

namespace {

constexpr std::size_t lineWidth = 80;
constexpr std::size_t recordLines = 4;

// Line 1.
constexpr std::size_t nameColumn = 1, nameWidth = 18;
constexpr std::size_t dateColumn = 19, dateWidth = 6;
constexpr std::array<std::size_t, 5> symbolColumns = {25, 30, 35, 40, 74};
constexpr std::size_t symbolWidth = 2, countWidth = 3;
constexpr std::size_t phaseColumn = 45;
constexpr std::size_t lowColumn = 46, highColumn = 56, commonColumn = 66;
constexpr NumberField boundField = {10, 3, 'f', 'E'};
constexpr NumberField commonField = {8, 3, 'f', 'E'};

// Lines 2-4: five coefficients of 15 columns per line, upper interval
// a1..a7 first, then the lower's.
constexpr NumberField coefficientField = {15, 8, 'E', 'E'};
constexpr std::size_t fieldsPerLine = 5;
constexpr std::size_t coefficientsPerRange = 7;

constexpr std::size_t boundsCount = 3;

constexpr std::string_view headLine = "THERMO ALL";
constexpr std::string_view endLine = "END";

// The phase letter the decoder reads as the phase code.
char phaseLetter(std::int32_t phase) {
  return phase == 1 ? 'L' : phase == 2 ? 'S' : 'G';
}

// The seven numbers of a range in the order the form writes them.
std::array<double, coefficientsPerRange> polynomialOf(
    const TemperatureRange& range) {
  return {range.coefficients[0], range.coefficients[1], range.coefficients[2],
          range.coefficients[3], range.coefficients[4], range.enthalpyConstant,
          range.entropyConstant};
}

}  // namespace

void OldFormWriter::appendHead(std::string& out,
                               const std::vector<double>& bounds) {
  out += headLine;
  out += '\n';
  LineText line(boundsCount * boundField.width);
  bounds_.assign(boundsCount, 0.0);
  for (std::size_t i = 0; i < boundsCount; ++i) {
    line.putNumber(i * boundField.width + 1, boundField, boundAt(bounds, i),
                   "default bound");
    bounds_[i] = parseReal(
        cutField(line.text(), i * boundField.width + 1, boundField.width));
  }
  out += line.text();
  out += '\n';
}

std::optional<Omission> OldFormWriter::appendRecord(
    std::string& out, const SpeciesRecord& record) {
  const TemperatureRange& lower = record.ranges.at(0);
  const TemperatureRange& upper = record.ranges.at(1);

  std::array<LineText, recordLines> lines = {
      LineText(lineWidth), LineText(lineWidth), LineText(lineWidth),
      LineText(lineWidth)};
  LineText& first = lines[0];
  first.putText(nameColumn, nameWidth, record.name);
  first.putText(dateColumn, dateWidth, record.remark);
  std::size_t element = 0;
  for (const auto& [atomicNumber, count] : record.composition) {
    if (element == symbolColumns.size()) break;
    const std::size_t column = symbolColumns[element++];
    first.putText(column, symbolWidth,
                  toUpperCopy(elementTable.symbolOf(atomicNumber)));
    const std::string digits = std::to_string(count);
    first.putText(column + symbolWidth + countWidth - digits.size(),
                  digits.size(), digits);
  }
  first.putText(phaseColumn, 1, std::string(1, phaseLetter(record.phase)));
  first.putNumber(lowColumn, boundField, lower.tLow, "low bound");
  first.putNumber(highColumn, boundField, upper.tHigh, "high bound");
  first.putNumber(commonColumn, commonField, lower.tHigh, "common bound");

  const auto upperTerms = polynomialOf(upper);
  const auto lowerTerms = polynomialOf(lower);
  for (std::size_t i = 0; i < 2 * coefficientsPerRange; ++i) {
    const bool isUpper = i < coefficientsPerRange;
    const std::size_t index = i % coefficientsPerRange;
    const std::string name = std::string(isUpper ? "upper a" : "lower a") +
                             std::to_string(index + 1);
    lines[1 + i / fieldsPerLine].putNumber(
        (i % fieldsPerLine) * coefficientField.width + 1, coefficientField,
        isUpper ? upperTerms[index] : lowerTerms[index], name);
  }

  lines_.resize(recordLines);
  for (std::size_t i = 0; i < recordLines; ++i) {
    lines[i].putText(lineWidth, 1, std::string(1, static_cast<char>('1' + i)));
    if (!lines[i].inexact().empty()) {
      return Omission{std::string(record.name), OmissionReason::notExact,
                      lines[i].inexact()};
    }
    lines_[i] = lines[i].text();
  }

  std::string difference;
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

void OldFormWriter::appendEnd(std::string& out) {
  out += endLine;
  out += '\n';
}

}  // namespace varnel
