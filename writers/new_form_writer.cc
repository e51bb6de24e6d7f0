#include "writers/new_form_writer.h"

#include <cstddef>
#include <string_view>

#include "elements/element_table.h"
#include "readers/fit_bounds.h"
#include "readers/new_form_record.h"
#include "text/line_helpers.h"
#include "text/number_parsing.h"
#include "writers/field_text.h"
#include "writers/record_comparison.h"

namespace varnel {

namespace {

constexpr std::size_t lineWidth = 80;

// The bounds line: four bounds of 10 columns, a note from column 41.
constexpr std::size_t boundsCount = 4;
constexpr NumberField headBoundField = {10, 3, 'f', 'E'};
constexpr std::size_t noteColumn = 41;

// The name line.
constexpr std::size_t nameWidth = 15;
constexpr std::size_t remarkColumn = 16, remarkWidth = 65;

// The data line.
constexpr std::size_t intervalCountWidth = 2;
constexpr std::size_t largestIntervalCount = 99;
constexpr std::size_t referenceColumn = 4, referenceWidth = 6;
constexpr std::size_t firstElementColumn = 11, elementWidth = 8;
constexpr std::size_t symbolWidth = 2;
constexpr NumberField atomCountField = {6, 2, 'f', 'E'};
constexpr std::size_t phaseColumn = 51, phaseWidth = 2;
constexpr std::size_t molecularWeightColumn = 53;
constexpr NumberField molecularWeightField = {13, 7, 'f', 'E'};
constexpr std::size_t heatOfFormationColumn = 66;
constexpr NumberField energyField = {15, 3, 'f', 'E'};

// The temperature line.
constexpr NumberField boundField = {11, 3, 'f', 'E'};
constexpr std::size_t highColumn = 12;
constexpr std::size_t termCountColumn = 23;
constexpr std::size_t firstExponentColumn = 24;
constexpr NumberField exponentField = {5, 1, 'f', 'E'};
constexpr std::size_t h298Column = 66;

// The coefficient lines: five of 16 columns, then three and b1, b2.
constexpr NumberField coefficientField = {16, 9, 'E', 'D'};
constexpr std::size_t firstLineCoefficients = 5;
constexpr std::size_t b1Column = 49, b2Column = 65;

constexpr std::string_view headLine = "thermo";
constexpr std::string_view endLine = "END";

std::string withIndex(std::string_view name, std::size_t index) {
  return std::string(name) + std::to_string(index);
}

}  // namespace

void NewFormWriter::appendHead(std::string& out,
                               const std::vector<double>& bounds,
                               std::string_view note) {
  out += headLine;
  out += '\n';
  LineText line(noteColumn - 1);
  bounds_.assign(boundsCount, 0.0);
  for (std::size_t i = 0; i < boundsCount; ++i) {
    const std::size_t column = i * headBoundField.width + 1;
    line.putNumber(column, headBoundField, boundAt(bounds, i), "default bound");
    bounds_[i] = parseReal(cutField(line.text(), column, headBoundField.width));
  }
  out += line.text();
  if (!note.empty()) out += note;
  out += '\n';
}

std::optional<Omission> NewFormWriter::appendRecord(std::string& out,
                                                    const SpeciesRecord& record,
                                                    bool derivedValues) {
  auto omitted = [&record](std::string message) {
    return Omission{std::string(record.name), OmissionReason::notExact,
                    std::move(message)};
  };
  if (record.ranges.size() > largestIntervalCount) {
    return omitted("more than 99 ranges");
  }
  const std::string phase = std::to_string(record.phase);
  if (phase.size() > phaseWidth) return omitted("phase " + phase);

  std::vector<LineText> lines;
  lines.reserve(
      newFormRecordLines(static_cast<std::int32_t>(record.ranges.size())));

  LineText& nameLine = lines.emplace_back(lineWidth);
  nameLine.putText(1, nameWidth, record.name);
  nameLine.putText(remarkColumn, remarkWidth, record.remark);

  LineText& data = lines.emplace_back(lineWidth);
  const std::string intervals = std::to_string(record.ranges.size());
  data.putText(1 + intervalCountWidth - intervals.size(), intervals.size(),
               intervals);
  data.putText(referenceColumn, referenceWidth, record.referenceCode);
  std::size_t column = firstElementColumn;
  for (const auto& [atomicNumber, count] : record.composition) {
    data.putText(column, symbolWidth,
                 toUpperCopy(elementTable.symbolOf(atomicNumber)));
    data.putNumber(column + symbolWidth, atomCountField,
                   static_cast<double>(count), "atom count");
    column += elementWidth;
  }
  data.putText(phaseColumn + phaseWidth - phase.size(), phase.size(), phase);
  data.putNumber(molecularWeightColumn, molecularWeightField,
                 record.molecularWeight,
                 derivedValues ? "" : "molecular weight");
  data.putNumber(heatOfFormationColumn, energyField, record.heatOfFormation298,
                 derivedValues ? "" : "heat of formation");

  std::size_t index = 0;
  for (const TemperatureRange& range : record.ranges) {
    ++index;
    const std::string interval = " of interval " + std::to_string(index);
    LineText& t = lines.emplace_back(lineWidth);
    t.putNumber(1, boundField, range.tLow, "low bound" + interval);
    t.putNumber(highColumn, boundField, range.tHigh, "high bound" + interval);
    const std::string terms = std::to_string(range.termCount);
    t.putText(termCountColumn, 1, terms);
    for (std::size_t i = 0; i < static_cast<std::size_t>(maxTermCount); ++i) {
      const bool used = i < static_cast<std::size_t>(range.termCount);
      t.putNumber(firstExponentColumn + i * exponentField.width, exponentField,
                  used ? range.exponents[i] : 0.0,
                  withIndex("e", i + 1) + interval);
    }
    t.putNumber(h298Column, energyField, range.h298MinusH0,
                derivedValues ? std::string_view()
                              : std::string_view("H(298.15)-H(0)"));

    LineText& c1 = lines.emplace_back(lineWidth);
    LineText& c2 = lines.emplace_back(lineWidth);
    for (std::size_t i = 0; i < static_cast<std::size_t>(maxTermCount); ++i) {
      const bool used = i < static_cast<std::size_t>(range.termCount);
      LineText& line = i < firstLineCoefficients ? c1 : c2;
      const std::size_t place = i % firstLineCoefficients;
      line.putNumber(place * coefficientField.width + 1, coefficientField,
                     used ? range.coefficients[i] : 0.0,
                     withIndex("a", i + 1) + interval);
    }
    c2.putNumber(b1Column, coefficientField, range.enthalpyConstant,
                 "b1" + interval);
    c2.putNumber(b2Column, coefficientField, range.entropyConstant,
                 "b2" + interval);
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
